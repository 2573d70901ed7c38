/*
 * Holds the command-line help text and three ways a command ends with a message: printing the
 * help, reporting a usage error with the help appended, and reporting a failure. Each writes
 * through writeAll and returns the exit status that the command passes on, so a command can end
 * with a single `return usageError(...)`. Write results on standard error are discarded, so the
 * status depends only on the kind of error.
 */
#include <unistd.h>

#include "cli/commands.h"
#include "cli/io.h"

namespace ostrelvane::cli {

// The whole help as one raw string. It is shown both for --help and after every usage error, so
// the options it lists must stay in step with the option specs the commands parse.
std::string usage() {
    return R"(Usage: ostrelvane-cli wash [--report] SCRIPT [FILE]
       ostrelvane-cli wash [OPTIONS] SCRIPT [FILE...]
       ostrelvane-cli nmea [--id IDENTIFIER] [FILE]
       ostrelvane-cli nmea [--id IDENTIFIER] [--check] [OPTIONS] [FILE...]
       ostrelvane-cli lint SCRIPT
       ostrelvane-cli --help | --version

wash   Applies the pairs of SCRIPT to every line of each FILE (standard input without FILE or
       with "-") and writes the result to standard output. SCRIPT holds pairs of lines: a
       search line, then its replace line; an odd last line deletes its search item.
         --report           write the report (replacements per pair, text lengths) of each
                            file, and with several files the total per pair; to standard
                            error, or to standard output with --in-place
         --report-format F  the report as text (the default), tsv or json
         --must-match       exit with 3 when no pair matched in any file
nmea   Turns every line into IDENTIFIER + body + "*" + the XOR checksum of the body as two
       hexadecimal digits.
         --id IDENTIFIER    the identifier, "$" unless given; --id "" for none
         --check            change nothing; list each line whose checksum is missing or
                            wrong as FILE:LINE: found ..., expected ...; lowercase digits
                            count as right
lint   Warns about an empty search item, a repeated search item, an odd last line, a search
       item that occurs in an earlier replace item (chained replacements) and a pair that an
       earlier pair makes unreachable, as SCRIPT:LINE: warning: ...

Options of wash and nmea:
  -i, --in-place       replace each FILE with its result (through a temporary file and a
                       rename; permissions kept; a link's target replaced); a file in which
                       nothing changes is not written
  -r, --recursive      wash the files in folders, skipping hidden entries, symbolic links
                       found in folders and files with a zero byte in their first 8 KiB
      --binary         do not skip files that look binary
      --include GLOB   with -r, only files whose name matches GLOB (repeatable)
      --exclude GLOB   with -r, skip files and folders whose name matches GLOB (repeatable)
      --dry-run        write nothing; name each file that would change
      --diff           write nothing; print a unified diff of each file that would change
      --crlf           end every line with CR LF instead of keeping its own line end
  -j, --jobs N         wash blocks on N threads (default: one per processor, used when
                       the work is slow enough for threads to pay)

Every line keeps its own line end (LF, CR LF or CR) unless --crlf; bytes pass through
undecoded. Input is read in blocks of whole lines, so files of any size take little memory.
Exit status: 0 on success; 1 when a file cannot be read or written (the other files are
still done, the failing one is left untouched), when nmea --check finds a wrong checksum or
when lint warns; 2 for a usage error; 3 for wash --must-match when nothing matched.
)";
}

// The help goes to standard output. The status is kExitOk unless that write fails, and
// kExitFailure then.
int printUsage() {
    return writeAll(STDOUT_FILENO, usage(), "standard output").ok() ? kExitOk : kExitFailure;
}

// The program name and the message come first, followed by the whole help, all in one write. Its
// result is discarded, and the status is always kExitUsage (2).
int usageError(const std::string& message) {
    (void)writeAll(STDERR_FILENO, "ostrelvane-cli: " + message + "\n" + usage(), "standard error");
    return kExitUsage;
}

// Works like usageError but without the help. It returns kExitFailure (1), which runWash uses for
// an unreadable script and for caught exceptions.
int failure(const std::string& message) {
    (void)writeAll(STDERR_FILENO, "ostrelvane-cli: " + message + "\n", "standard error");
    return kExitFailure;
}

}  // namespace ostrelvane::cli
