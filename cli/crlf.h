#pragma once
// --crlf: every line end (LF, CR LF or CR) written as CR LF, the window's file format. A last
// line without an end stays without one.

#include <string>
#include <string_view>

namespace ostrelvane::cli {

void appendWithCrlf(std::string_view block, std::string& out);

}  // namespace ostrelvane::cli
