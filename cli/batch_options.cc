/*
 * Turns parsed Arguments into a BatchOptions record and checks the combinations a batch run cannot
 * honour, returning the first problem as text. kBatchOptionSpecs is the table a command passes to
 * parseArguments so that these names are known, and readBatchOptions then reads them by their long
 * names.
 */
#include "cli/batch_options.h"

#include <algorithm>
#include <charconv>
#include <thread>

namespace ostrelvane::cli {

const std::vector<OptionSpec> kBatchOptionSpecs = {
    {"in-place", 'i', false}, {"recursive", 'r', false}, {"binary", 0, false}, {"include", 0, true},
    {"exclude", 0, true},     {"dry-run", 0, false},     {"diff", 0, false},   {"crlf", 0, false},
    {"jobs", 'j', true},
};

// hardware_concurrency returns 0 when the count is unknown, and max keeps the default at one
// thread.
unsigned defaultJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

namespace {

constexpr unsigned kMaxJobs = 256;

// Returns every value in command-line order, so --include and --exclude can be repeated and all of
// them count.
std::vector<std::string> allValues(const Arguments& arguments, std::string_view name) {
    const auto it = arguments.options.find(name);
    return it == arguments.options.end() ? std::vector<std::string>{} : it->second;
}

}  // namespace

std::string readBatchOptions(const Arguments& arguments, std::vector<std::string> files, BatchOptions& options) {
    options.files = std::move(files);
    options.inPlace = arguments.has("in-place");
    options.dryRun = arguments.has("dry-run");
    options.diff = arguments.has("diff");
    options.crlf = arguments.has("crlf");
    options.binary = arguments.has("binary");
    options.walk.recursive = arguments.has("recursive");
    options.walk.includes = allValues(arguments, "include");
    options.walk.excludes = allValues(arguments, "exclude");
    options.jobs = defaultJobs();
    if (arguments.has("jobs")) {
        const std::string value = arguments.value("jobs");
        unsigned jobs = 0;
        // Only the last --jobs is checked. from_chars takes no sign for an unsigned type, and the
        // end check rejects trailing text: "4x" parses 4 but fails, while "0" and "300" fail the
        // range.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
        if (error != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > kMaxJobs) {
            return "--jobs needs a number from 1 to " + std::to_string(kMaxJobs) + ", not '" + value + "'";
        }
        options.jobs = jobs;
        options.jobsGiven = true;
    }
    // No FILE arguments means standard input, as does any "-" among them.
    const bool readsStandardInput =
        options.files.empty() || std::find(options.files.begin(), options.files.end(), "-") != options.files.end();
    if (options.inPlace && readsStandardInput) return "--in-place needs FILE arguments (not standard input)";
    // The checks run in order and the first one that fails is returned.
    if (options.dryRun && options.diff) return "--dry-run and --diff cannot be used together";
    if (options.walk.recursive && options.files.empty()) return "--recursive needs FILE or folder arguments";
    return {};
}

}  // namespace ostrelvane::cli
