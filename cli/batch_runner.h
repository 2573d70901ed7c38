#pragma once
// Runs a batch command over its files: walks them, reads each in blocks of whole lines, has the
// blocks transformed on the pipeline's threads, and in input order sends the results where the
// options say (standard output, back into the file, a diff, a dry-run line, or nowhere). A file
// that fails is reported and left untouched, and the run goes on with the next one.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/batch_options.h"
#include "cli/parallel_pipeline.h"

namespace ostrelvane::cli {

/// What a command does with the blocks of its files. The calls other than makeJob and the
/// jobs' run come in input order on the thread that called runBatch.
class BatchWork {
public:
    virtual ~BatchWork() = default;
    virtual std::unique_ptr<OrderedPipeline::Job> makeJob() const = 0;
    /// The transformed block of a job that has run.
    virtual std::string_view output(OrderedPipeline::Job& job) const = 0;
    /// Whether the transformed text is wanted at all (not for a check that writes nothing).
    virtual bool writesText() const { return true; }

    virtual void beginFile(const std::string& name) { (void)name; }
    /// Takes what a job found in a block of the current file (counts, lines, problems).
    virtual void collect(OrderedPipeline::Job& job, std::string_view block) = 0;
    /// The current file was done without failure.
    virtual void endFile(const std::string& name) { (void)name; }
};

/// Writing to standard output failed: the run cannot go on.
class OutputFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes to standard output, throwing OutputFailure when that fails.
void writeStandardOutput(std::string_view bytes);

struct BatchOutcome {
    bool anyFailed = false;  // some file could not be read, written or found
};

/// Runs work over the files of options. Throws OutputFailure when standard output fails.
BatchOutcome runBatch(const BatchOptions& options, BatchWork& work);

}  // namespace ostrelvane::cli
