#pragma once
// The wash report of a batch run: each file's report and the total per pair over all files,
// as the text the Result Page shows, as tab-separated values or as JSON. Written piece by piece
// while the files are washed, so a run over many files holds only the totals.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/wash.h"

namespace ostrelvane::cli {

enum class ReportFormat { text, tsv, json };

std::optional<ReportFormat> parseReportFormat(std::string_view name);

class ReportWriter {
public:
    /// With one input and the text format the report is exactly the Result Page's lines, with
    /// no file name and no total, as for a single wash.
    ReportWriter(ReportFormat format, bool singleInput);

    std::string begin() const;
    std::string file(std::string_view name, const WashReport& report);
    std::string end(const WashReport& total) const;

private:
    ReportFormat format_;
    bool single_;
    std::size_t files_ = 0;
};

/// Escapes tab, line feed, carriage return and backslash as \t, \n, \r and \\.
std::string tsvField(std::string_view text);
/// A JSON string literal. Text that is valid UTF-8 is kept; otherwise each byte above 127 is
/// read as the character of the same number (ISO 8859-1), as the text's code page is unknown.
std::string jsonString(std::string_view text);

}  // namespace ostrelvane::cli
