#pragma once
// Command-line arguments: long options (--name, --name=value, --name value), short options
// (-x, -x value), "--" to end options, and "-" as a positional argument (standard input).

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrelvane::cli {

struct OptionSpec {
    std::string_view name;  // long name without dashes
    char shortName = 0;     // 0 when there is none
    bool takesValue = false;
};

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::vector<std::string>, std::less<>> options;  // by long name
    std::string error;  // set when the arguments are malformed

    bool has(std::string_view name) const { return options.find(name) != options.end(); }
    /// The last value given for name, or fallback.
    std::string value(std::string_view name, std::string fallback = {}) const;
};

Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> specs);

}  // namespace ostrelvane::cli
