#include "cli/unified_diff.h"

#include "engine/line_breaks.h"

namespace ostrelvane::cli {
namespace {

constexpr std::size_t kContext = 3;
// A hunk this big is closed where it stands and the next one begins right after, so that a
// file changed on every line does not have to fit in memory.
constexpr std::size_t kMaxHunkBytes = 8 << 20;

// Cuts the next line, with its own end (CR LF, LF, CR, or none at the very end), off text.
std::string_view takeLine(std::string_view& text) {
    std::size_t end = lineBreakFrom(text, 0);
    if (end < text.size()) end += text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    return line;
}

}  // namespace

UnifiedDiff::UnifiedDiff(std::string label) : label_(std::move(label)) {}

void UnifiedDiff::appendLine(char mark, std::string_view line, std::string& hunk) {
    hunk.push_back(mark);
    hunk.append(line);
    if (line.ends_with('\n')) return;
    // Diff lines end in LF; a line that ends in a lone CR, or not at all, gets one.
    hunk.push_back('\n');
    if (!line.ends_with('\r')) hunk.append("\\ No newline at end of file\n");
}

void UnifiedDiff::add(std::string_view before, std::string_view after, std::string& out) {
    while (!before.empty() || !after.empty()) {
        const std::string_view a = takeLine(before);
        const std::string_view b = takeLine(after);
        if (a == b) {
            unchanged(a, out);
        } else {
            changed(a, b);
            if (hunk_.size() + runBefore_.size() + runAfter_.size() > kMaxHunkBytes) closeHunk(0, out);
        }
        ++line_;
    }
}

void UnifiedDiff::changed(std::string_view before, std::string_view after) {
    if (!inHunk_) {
        inHunk_ = true;
        hunkStart_ = line_ - context_.size();
        hunkLines_ = 0;
    }
    for (const std::string& line : context_) appendLine(' ', line, hunk_);
    hunkLines_ += context_.size();
    context_.clear();
    appendLine('-', before, runBefore_);
    appendLine('+', after, runAfter_);
    ++hunkLines_;
}

void UnifiedDiff::flushRun() {
    hunk_.append(runBefore_).append(runAfter_);
    runBefore_.clear();
    runAfter_.clear();
}

void UnifiedDiff::unchanged(std::string_view line, std::string& out) {
    if (inHunk_) flushRun();
    context_.emplace_back(line);
    if (!inHunk_) {
        if (context_.size() > kContext) context_.pop_front();
    } else if (context_.size() > 2 * kContext) {
        // Too far from the next change to share a hunk with it.
        closeHunk(kContext, out);
    }
}

void UnifiedDiff::closeHunk(std::size_t trailing, std::string& out) {
    flushRun();
    trailing = std::min(trailing, context_.size());
    for (std::size_t i = 0; i < trailing; ++i) appendLine(' ', context_[i], hunk_);
    hunkLines_ += trailing;
    if (!headerWritten_) {
        out.append("--- ").append(label_).append("\n+++ ").append(label_).append("\n");
        headerWritten_ = true;
    }
    // Old and new hunks have the same lines, as washing never adds or removes one.
    std::string range = std::to_string(hunkStart_);
    if (hunkLines_ != 1) range += "," + std::to_string(hunkLines_);
    out.append("@@ -").append(range).append(" +").append(range).append(" @@\n").append(hunk_);
    hunk_.clear();
    inHunk_ = false;
    context_.erase(context_.begin(), context_.begin() + static_cast<std::ptrdiff_t>(trailing));
    while (context_.size() > kContext) context_.pop_front();
    if (trailing == 0) {
        // Closed for size in the middle of a change: the next hunk starts right here.
        context_.clear();
    }
}

void UnifiedDiff::finish(std::string& out) {
    if (inHunk_) closeHunk(kContext, out);
}

}  // namespace ostrelvane::cli
