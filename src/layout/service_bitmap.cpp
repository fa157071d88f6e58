/*
 * Keeps one shared drawing image that EnsureSize enlarges on demand and Trim cuts back. Both go
 * through SetSize, which applies the maximum and makes a new canvas, so earlier pixels and
 * references from Canvas() are gone afterwards.
 */
#include "layout/service_bitmap.h"

#include <algorithm>

#include "foundation/errors.h"

namespace {

constexpr int kMinMainWidth = 350;
constexpr int kMinMainHeight = 256;

}  // namespace

// Changes the limits only; an existing image keeps its size until the next SetSize.
void TServiceBitmap::SetMaxSize(int maxWidth, int maxHeight) {
    MaxWidth_ = std::max(kMinMainWidth, maxWidth);
    MaxHeight_ = std::max(kMinMainHeight, maxHeight);
}

void TServiceBitmap::SetSize(int w, int h) {
    Width_ = std::min(MaxWidth_, w);
    Height_ = std::min(MaxHeight_, h);
    if (Width_ > 0 && Height_ > 0) {
        Image_ = std::make_unique<TImageCanvas>(Width_, Height_);
    } else {
        Width_ = Height_ = 0;
        Image_.reset();
    }
}

void TServiceBitmap::EnsureSize(int w, int h) {
    // The request is capped before comparing, or one above the maximum would make a new image at
    // every call. Taking the larger of old and new keeps the other side: 800 x 100 asked for 400 x
    // 200 becomes 800 x 200.
    if (Image_ == nullptr || Width_ < std::min(MaxWidth_, w) || Height_ < std::min(MaxHeight_, h))
        SetSize(std::max(Width_, w), std::max(Height_, h));
}

TImageCanvas& TServiceBitmap::Canvas() const {
    if (Image_ == nullptr) throw EGeneralError("No service bitmap - TServiceBitmap.Canvas");
    return *Image_;
}

void TServiceBitmap::Trim(int largestPageWidth) {
    if (largestPageWidth <= 0) {
        if (Width_ != 0 || Height_ != 0) SetSize(0, 0);
        return;
    }
    // An image within the page width stops shrinking at height 1, since half of that is 0 and
    // would free it.
    if (Width_ > largestPageWidth || Height_ > 1) SetSize(largestPageWidth, Height_ / 2);
}

TServiceBitmap& ServiceBitmap() {
    static TServiceBitmap bitmap;
    return bitmap;
}
