#pragma once
// A picture as a device-independent bitmap (header, colour table, pixels), at
// the smallest depth that keeps its colours: 1 bit for up to 2 colours, 4 for
// up to 16, 8 for up to 256, else 24. Rows are stored bottom-up, padded to 32 bits.
#include <cstdint>
#include <vector>

#include "platform/decoded_picture.h"

std::vector<std::uint8_t> EncodeDib(const TDecodedPicture& picture);

// The picture's distinct opaque colours (0x00RRGGBB), sorted; empty when there
// are more than 256.
std::vector<std::uint32_t> PaletteOf(const TDecodedPicture& picture);
