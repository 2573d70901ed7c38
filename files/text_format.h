#pragma once
// The format of text and script files: bytes with no header; CR LF, LF and CR each end a line
// when a file is read; CR LF between lines when a pane is written.

#include <string>
#include <string_view>

#include "engine/line_list.h"

namespace ostrelvane {

/// Every line break (CR LF, LF or CR) made a single LF.
std::string normalizeLineBreaks(std::string_view bytes);

/// The lines of a file: CR LF, LF and CR each end a line; an empty last line is not a line.
LineList linesFromBytes(std::string_view bytes);

/// Every LF made CR LF: the bytes a pane holding text is saved as.
std::string crlfFromLf(std::string_view text);

/// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

}  // namespace ostrelvane
