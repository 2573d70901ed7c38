/*
 * Formats the batch wash report as text, tab-separated values or JSON. ReportWriter is called in
 * order: begin, then file for each input, then end with the totals. It counts the files written so
 * far, which places JSON commas and lets the text total say how many files there were. tsvField
 * and jsonString escape file names and search items so each stays one TSV field or a valid JSON
 * string.
 */
#include "cli/report_format.h"

#include <cstdio>

#include "files/text_format.h"

namespace ostrelvane::cli {
namespace {

void appendTextReport(const WashReport& report, std::string& out) {
    for (const std::string& line : washReportLines(report)) out.append(line).push_back('\n');
}

void appendTsvRows(std::string_view file, const WashReport& report, std::string& out) {
    // The two length columns are the same for every pair of a report, so they are built once. A
    // report with no pairs writes no rows.
    const std::string lengths =
        "\t" + std::to_string(report.oldLength) + "\t" + std::to_string(report.newLength) + "\n";
    for (std::size_t p = 0; p < report.pairs.size(); ++p) {
        out.append(tsvField(file)).append("\t").append(std::to_string(p + 1)).append("\t");
        out.append(tsvField(report.pairs[p].search)).append("\t").append(std::to_string(report.pairs[p].replaced));
        out.append(lengths);
    }
}

// Writes only the members; the caller opens and closes the JSON object around them.
void appendJsonReport(const WashReport& report, std::string& out) {
    out.append("\"pairs\": [");
    for (std::size_t p = 0; p < report.pairs.size(); ++p) {
        if (p > 0) out.append(", ");
        out.append("{\"search\": ").append(jsonString(report.pairs[p].search));
        out.append(", \"replaced\": ").append(std::to_string(report.pairs[p].replaced)).append("}");
    }
    out.append("], \"old_length\": ").append(std::to_string(report.oldLength));
    out.append(", \"new_length\": ").append(std::to_string(report.newLength));
}

}  // namespace

std::optional<ReportFormat> parseReportFormat(std::string_view name) {
    if (name == "text") return ReportFormat::text;
    if (name == "tsv") return ReportFormat::tsv;
    if (name == "json") return ReportFormat::json;
    // An unknown name gives no format, and the caller decides how to report it.
    return std::nullopt;
}

ReportWriter::ReportWriter(ReportFormat format, bool singleInput) : format_(format), single_(singleInput) {}

std::string ReportWriter::begin() const {
    switch (format_) {
        case ReportFormat::text: return {};
        case ReportFormat::tsv: return "file\tpair\tsearch\treplaced\told_length\tnew_length\n";
        case ReportFormat::json: return "{\"files\": [";
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string ReportWriter::file(std::string_view name, const WashReport& report) {
    std::string out;
    switch (format_) {
        case ReportFormat::text:
            if (!single_) out.append("==> ").append(name).append(" <==\n");
            appendTextReport(report, out);
            break;
        case ReportFormat::tsv:
            appendTsvRows(name, report, out);
            break;
        case ReportFormat::json:
            // Worked example: two files give "{\"files\": [", then "\n  {…}", then ",\n  {…}", and
            // end closes with "\n], ".
            out.append(files_ > 0 ? ",\n  " : "\n  ").append("{\"file\": ").append(jsonString(name)).append(", ");
            appendJsonReport(report, out);
            out.append("}");
            break;
    }
    ++files_;
    return out;
}

std::string ReportWriter::end(const WashReport& total) const {
    std::string out;
    switch (format_) {
        case ReportFormat::text:
            // A single text input prints neither a header nor a total.
            if (single_) break;
            out.append("==> total of ").append(std::to_string(files_)).append(files_ == 1 ? " file" : " files");
            out.append(" <==\n");
            appendTextReport(total, out);
            break;
        case ReportFormat::tsv:
            // An empty file field marks the total's rows.
            appendTsvRows("", total, out);  // the total's rows have no file
            break;
        case ReportFormat::json:
            // With no files the list closes at once as "[]", with no line break inside.
            out.append(files_ > 0 ? "\n], " : "], ").append("\"total\": {\"files\": ").append(std::to_string(files_));
            out.append(", ");
            appendJsonReport(total, out);
            out.append("}}\n");
            break;
    }
    return out;
}

std::string tsvField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A tab becomes the two characters backslash and t, and a backslash is doubled, so every
        // escape can be undone.
        switch (c) {
            case '\t': out.append("\\t"); break;
            case '\n': out.append("\\n"); break;
            case '\r': out.append("\\r"); break;
            case '\\': out.append("\\\\"); break;
            default: out.push_back(c);
        }
    }
    return out;
}

std::string jsonString(std::string_view text) {
    const bool utf8 = isValidUtf8(text);
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out.append(escape);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace ostrelvane::cli
