#pragma once
// Writing pixels as a JPEG file (PDF pictures that came as photos and are
// written at a lower resolution).
#include <cstdint>
#include <vector>

#include "platform/decoded_picture.h"

// Opaque colour; alpha is ignored. `quality` is libjpeg's, 1 to 100.
std::vector<std::uint8_t> EncodeJpeg(const TDecodedPicture& picture, int quality);
