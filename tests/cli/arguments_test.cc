/*
 * Checks parseArguments against a fixed table of four options, each entry giving the long name, a
 * short letter or 0 for none, and whether a value follows. Long values come after '=' or as the
 * next argument; short values come attached or separate. A lone '-' stays positional.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

namespace ostrelvane::cli {
namespace {

constexpr OptionSpec kSpecs[] = {{"report", 0, false}, {"id", 0, true}, {"jobs", 'j', true}, {"in-place", 'i', false}};

Arguments parse(std::vector<std::string> args) { return parseArguments(args, kSpecs); }

TEST(Arguments, OptionsAndPositionals) {
    const Arguments a = parse({"--report", "script", "--id=!AI", "-j", "4", "-", "-i"});
    EXPECT_EQ("", a.error);
    EXPECT_EQ((std::vector<std::string>{"script", "-"}), a.positional);
    EXPECT_TRUE(a.has("report"));
    EXPECT_TRUE(a.has("in-place"));
    EXPECT_EQ("!AI", a.value("id"));
    EXPECT_EQ("4", a.value("jobs"));
    EXPECT_EQ("8", parse({"-j8"}).value("jobs"));
}

TEST(Arguments, EmptyValueAndEndOfOptions) {
    // After '--' every argument is positional. An empty value still marks the option as given, so
    // the default '$' is not returned.
    const Arguments a = parse({"--id", "", "--", "--report"});
    EXPECT_TRUE(a.has("id"));
    EXPECT_EQ("", a.value("id", "$"));
    EXPECT_FALSE(a.has("report"));
    EXPECT_EQ((std::vector<std::string>{"--report"}), a.positional);
}

TEST(Arguments, Errors) {
    EXPECT_EQ("unknown option '--nope'", parse({"--nope"}).error);
    EXPECT_EQ("unknown option '-x'", parse({"-x"}).error);
    EXPECT_EQ("option '--id' needs a value", parse({"--id"}).error);
    EXPECT_EQ("option '--report' takes no value", parse({"--report=yes"}).error);
}

}  // namespace
}  // namespace ostrelvane::cli
