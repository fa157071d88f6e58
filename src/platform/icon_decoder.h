#pragma once
// Icons, cursors and animated cursors, decoded as pictures.
#include <cstdint>
#include <span>

#include "platform/decoded_picture.h"

// ICO and CUR files hold several images; the largest is taken (the deepest among
// those of one size). Images may be DIBs with an AND mask, which makes their
// masked pixels transparent, or PNG streams.
TDecodedPicture DecodeIcon(std::span<const std::uint8_t> data);

// An ANI file: the first frame of its animation.
TDecodedPicture DecodeAnimatedCursor(std::span<const std::uint8_t> data);
