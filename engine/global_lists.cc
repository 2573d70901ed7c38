#include "engine/global_lists.h"

namespace ostrelvane {

// Defined in this order in one unit, so OriginalText is constructed first.
LineList OriginalText;
LineList WashedText;

}  // namespace ostrelvane
