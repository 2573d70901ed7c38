#include <unistd.h>

#include <vector>

#include "cli/arguments.h"
#include "cli/block_reader.h"
#include "cli/commands.h"
#include "cli/io.h"
#include "engine/wash.h"
#include "files/file_io.h"
#include "files/text_format.h"

namespace ostrelvane::cli {
namespace {

constexpr OptionSpec kWashOptions[] = {{"report", 0, false}, {"help", 'h', false}};

Status loadScript(const std::string& path, WashScript& script) {
    std::string bytes;
    if (Status status = readWholeFile(path, bytes); !status.ok()) return status;
    script = WashScript::fromLines(linesFromBytes(bytes));
    return Status::success();
}

void printReport(const WashReport& report) {
    std::string text;
    for (const std::string& line : washReportLines(report)) text.append(line).push_back('\n');
    (void)writeAll(STDERR_FILENO, text, "standard error");
}

}  // namespace

int runWash(std::span<const std::string> args) {
    const Arguments arguments = parseArguments(args, kWashOptions);
    if (!arguments.error.empty()) return usageError(arguments.error);
    if (arguments.has("help")) return printUsage();
    if (arguments.positional.empty()) return usageError("wash needs a SCRIPT");
    if (arguments.positional.size() > 2) return usageError("wash takes one SCRIPT and at most one FILE");

    WashScript script;
    if (Status status = loadScript(arguments.positional[0], script); !status.ok()) {
        return failure(status.message());
    }
    Input input;
    if (Status status = input.open(arguments.positional.size() > 1 ? arguments.positional[1] : "-");
        !status.ok()) {
        return failure(status.message());
    }

    const bool wantReport = arguments.has("report");
    BlockWasher washer(script);
    std::vector<std::uint64_t> counts(script.pairs().size(), 0);
    std::uint64_t initialLength = 0;
    BlockReader reader(input.fd(), input.name());
    std::string_view block;
    std::string washed;
    while (reader.next(block)) {
        if (wantReport) initialLength += countLineBytes(block);
        washed.clear();
        washer.wash(block, washed, counts);
        if (Status status = writeAll(STDOUT_FILENO, washed, "standard output"); !status.ok()) {
            return failure(status.message());
        }
    }
    if (!reader.status().ok()) return failure(reader.status().message());
    if (wantReport) printReport(makeWashReport(script, counts, initialLength));
    return kExitOk;
}

}  // namespace ostrelvane::cli
