/*
 * Runs the nmea command over a batch of inputs. Each block goes through an NmeaJob, which either
 * converts it with convertNmeaBlock or, under --check, only records the lines whose checksum is
 * missing or wrong. NmeaWork makes the jobs, hands their converted text to the batch, and collects
 * the results file by file. It keeps a running line count per file, which turns a problem's line
 * within its block into a line of the file, so it relies on collect seeing a file's blocks in
 * order. runNmea checks the options, runs the batch and chooses the exit status.
 */
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_options.h"
#include "cli/batch_runner.h"
#include "cli/commands.h"
#include "cli/crlf.h"
#include "cli/io.h"
#include "engine/line_walker.h"
#include "engine/nmea.h"
#include "engine/nmea_check.h"

namespace ostrelvane::cli {
namespace {

std::vector<OptionSpec> nmeaOptions() {
    // The batch options shared with other commands are appended, so parseArguments accepts both
    // sets for nmea.
    std::vector<OptionSpec> specs = {{"id", 0, true}, {"check", 0, false}, {"help", 'h', false}};
    specs.insert(specs.end(), kBatchOptionSpecs.begin(), kBatchOptionSpecs.end());
    return specs;
}

// A line whose checksum is missing or wrong, by its number within the block.
struct ChecksumProblem {
    // Counted from 0 within the block; collect adds the lines of the file's earlier blocks and 1.
    std::uint64_t line;
    std::string found, expected;
};

class NmeaJob : public OrderedPipeline::Job {
public:
    NmeaJob(std::string identifier, bool check, bool crlf)
        : identifier_(std::move(identifier)), check_(check), crlf_(crlf) {}

    void run(std::string_view block) override {
        // Every piece of per-block state is reset first, because the same job runs block after
        // block within its slot.
        outcome_ = NmeaOutcome{};
        converted_.clear();
        // Room for the block and a checksum on each line of a typical log, taken once.
        if (converted_.capacity() < block.size()) converted_.reserve(block.size() + block.size() / 16);
        problems_.clear();
        // In check mode converted_ stays empty, so the batch gets no text from this job.
        if (check_) return checkBlock(block);
        if (crlf_) {
            // With --crlf the conversion goes to scratch_ first, and appendWithCrlf then writes
            // the result into converted_.
            scratch_.clear();
            convertNmeaBlock(block, identifier_, scratch_, outcome_);
            appendWithCrlf(scratch_, converted_);
        } else {
            convertNmeaBlock(block, identifier_, converted_, outcome_);
        }
    }

    std::string_view converted() const { return converted_; }
    const NmeaOutcome& outcome() const { return outcome_; }
    const std::vector<ChecksumProblem>& problems() const { return problems_; }

private:
    void checkBlock(std::string_view block) {
        forEachLine(block, [&](std::string_view line, std::string_view) {
            NmeaLineCheck check = checkNmeaLine(line, identifier_);
            if (check.verdict == NmeaLineCheck::Verdict::tooShort) outcome_.tooShort = true;
            if (check.verdict == NmeaLineCheck::Verdict::wrong || check.verdict == NmeaLineCheck::Verdict::missing) {
                // found and expected are moved out of check, which is not used again.
                problems_.push_back({outcome_.lines, std::move(check.found), std::move(check.expected)});
            }
            ++outcome_.lines;
        });
    }

    std::string identifier_;
    bool check_, crlf_;
    NmeaOutcome outcome_;
    std::string converted_, scratch_;
    std::vector<ChecksumProblem> problems_;
};

class NmeaWork : public BatchWork {
public:
    NmeaWork(std::string identifier, bool check, bool crlf)
        : identifier_(std::move(identifier)), check_(check), crlf_(crlf) {}

    std::unique_ptr<OrderedPipeline::Job> makeJob() const override {
        return std::make_unique<NmeaJob>(identifier_, check_, crlf_);
    }
    std::string_view output(OrderedPipeline::Job& job) const override {
        return static_cast<NmeaJob&>(job).converted();
    }
    // Under --check the batch is told nothing is written as text; output would only return the
    // empty converted_.
    bool writesText() const override { return !check_; }

    void beginFile(const std::string& name) override {
        file_ = name;
        fileOutcome_ = NmeaOutcome{};
    }
    void collect(OrderedPipeline::Job& job, std::string_view) override {
        const auto& done = static_cast<NmeaJob&>(job);
        if (!done.problems().empty()) {
            std::string lines;
            for (const ChecksumProblem& problem : done.problems()) {
                lines.append(file_).append(":").append(std::to_string(fileOutcome_.lines + problem.line + 1));
                lines.append(": found ").append(problem.found.empty() ? "no checksum" : problem.found);
                lines.append(", expected ").append(problem.expected).append("\n");
            }
            writeStandardOutput(lines);
            // The count spans all files, and any problem makes the exit status a failure.
            problems_ += done.problems().size();
        }
        // The line count is advanced only after the problems are printed, because their numbering
        // needs the lines before this block.
        fileOutcome_.lines += done.outcome().lines;
        fileOutcome_.tooShort = fileOutcome_.tooShort || done.outcome().tooShort;
    }
    // The flag stays set once any file needs it, so the too-short message is written at most once,
    // after the whole batch.
    void endFile(const std::string&) override { needsMessage_ = needsMessage_ || fileOutcome_.needsMessage(); }

    bool needsMessage() const { return needsMessage_; }
    std::uint64_t problems() const { return problems_; }

private:
    std::string identifier_;
    bool check_, crlf_;
    std::string file_;
    NmeaOutcome fileOutcome_;
    bool needsMessage_ = false;
    std::uint64_t problems_ = 0;
};

}  // namespace

int runNmea(std::span<const std::string> args) {
    const std::vector<OptionSpec> specs = nmeaOptions();
    const Arguments arguments = parseArguments(args, specs);
    if (!arguments.error.empty()) return usageError(arguments.error);
    if (arguments.has("help")) return printUsage();
    const std::string identifier = arguments.value("id", std::string(kNmeaDefaultIdentifier));
    // A CR or LF anywhere in the identifier is a usage error, caught before any input is read.
    if (identifier.find_first_of("\r\n") != std::string::npos) {
        return usageError("the identifier cannot hold a line break");
    }
    BatchOptions options;
    if (std::string error = readBatchOptions(arguments, arguments.positional, options); !error.empty()) {
        return usageError(error);
    }
    const bool check = arguments.has("check");
    // --check records problems only, so it is refused together with any option that writes or
    // shows converted output.
    if (check && (options.inPlace || options.diff || options.dryRun || options.crlf)) {
        return usageError("--check writes nothing: it goes with none of --in-place, --diff, --dry-run and --crlf");
    }

    NmeaWork work(identifier, check, options.crlf);
    BatchOutcome outcome;
    try {
        outcome = runBatch(options, work);
    } catch (const std::exception& error) {  // standard output failed, or no memory was left
        return failure(error.what());
    }
    // The message goes to standard error. A failure to write it is ignored and does not change the
    // exit status.
    if (work.needsMessage()) {
        (void)writeAll(STDERR_FILENO, std::string(kNmeaTooShortMessage) + "\n", "standard error");
    }
    // A failed input and a checksum problem both give the failure status.
    if (outcome.anyFailed || work.problems() > 0) return kExitFailure;
    return kExitOk;
}

}  // namespace ostrelvane::cli
