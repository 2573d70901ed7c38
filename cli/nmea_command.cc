#include <unistd.h>

#include "cli/arguments.h"
#include "cli/block_reader.h"
#include "cli/commands.h"
#include "cli/io.h"
#include "engine/nmea.h"

namespace ostrelvane::cli {
namespace {

constexpr OptionSpec kNmeaOptions[] = {{"id", 0, true}, {"help", 'h', false}};

}  // namespace

int runNmea(std::span<const std::string> args) {
    const Arguments arguments = parseArguments(args, kNmeaOptions);
    if (!arguments.error.empty()) return usageError(arguments.error);
    if (arguments.has("help")) return printUsage();
    if (arguments.positional.size() > 1) return usageError("nmea takes at most one FILE");
    const std::string identifier = arguments.value("id", std::string(kNmeaDefaultIdentifier));
    if (identifier.find_first_of("\r\n") != std::string::npos) {
        return usageError("the identifier cannot hold a line break");
    }

    Input input;
    if (Status status = input.open(arguments.positional.empty() ? "-" : arguments.positional[0]);
        !status.ok()) {
        return failure(status.message());
    }
    NmeaOutcome outcome;
    BlockReader reader(input.fd(), input.name());
    std::string_view block;
    std::string converted;
    while (reader.next(block)) {
        converted.clear();
        convertNmeaBlock(block, identifier, converted, outcome);
        if (Status status = writeAll(STDOUT_FILENO, converted, "standard output"); !status.ok()) {
            return failure(status.message());
        }
    }
    if (!reader.status().ok()) return failure(reader.status().message());
    if (outcome.needsMessage()) {
        (void)writeAll(STDERR_FILENO, std::string(kNmeaTooShortMessage) + "\n", "standard error");
    }
    return kExitOk;
}

}  // namespace ostrelvane::cli
