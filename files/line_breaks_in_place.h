#pragma once
// Line breaks made LF without a second copy of a big text.

#include <string>

namespace ostrelvane {

/// Every line break of bytes (CR LF, LF or CR) made a single LF, in place; the same result as
/// normalizeLineBreaks.
void normalizeLineBreaksInPlace(std::string& bytes);

}  // namespace ostrelvane
