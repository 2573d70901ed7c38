#pragma once
// A hook for the program's own process tests, and nothing else: when the environment variable
// OSTRELVANE_TEST_LOG names a file, the first instance appends one line to it for every later
// start that connects ("connection" and the text pane's first line) and for every path handed
// over, once handled ("opened", the path and the text pane's first line), the parts separated
// by tabs. The program never reads the file back; without the variable nothing is written.

#include <QString>

namespace ostrelvane {

void appendTestLog(const QString& line);

}  // namespace ostrelvane
