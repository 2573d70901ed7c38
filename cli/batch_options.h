#pragma once
// The options that wash and nmea share for work on many files: where the result goes (standard
// output, back into each file, a diff, nowhere), which files (folders walked, filters, binary
// files), line ends and threads.

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/file_walk.h"

namespace ostrelvane::cli {

struct BatchOptions {
    std::vector<std::string> files;  // as named; empty or "-" for standard input
    bool inPlace = false;
    bool dryRun = false;
    bool diff = false;
    bool crlf = false;
    bool binary = false;  // also wash found files that look binary
    WalkOptions walk;
    unsigned jobs = 1;
    bool jobsGiven = false;  // -j named the number; otherwise threads are used where they pay

    /// Whether files are compared and replaced rather than streamed: in place, dry run, diff.
    bool treatsFilesAsTargets() const { return inPlace || dryRun || diff; }
};

/// The batch options, for a command's table of options.
extern const std::vector<OptionSpec> kBatchOptionSpecs;

/// Reads the batch options from arguments; files are the FILE arguments. Returns a usage
/// error, or an empty text.
std::string readBatchOptions(const Arguments& arguments, std::vector<std::string> files, BatchOptions& options);

/// The default number of threads: one per processor.
unsigned defaultJobs();

}  // namespace ostrelvane::cli
