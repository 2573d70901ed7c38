#pragma once
// An ordered list of lines stored compactly: one byte buffer in which every line is followed
// by '\n', and the offset of each line. No heap string per line, so a million-line text costs
// its bytes plus eight bytes a line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrelvane {

class LineList {
public:
    LineList() = default;

    /// Takes a buffer in the compact form: lines each followed by '\n'. A missing final '\n'
    /// is added.
    static LineList fromJoined(std::string joined);

    std::size_t count() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }

    /// A copy of line i; throws std::out_of_range for an index outside 0..count-1.
    std::string get(std::size_t i) const;
    /// Line i without copying; valid until the list changes.
    std::string_view view(std::size_t i) const;

    /// Replaces line i (count stays); throws std::out_of_range for a bad index. Costs the size
    /// of the lines after i: for the literal algorithms and small edits, not for hot loops.
    void put(std::size_t i, std::string_view line);
    void add(std::string_view line);
    void addAll(const LineList& other);
    void clear();
    void assign(const LineList& other);

    /// Every line followed by '\n'.
    const std::string& joined() const { return bytes_; }
    /// Replaces the whole list by a buffer in the compact form.
    void setJoined(std::string joined);
    /// Sum of the lengths of all lines, line breaks not counted.
    std::uint64_t lineBytes() const { return bytes_.size() - starts_.size(); }

    friend bool operator==(const LineList& a, const LineList& b) { return a.bytes_ == b.bytes_; }

private:
    void checkIndex(std::size_t i) const;
    void indexLines();

    std::string bytes_;
    std::vector<std::size_t> starts_;
};

}  // namespace ostrelvane
