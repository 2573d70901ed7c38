#pragma once
// The command line's commands. Each takes the arguments after its name and returns the
// process's exit status.

#include <span>
#include <string>

namespace ostrelvane::cli {

int runWash(std::span<const std::string> args);
int runNmea(std::span<const std::string> args);
int runLint(std::span<const std::string> args);

/// The usage text, ending in a line feed.
std::string usage();
/// Prints the usage on standard output; returns the success status.
int printUsage();
/// Prints a usage error (message and usage on standard error) and returns the usage status.
int usageError(const std::string& message);
/// Prints a failure on standard error and returns the failure status.
int failure(const std::string& message);

}  // namespace ostrelvane::cli
