/*
 * Runs the lint command on exactly one script file. It reads the file whole, lints its lines, and
 * prints each warning to standard output as "path:line: warning: message".
 */
#include <unistd.h>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/io.h"
#include "cli/script_lint.h"
#include "files/file_io.h"
#include "files/text_format.h"

namespace ostrelvane::cli {
namespace {

constexpr OptionSpec kLintOptions[] = {{"help", 'h', false}};

}  // namespace

int runLint(std::span<const std::string> args) {
    const Arguments arguments = parseArguments(args, kLintOptions);
    if (!arguments.error.empty()) return usageError(arguments.error);
    if (arguments.has("help")) return printUsage();
    if (arguments.positional.size() != 1) return usageError("lint takes one SCRIPT");
    const std::string& path = arguments.positional[0];
    std::string bytes;
    // A read failure ends the command before anything is written.
    if (Status status = readWholeFile(path, bytes); !status.ok()) return failure(status.message());

    std::string text;
    const std::vector<LintWarning> warnings = lintScript(linesFromBytes(bytes));
    for (const LintWarning& warning : warnings) {
        text.append(path).append(":").append(std::to_string(warning.line)).append(": warning: ");
        text.append(warning.message).append("\n");
    }
    // All warnings are gathered into one string first, so they are written with a single writeAll.
    if (Status status = writeAll(STDOUT_FILENO, text, "standard output"); !status.ok()) {
        return failure(status.message());
    }
    // Any warning makes the exit status 1, so a script can test whether the lint was clean.
    return warnings.empty() ? kExitOk : kExitFailure;
}

}  // namespace ostrelvane::cli
