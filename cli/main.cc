// ostrelvane-cli: the wash and the NMEA checksum for batch work.
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/io.h"

int main(int argc, char* argv[]) {
    using namespace ostrelvane::cli;
    // A closed pipe shows up as a write error instead of killing the process silently.
    ::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.empty()) return usageError("no command given");
    const std::string& command = args[0];
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h") {
        return printUsage();
    }
    if (command == "--version") {
        return writeAll(STDOUT_FILENO, "0.6.0\n", "standard output").ok() ? kExitOk : kExitFailure;
    }
    if (command == "wash") return runWash(rest);
    if (command == "nmea") return runNmea(rest);
    if (command == "lint") return runLint(rest);
    return usageError("unknown command '" + command + "'");
}
