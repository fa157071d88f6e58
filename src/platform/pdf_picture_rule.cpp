#include "platform/pdf_picture_rule.h"

#include <algorithm>
#include <cmath>

namespace {

// The picture's pixels along one side are finer than `limit` dots an inch.
bool Finer(int pixels, double placed, double unitsPerInch, double limit) {
    // Compared as products, so that 450 pixels on exactly an inch is 450 dpi.
    return double(pixels) * unitsPerInch > limit * placed * (1 + 1e-9);
}

int PixelsAt(int own, double placed, double unitsPerInch, int dpi) {
    return std::clamp(int(std::lround(placed / unitsPerInch * dpi)), 1, own);
}

}  // namespace

TPdfPicturePlan PlanPdfPicture(TPixelSize own, double placedWidth, double placedHeight, double unitsPerInch, int dpi) {
    if (dpi <= 0 || placedWidth <= 0 || placedHeight <= 0 || unitsPerInch <= 0) return {false, own};
    const double limit = 1.5 * dpi;
    if (!Finer(own.Width, placedWidth, unitsPerInch, limit) && !Finer(own.Height, placedHeight, unitsPerInch, limit))
        return {false, own};
    return {true,
            {PixelsAt(own.Width, placedWidth, unitsPerInch, dpi), PixelsAt(own.Height, placedHeight, unitsPerInch, dpi)}};
}
