#pragma once
// The three 12 x 10 pictures shown left of a paragraph that keeps with the
// next, keeps intact or breaks the page before it, stacked in one 12 x 30
// strip. They are stored inverted (ink white on black) because they are
// combined with the line by XOR: ink turns the page background dark.
#include "platform/decoded_picture.h"

inline constexpr int kMarginPictureWidth = 12;
inline constexpr int kMarginPictureHeight = 10;
enum TMarginPicture : int { mpKeepWithNext = 0, mpKeepIntact = 1, mpPageBreakBefore = 2 };

const TDecodedPicture& MarginPictures();
