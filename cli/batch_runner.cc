/*
 * Drives a batch command. walkFiles produces each file, and runFile reads it in line blocks,
 * queuing them on an OrderedPipeline between a begin marker and a finish marker. The pipeline
 * calls deliver and finishFile back in input order. Per-file state lives in a shared FileRun held
 * by the queued callbacks, so it outlives runFile. deliver routes each transformed block to a
 * diff, an InPlaceWriter, a dry-run flag or standard output, and finishFile commits or abandons
 * the file and reports on it. A failing file sets anyFailed and the run goes on, while a failed
 * write to standard output throws OutputFailure.
 */
#include "cli/batch_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "cli/block_reader.h"
#include "cli/commands.h"
#include "cli/in_place_writer.h"
#include "cli/io.h"
#include "cli/unified_diff.h"
#include "files/file_io.h"

namespace ostrelvane::cli {

void writeStandardOutput(std::string_view bytes) {
    if (Status status = writeAll(STDOUT_FILENO, bytes, "standard output"); !status.ok()) {
        // Thrown rather than returned, so a broken output stops the run from inside any pipeline
        // callback.
        throw OutputFailure(status.message());
    }
}

namespace {

// Blocks are read about this size; smaller with many threads, so that all blocks on their way
// (read and transformed) stay within a few tens of megabytes.
constexpr std::size_t kBlockBytes = 1 << 20;
// Divided by twice the slot count, one read and one transformed copy per slot, then clamped to 64
// KiB..1 MiB. With 8 slots, 24 MiB/16 is 1.5 MiB, clamped to 1 MiB; with 64 slots it is 192 KiB.
constexpr std::size_t kBlocksInFlightBudget = 24 << 20;
constexpr std::size_t kBinaryProbeBytes = 8 * 1024;

// A zero byte in the first 8 KiB.
bool looksBinary(int fd) {
    char probe[kBinaryProbeBytes];
    // pread at offset 0 leaves the file position alone, so BlockReader still starts at the
    // beginning. On a pipe pread fails, and the input counts as text.
    const ssize_t n = ::pread(fd, probe, sizeof probe, 0);
    return n > 0 && std::memchr(probe, 0, static_cast<std::size_t>(n)) != nullptr;
}

// One file on its way through the pipeline; it lives until its last delivery.
struct FileRun {
    Input input;
    std::string name;
    std::unique_ptr<InPlaceWriter> writer;
    std::unique_ptr<UnifiedDiff> diff;
    bool changed = false;
    Status failure = Status::success();
};

class Runner {
public:
    Runner(const BatchOptions& options, BatchWork& work)
        : options_(options),
          work_(work),
          pipeline_(options.jobs, [&work] { return work.makeJob(); }, !options.jobsGiven),
          blockBytes_(std::clamp(kBlocksInFlightBudget / (2 * pipeline_.slotCount()), std::size_t{64 << 10}, kBlockBytes)) {}

    BatchOutcome run() {
        // With no files the run reads standard input, named "-".
        const std::vector<std::string> files = options_.files.empty() ? std::vector<std::string>{"-"} : options_.files;
        walkFiles(
            files, options_.walk, [this](const WalkEntry& entry) { runFile(entry); },
            [this](const Status& status) { reportFailure(status); });
        // outcome_ is set inside pipeline callbacks, so it is returned only after finish.
        pipeline_.finish();
        return outcome_;
    }

private:
    void reportFailure(const Status& status) {
        // Queued as a marker, so the message appears in input order after the output of earlier
        // files.
        pipeline_.addMarker([this, status] {
            outcome_.anyFailed = true;
            (void)failure(status.message());
        });
    }

    // Whether the file was already taken under another name (a symbolic link, a folder named
    // twice): a file is changed once. Known by the path it resolves to, as a file replaced in
    // place is a new file by then.
    bool seenBefore(const std::string& path) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) return false;
        // emplace reports false when the resolved path was already there, so the first name wins.
        return !seen_.emplace(resolved).second;
    }

    void runFile(const WalkEntry& entry) {
        auto file = std::make_shared<FileRun>();
        if (Status status = file->input.open(entry.path); !status.ok()) return reportFailure(status);
        file->name = file->input.name();
        // Only found files are probed; a file named on the command line is washed even if it looks
        // binary.
        if (!entry.named && !options_.binary && looksBinary(file->input.fd())) return;
        if (options_.treatsFilesAsTargets()) {
            struct stat info {};
            const bool regular = ::fstat(file->input.fd(), &info) == 0 && S_ISREG(info.st_mode);
            const bool replaces = options_.inPlace && !options_.dryRun && !options_.diff;
            if (replaces && !regular) return reportFailure(Status::failure(file->name + ": not a regular file"));
            // Only regular files are remembered, and the check also records the path for later
            // names.
            if (regular && seenBefore(entry.path)) return;
        }
        if (options_.diff) {
            file->diff = std::make_unique<UnifiedDiff>(file->name);
        } else if (options_.inPlace && !options_.dryRun) {
            file->writer = std::make_unique<InPlaceWriter>(entry.path, file->input.fd());
        }

        // Each callback holds the shared FileRun, keeping it alive until the finish marker has
        // run.
        pipeline_.addMarker([this, file] { work_.beginFile(file->name); });
        BlockReader reader(file->input.fd(), file->name, blockBytes_);
        std::string_view block;
        while (reader.next(block)) {
            pipeline_.add(block, [this, file](OrderedPipeline::Job& job, std::string_view done) {
                deliver(*file, job, done);
            });
        }
        // The read status is captured after the last block, so a read error reaches finishFile.
        pipeline_.addMarker([this, file, status = reader.status()] { finishFile(*file, status); });
    }

    void deliver(FileRun& file, OrderedPipeline::Job& job, std::string_view block) {
        // After a failure, the file's remaining blocks are skipped, collect included.
        if (!file.failure.ok()) return;
        work_.collect(job, block);
        if (!work_.writesText()) return;
        const std::string_view output = work_.output(job);
        if (file.diff) {
            // One buffer is cleared and reused for each block's diff text.
            diffText_.clear();
            file.diff->add(block, output, diffText_);
            writeStandardOutput(diffText_);
        } else if (file.writer) {
            file.failure = file.writer->add(block, output);
        } else if (options_.dryRun) {
            // A dry run only notes whether any block differs from its output.
            file.changed = file.changed || block != output;
        } else {
            writeStandardOutput(output);
        }
    }

    void finishFile(FileRun& file, const Status& readStatus) {
        // A read failure counts only when no write failure came first.
        if (file.failure.ok()) file.failure = readStatus;
        if (file.failure.ok() && file.writer) file.failure = file.writer->commit();
        if (!file.failure.ok()) {
            // Abandoning drops the temporary file, so the original stays as it was.
            if (file.writer) file.writer->abandon();
            outcome_.anyFailed = true;
            (void)failure(file.failure.message());
            return;
        }
        if (file.diff) {
            diffText_.clear();
            file.diff->finish(diffText_);
            writeStandardOutput(diffText_);
        } else if (options_.dryRun && file.changed && work_.writesText()) {
            writeStandardOutput(file.name + ": would be changed\n");
        }
        // endFile is reached only when the file finished without failure.
        work_.endFile(file.name);
    }

    const BatchOptions& options_;
    BatchWork& work_;
    OrderedPipeline pipeline_;
    std::size_t blockBytes_;
    std::set<std::string> seen_;
    std::string diffText_;
    BatchOutcome outcome_;
};

}  // namespace

BatchOutcome runBatch(const BatchOptions& options, BatchWork& work) { return Runner(options, work).run(); }

}  // namespace ostrelvane::cli
