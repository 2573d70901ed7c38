/*
 * Rewrites every line end in a block as CR LF, and a final line without an end stays bare.
 */
#include "cli/crlf.h"

#include "engine/line_walker.h"

namespace ostrelvane::cli {

void appendWithCrlf(std::string_view block, std::string& out) {
    // The reservation allows one extra byte per 16 for added CRs.
    out.reserve(out.size() + block.size() + block.size() / 16);
    forEachLine(block, [&](std::string_view line, std::string_view end) {
        out.append(line);
        if (!end.empty()) out.append("\r\n");
    });
}

}  // namespace ostrelvane::cli
