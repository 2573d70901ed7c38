#pragma once
// A unified diff (three lines of context) of a text and its washed form, built block by block.
// Washing changes lines but never adds, removes or moves one, so line n of the old text
// corresponds to line n of the new and no search for a longest common subsequence is needed.
// Only the hunk being built and a few lines of context are held in memory.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace ostrelvane::cli {

class UnifiedDiff {
public:
    /// label names the file in the "---" and "+++" lines.
    explicit UnifiedDiff(std::string label);

    /// Takes the next block of the old text and the same lines of the new text (each line with
    /// its own end). Appends finished parts of the diff to out.
    void add(std::string_view before, std::string_view after, std::string& out);
    /// Appends the rest of the diff to out; nothing at all when no line changed.
    void finish(std::string& out);

private:
    struct Line {
        std::string text;  // with its line end
    };

    void unchanged(std::string_view line, std::string& out);
    void changed(std::string_view before, std::string_view after);
    void flushRun();
    void closeHunk(std::size_t trailing, std::string& out);
    static void appendLine(char mark, std::string_view line, std::string& hunk);

    std::string label_;
    bool headerWritten_ = false;
    std::uint64_t line_ = 1;  // number of the next line, old and new alike

    std::deque<std::string> context_;  // unchanged lines just before (no hunk) or since the last change
    bool inHunk_ = false;
    std::uint64_t hunkStart_ = 0, hunkLines_ = 0;
    std::string hunk_;                  // the hunk's lines so far
    std::string runBefore_, runAfter_;  // a run of changed lines: old ones, then new ones
};

}  // namespace ostrelvane::cli
