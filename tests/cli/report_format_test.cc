/*
 * Checks the report format names and the escaping for TSV fields and JSON strings. It then checks
 * the exact text that ReportWriter's begin, file and end calls produce, for one input in text form
 * and for JSON with no files.
 */
#include "cli/report_format.h"

#include <gtest/gtest.h>

namespace ostrelvane::cli {
namespace {

TEST(ReportFormat, Names) {
    EXPECT_EQ(ReportFormat::text, parseReportFormat("text"));
    EXPECT_EQ(ReportFormat::tsv, parseReportFormat("tsv"));
    EXPECT_EQ(ReportFormat::json, parseReportFormat("json"));
    // Names match case-sensitively; an unknown name or an empty one gives an empty result.
    EXPECT_FALSE(parseReportFormat("JSON"));
    EXPECT_FALSE(parseReportFormat(""));
}

TEST(ReportFormat, TsvFieldsAndJsonStrings) {
    const struct {
        std::string text, tsv, json;
    } cases[] = {
        {"plain", "plain", "\"plain\""},
        {"a\tb\\c\r\n", "a\\tb\\\\c\\r\\n", "\"a\\u0009b\\\\c\\u000d\\u000a\""},
        {"say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\xC3\xA4rger", "\xC3\xA4rger", "\"\xC3\xA4rger\""},  // valid UTF-8 stays
        {"\xE4rger", "\xE4rger", "\"\\u00e4rger\""},            // a byte of some code page: Latin-1
        {std::string("\0\x7F", 2), std::string("\0\x7F", 2), "\"\\u0000\\u007f\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.tsv, tsvField(c.text));
        EXPECT_EQ(c.json, jsonString(c.text));
    }
}

TEST(ReportFormat, OneInputInTextIsTheResultPageAlone) {
    WashReport report;
    report.pairs = {{"a", 2}};
    report.oldLength = 5;
    report.newLength = 3;
    // In text form with the second argument true, begin and end add nothing, so the output is the
    // file's page alone.
    ReportWriter writer(ReportFormat::text, true);
    EXPECT_EQ("", writer.begin());
    EXPECT_EQ(" Wash List\n ========\n \n done  String 'a' : 2 replaced\n \n old text length  : 5\n"
              " new text length: 3\n \n \n Wash process ready. \n",
              writer.file("x", report));
    EXPECT_EQ("", writer.end(report));
}

TEST(ReportFormat, JsonWithoutFiles) {
    ReportWriter writer(ReportFormat::json, false);
    // Even with no file call, the JSON output is a complete object with an empty files array and
    // zeroed totals.
    EXPECT_EQ("{\"files\": [], \"total\": {\"files\": 0, \"pairs\": [], \"old_length\": 0, \"new_length\": 0}}\n",
              writer.begin() + writer.end(WashReport{}));
}

}  // namespace
}  // namespace ostrelvane::cli
