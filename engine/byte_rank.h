#pragma once
// How common each byte value is in typical text and source code: 0 for the rarest, 255 for the
// most common (the blank). Searches anchor on a needle's rarest bytes so that fewer places
// need a full comparison.

#include <array>
#include <cstdint>

namespace ostrelvane {

extern const std::array<std::uint8_t, 256> kByteRank;

}  // namespace ostrelvane
