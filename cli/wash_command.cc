/*
 * Implements the wash command: it parses the options, loads the script, then hands the files to
 * runBatch with a WashWork that makes the jobs. Each WashJob washes one block into its own buffer,
 * counting replacements per pair and, when a report is wanted, the block's line bytes. WashWork
 * adds each job's counts into the file's counts in collect and into run totals in endFile, and
 * writes each file's report as that file ends. The report is begun before runBatch and ended after
 * it, so the run total comes last, and the exit status is settled only after the batch.
 */
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_options.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "cli/crlf.h"
#include "cli/io.h"
#include "cli/report_format.h"
#include "engine/wash.h"
#include "files/file_io.h"
#include "files/text_format.h"

namespace ostrelvane::cli {
namespace {

// The wash-only options come first, followed by the shared batch options, so one parse handles
// both.
std::vector<OptionSpec> washOptions() {
    std::vector<OptionSpec> specs = {
        {"report", 0, false}, {"report-format", 0, true}, {"must-match", 0, false}, {"help", 'h', false}};
    specs.insert(specs.end(), kBatchOptionSpecs.begin(), kBatchOptionSpecs.end());
    return specs;
}

// The script is read whole, split into lines and paired by WashScript::fromLines. On a read error,
// script is left as it was and the status goes back to the caller.
Status loadScript(const std::string& path, WashScript& script) {
    std::string bytes;
    if (Status status = readWholeFile(path, bytes); !status.ok()) return status;
    script = WashScript::fromLines(linesFromBytes(bytes));
    return Status::success();
}

// Room for a block's result and a little growth, taken once: a buffer that doubled its way up
// would touch twice the memory.
void reserveFor(std::string_view block, std::string& out) {
    // Reserves only when the capacity is below the block size. For example, a 64 KiB block gets 72
    // KiB (64 + 8), and a buffer already that large from an earlier block is reused as it is.
    if (out.capacity() < block.size()) out.reserve(block.size() + block.size() / 8);
}

// The buffers of a job outlive each block, so capacity reserved for one block is reused for the
// next.
class WashJob : public OrderedPipeline::Job {
public:
    // counts_ reads washer_.pairCount() in its initializer. This works only because washer_ is
    // declared before counts_ and members are initialized in declaration order.
    WashJob(BlockWasher washer, bool crlf, bool measure)
        : washer_(std::move(washer)), counts_(washer_.pairCount(), 0), crlf_(crlf), measure_(measure) {}

    void run(std::string_view block) override {
        // Counts and output are reset for every block because collect reads them after each run.
        // Leftovers from the previous block would otherwise be counted twice.
        std::fill(counts_.begin(), counts_.end(), 0);
        washed_.clear();
        reserveFor(block, washed_);
        // With --crlf, the washer writes into scratch_ first, and appendWithCrlf then copies that
        // into washed_ with CR LF line ends.
        if (crlf_) {
            scratch_.clear();
            washer_.wash(block, scratch_, counts_);
            appendWithCrlf(scratch_, washed_);
        } else {
            washer_.wash(block, washed_, counts_);
        }
        // Line bytes are counted from the input block, and only when a report will use them;
        // otherwise the value is 0.
        lineBytes_ = measure_ ? countLineBytes(block) : 0;
    }

    std::string_view washed() const { return washed_; }
    const std::vector<std::uint64_t>& counts() const { return counts_; }
    std::uint64_t lineBytes() const { return lineBytes_; }

private:
    BlockWasher washer_;
    std::vector<std::uint64_t> counts_;
    std::string washed_, scratch_;
    std::uint64_t lineBytes_ = 0;
    bool crlf_, measure_;
};

// Sums the counts of each file and of the run, and writes each file's report as it ends.
class WashWork : public BatchWork {
public:
    // fileCounts_ and totalCounts_ get one slot per pair. script and options are held by
    // reference, so both must outlive this object, as they do in runWash.
    WashWork(const WashScript& script, const BatchOptions& options, std::optional<ReportWriter> report, int reportFd)
        : script_(script),
          options_(options),
          report_(std::move(report)),
          reportFd_(reportFd),
          fileCounts_(script.pairs().size(), 0),
          totalCounts_(script.pairs().size(), 0) {}

    // Each job gets a sibling of washer_. measure is on only when a report exists, so line bytes
    // are counted only then.
    std::unique_ptr<OrderedPipeline::Job> makeJob() const override {
        return std::make_unique<WashJob>(washer_.sibling(), options_.crlf, report_.has_value());
    }
    // The static_cast relies on every job handed back being one made by makeJob, which makes only
    // WashJob.
    std::string_view output(OrderedPipeline::Job& job) const override { return static_cast<WashJob&>(job).washed(); }

    // Only the per-file counters are reset here; the run totals keep growing until the run ends.
    void beginFile(const std::string&) override {
        std::fill(fileCounts_.begin(), fileCounts_.end(), 0);
        fileLength_ = 0;
    }
    // Adds each block's counts as it is collected. For example, a pair counted 2 in one block and
    // 3 in the next totals 5 for the file.
    void collect(OrderedPipeline::Job& job, std::string_view) override {
        const auto& washed = static_cast<WashJob&>(job);
        for (std::size_t p = 0; p < fileCounts_.size(); ++p) fileCounts_[p] += washed.counts()[p];
        fileLength_ += washed.lineBytes();
    }
    // The file's counts join the run totals before its report is written, so the totals include
    // every file that ended, whether or not a report exists.
    void endFile(const std::string& name) override {
        for (std::size_t p = 0; p < fileCounts_.size(); ++p) totalCounts_[p] += fileCounts_[p];
        totalLength_ += fileLength_;
        if (report_) writeReport(report_->file(name, makeWashReport(script_, fileCounts_, fileLength_)));
    }

    void beginReport() {
        if (report_) writeReport(report_->begin());
    }
    void endReport() {
        if (report_) writeReport(report_->end(makeWashReport(script_, totalCounts_, totalLength_)));
    }
    // Reads the run totals, so the answer means something only after runBatch has returned.
    bool anyMatch() const {
        return std::any_of(totalCounts_.begin(), totalCounts_.end(), [](std::uint64_t n) { return n > 0; });
    }

private:
    void writeReport(const std::string& text) const {
        // An empty piece from the report writer produces no write at all.
        if (text.empty()) return;
        if (reportFd_ == STDOUT_FILENO) {
            // When the report shares standard output, it goes through writeStandardOutput, like
            // other output written there. On standard error, a failed write is ignored.
            writeStandardOutput(text);
        } else {
            (void)writeAll(reportFd_, text, "standard error");
        }
    }

    const WashScript& script_;
    const BatchOptions& options_;
    // The jobs' washers share its searchers, and learn together which way of washing suits
    // this script and text.
    BlockWasher washer_{script_};
    std::optional<ReportWriter> report_;
    int reportFd_;
    std::vector<std::uint64_t> fileCounts_, totalCounts_;
    // These are sums of line bytes (breaks not counted) from the input blocks, per file and for
    // the run.
    std::uint64_t fileLength_ = 0, totalLength_ = 0;
};

}  // namespace

int runWash(std::span<const std::string> args) {
    const std::vector<OptionSpec> specs = washOptions();
    const Arguments arguments = parseArguments(args, specs);
    if (!arguments.error.empty()) return usageError(arguments.error);
    if (arguments.has("help")) return printUsage();
    // The first positional argument is the script and the rest are files. Without any positional
    // argument, the command ends in a usage error.
    if (arguments.positional.empty()) return usageError("wash needs a SCRIPT");

    BatchOptions options;
    const std::vector<std::string> files(arguments.positional.begin() + 1, arguments.positional.end());
    if (std::string error = readBatchOptions(arguments, files, options); !error.empty()) return usageError(error);
    std::optional<ReportWriter> report;
    // --report-format alone also turns the report on, with its value defaulting to "text".
    if (arguments.has("report") || arguments.has("report-format")) {
        const auto format = parseReportFormat(arguments.value("report-format", "text"));
        if (!format) return usageError("--report-format is text, tsv or json, not '" + arguments.value("report-format") + "'");
        // The flag is true for at most one file without -r, the case in which the help promises no
        // total per pair.
        report.emplace(*format, options.files.size() <= 1 && !options.walk.recursive);
    }

    WashScript script;
    // The script is read only after every option has been checked, so a usage error is reported
    // without touching it. A read failure ends with status 1.
    if (Status status = loadScript(arguments.positional[0], script); !status.ok()) return failure(status.message());

    // The report goes to standard output only when nothing else is written there.
    const bool reportToOutput = options.inPlace && !options.dryRun && !options.diff;
    WashWork work(script, options, std::move(report), reportToOutput ? STDOUT_FILENO : STDERR_FILENO);
    // An exception from writing standard output or from running out of memory ends the run with
    // status 1, and endReport is then skipped.
    try {
        work.beginReport();
        const BatchOutcome outcome = runBatch(options, work);
        work.endReport();
        // A failed file gives status 1 even where --must-match would give 3, and only after the
        // report's end has been written.
        if (outcome.anyFailed) return kExitFailure;
    } catch (const std::exception& error) {  // standard output failed, or no memory was left
        return failure(error.what());
    }
    // Status 3 is returned when every pair's total is zero across all the files.
    if (arguments.has("must-match") && !work.anyMatch()) return kExitNoMatch;
    return kExitOk;
}

}  // namespace ostrelvane::cli
