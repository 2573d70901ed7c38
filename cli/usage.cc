#include <unistd.h>

#include "cli/commands.h"
#include "cli/io.h"

namespace ostrelvane::cli {

std::string usage() {
    return R"(Usage: ostrelvane-cli wash [--report] SCRIPT [FILE]
       ostrelvane-cli nmea [--id IDENTIFIER] [FILE]
       ostrelvane-cli --help | --version

wash   Applies the pairs of SCRIPT to every line of FILE (standard input without FILE or
       with "-") and writes the result to standard output. SCRIPT holds pairs of lines: a
       search line, then its replace line; an odd last line deletes its search item.
         --report           write the report (replacements per pair, text lengths) to
                            standard error
nmea   Turns every line into IDENTIFIER + body + "*" + the XOR checksum of the body as two
       hexadecimal digits.
         --id IDENTIFIER    the identifier, "$" unless given; --id "" for none

Every line keeps its own line end (LF, CR LF or CR); bytes pass through undecoded.
Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a usage error.
)";
}

int printUsage() {
    return writeAll(STDOUT_FILENO, usage(), "standard output").ok() ? kExitOk : kExitFailure;
}

int usageError(const std::string& message) {
    (void)writeAll(STDERR_FILENO, "ostrelvane-cli: " + message + "\n" + usage(), "standard error");
    return kExitUsage;
}

int failure(const std::string& message) {
    (void)writeAll(STDERR_FILENO, "ostrelvane-cli: " + message + "\n", "standard error");
    return kExitFailure;
}

}  // namespace ostrelvane::cli
