/*
 * Keeps bytes_ and starts_ in step. Each change either rebuilds starts_ from bytes_ (setJoined) or
 * updates both together (put, add, addAll), so every line ends with '\n' and line i runs from
 * starts_[i] to the byte before the next start.
 */
#include "engine/line_list.h"

#include <cstring>
#include <stdexcept>

namespace ostrelvane {
namespace {

// A line feed inside a line would split one stored line into two that starts_ does not know of.
void requireNoLineFeed(std::string_view line) {
    if (line.find('\n') != std::string_view::npos) {
        throw std::invalid_argument("a line cannot hold a line feed");
    }
}

}  // namespace

LineList LineList::fromJoined(std::string joined) {
    LineList list;
    list.setJoined(std::move(joined));
    return list;
}

void LineList::setJoined(std::string joined) {
    bytes_ = std::move(joined);
    // The added final '\n' lets indexLines count on memchr finding one. An empty buffer stays
    // empty and has no lines.
    if (!bytes_.empty() && bytes_.back() != '\n') bytes_.push_back('\n');
    indexLines();
}

void LineList::indexLines() {
    starts_.clear();
    const char* const begin = bytes_.data();
    const char* const end = begin + bytes_.size();
    for (const char* p = begin; p < end;) {
        starts_.push_back(static_cast<std::size_t>(p - begin));
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        // memchr cannot miss here because the last byte is '\n', and p lands just after each
        // break. For example, "a\nbc\n" gives starts 0 and 2.
        p = static_cast<const char*>(lf) + 1;
    }
}

void LineList::checkIndex(std::size_t i) const {
    if (i >= starts_.size()) {
        throw std::out_of_range("list index " + std::to_string(i) + " out of bounds (" +
                                std::to_string(starts_.size()) + " lines)");
    }
}

std::string_view LineList::view(std::size_t i) const {
    checkIndex(i);
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size();
    return std::string_view(bytes_).substr(starts_[i], end - 1 - starts_[i]);
}

std::string LineList::get(std::size_t i) const { return std::string(view(i)); }

void LineList::put(std::size_t i, std::string_view line) {
    requireNoLineFeed(line);
    // view checks the index before starts_[i] is read on the next line.
    const std::size_t oldSize = view(i).size();
    bytes_.replace(starts_[i], oldSize, line);
    const auto shift = static_cast<std::ptrdiff_t>(line.size()) - static_cast<std::ptrdiff_t>(oldSize);
    // Every later start moves by the size difference, which may be negative; the unsigned addition
    // wraps to the new offset.
    for (std::size_t k = i + 1; k < starts_.size(); ++k) starts_[k] += shift;
}

void LineList::add(std::string_view line) {
    requireNoLineFeed(line);
    starts_.push_back(bytes_.size());
    bytes_.append(line);
    bytes_.push_back('\n');
}

void LineList::addAll(const LineList& other) {
    if (&other == this) {
        // Appending a list to itself copies it first, because bytes_ would otherwise grow while it
        // is being read.
        const LineList copyOfSelf = other;
        addAll(copyOfSelf);
        return;
    }
    const std::size_t base = bytes_.size();
    bytes_.append(other.bytes_);
    starts_.reserve(starts_.size() + other.starts_.size());
    for (std::size_t start : other.starts_) starts_.push_back(base + start);
}

void LineList::clear() {
    bytes_.clear();
    starts_.clear();
}

void LineList::assign(const LineList& other) {
    // Self-assignment returns early, since clear would otherwise empty the source before addAll
    // copies it.
    if (&other == this) return;
    clear();
    addAll(other);
}

}  // namespace ostrelvane
