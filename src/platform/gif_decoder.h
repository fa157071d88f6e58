#pragma once
// GIF pictures: the first frame, on the file's logical screen.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

// Pixels the frame does not cover, and those of its transparent colour, are
// fully transparent.
TDecodedPicture DecodeGif(std::span<const std::uint8_t> data);
