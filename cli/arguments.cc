/*
 * Splits a command line into positional arguments and option values keyed by long name, checking
 * each option against a table of OptionSpec. parseArguments walks the arguments once and stops at
 * the first error, which it stores in the result instead of throwing. value then reads the last of
 * the values an option collected.
 */
#include "cli/arguments.h"

#include <algorithm>

namespace ostrelvane::cli {

std::string Arguments::value(std::string_view name, std::string fallback) const {
    const auto it = options.find(name);
    // A flag stores one empty string each time it appears, so value returns "" for a flag that was
    // given; fallback comes only when the option never appeared.
    return it == options.end() || it->second.empty() ? fallback : it->second.back();
}

namespace {

const OptionSpec* findLong(std::span<const OptionSpec> specs, std::string_view name) {
    const auto it = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
    return it == specs.end() ? nullptr : &*it;
}

const OptionSpec* findShort(std::span<const OptionSpec> specs, char name) {
    const auto it = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.shortName == name; });
    return it == specs.end() ? nullptr : &*it;
}

}  // namespace

Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> specs) {
    Arguments result;
    bool optionsEnded = false;
    // The loop ends as soon as error is set, so later arguments are neither consumed nor checked.
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", an empty string and everything after "--" are positional; for example "a --
        // -x" gives the positional arguments a and -x.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            result.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const bool isLong = arg.starts_with("--");
        std::string_view name = isLong ? std::string_view(arg).substr(2) : std::string_view(arg).substr(1);
        std::optional<std::string> inlineValue;
        if (isLong) {
            if (const auto eq = name.find('='); eq != std::string_view::npos) {
                inlineValue = std::string(name.substr(eq + 1));
                name = name.substr(0, eq);
            }
        } else if (name.size() > 1) {
            // Short options are not grouped: "-ir" reads as -i with the inline value "r", which is
            // an error because -i takes no value.
            inlineValue = std::string(name.substr(1));  // -j4
            name = name.substr(0, 1);
        }
        const OptionSpec* spec = isLong ? findLong(specs, name) : findShort(specs, name[0]);
        if (!spec) {
            result.error = "unknown option '" + arg + "'";
            break;
        }
        // Values are keyed by the long name, so -j4 and --jobs=4 land in the same list.
        auto& values = result.options[std::string(spec->name)];
        if (!spec->takesValue) {
            // The flag is still recorded, and the loop stops at its next check of error.
            if (inlineValue) result.error = "option '--" + std::string(spec->name) + "' takes no value";
            values.emplace_back();
            continue;
        }
        if (inlineValue) {
            values.push_back(*inlineValue);
        } else if (i + 1 < args.size()) {
            // The next argument is taken even if it starts with "-", so "--include -x" gives
            // include the value "-x".
            values.push_back(args[++i]);
        } else {
            result.error = "option '--" + std::string(spec->name) + "' needs a value";
        }
    }
    return result;
}

}  // namespace ostrelvane::cli
