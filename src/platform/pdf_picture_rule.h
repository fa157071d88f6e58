#pragma once
// At what resolution a picture goes into a PDF (export and printing): a
// picture placed no finer than one and a half times the chosen resolution
// keeps its own pixels, a JPEG file going in unchanged; a finer one is written
// at the chosen resolution at its placed size.
#include <cstdint>

#include "platform/picture_resampling.h"

inline constexpr int kDefaultPdfPictureDpi = 300;
// The quality a photo that had to be made smaller is written with.
inline constexpr int kPdfJpegQuality = 90;

struct TPdfPicturePlan {
    bool Downsampled = false;
    TPixelSize Size;  // the pixels written
};

// `own` pixels placed `placedWidth` x `placedHeight` units large, `unitsPerInch`
// units an inch; a `dpi` of 0 keeps every picture as it is.
TPdfPicturePlan PlanPdfPicture(TPixelSize own, double placedWidth, double placedHeight, double unitsPerInch, int dpi);
