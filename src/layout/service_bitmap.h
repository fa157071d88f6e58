#pragma once
// The one off-screen image every line is drawn into before it is copied to its
// window in one transfer, so that a line never flickers while it is built.
#include <memory>

#include "platform/image_canvas.h"

class TServiceBitmap {
public:
    // The main window's size; it is never smaller than 350 x 256.
    void SetMaxSize(int maxWidth, int maxHeight);
    int MaxWidth() const { return MaxWidth_; }
    int MaxHeight() const { return MaxHeight_; }
    int Width() const { return Width_; }
    int Height() const { return Height_; }

    // Sizes are cut at the maximum; a size of 0 on either side frees the image.
    void SetSize(int w, int h);
    // Grows the image when it is narrower than w or lower than h.
    void EnsureSize(int w, int h);
    bool HasImage() const { return Image_ != nullptr; }
    // Fails when there is no image.
    TImageCanvas& Canvas() const;
    // The periodic trim: down to the widest open page and half the height, or
    // freed when no document is open (largestPageWidth 0).
    void Trim(int largestPageWidth);

private:
    int MaxWidth_ = 4096;
    int MaxHeight_ = 4096;
    int Width_ = 0;
    int Height_ = 0;
    std::unique_ptr<TImageCanvas> Image_;
};

TServiceBitmap& ServiceBitmap();
