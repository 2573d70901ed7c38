#pragma once
// The text as it was when the last wash or checksum run began, and the text that run produced.
// Both live for the whole process; only the engines fill them and only the view commands read them.

#include "engine/line_list.h"

namespace ostrelvane {

extern LineList OriginalText;
extern LineList WashedText;

}  // namespace ostrelvane
