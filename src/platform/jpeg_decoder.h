#pragma once
// JPEG pictures, decoded once into pixels.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

// A file that ends before its last scan is refused rather than shown half grey.
TDecodedPicture DecodeJpeg(std::span<const std::uint8_t> data);
