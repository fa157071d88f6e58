#pragma once
// Shrinking a picture while its rows arrive from a decoder, so that a large
// file never needs its full pixels in memory: every target pixel is the
// average of the source area it covers, weighted by how much of each source
// pixel lies inside it (transparent pixels weigh by their alpha).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/decoded_picture.h"

struct TPixelSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TPixelSize&, const TPixelSize&) = default;
};

// What a picture of `source` pixels is shrunk to when it is drawn `wanted`
// large: the wanted size, but never more than its own size in either direction
// (the canvas enlarges it); an empty `wanted` means its own size.
TPixelSize ShrunkSize(TPixelSize source, TPixelSize wanted);

class TRowResampler {
public:
    // `target` is at most `source` in both directions.
    TRowResampler(TPixelSize source, TPixelSize target, int sourceBitsPerPixel);
    // The next source row, top down, `source.Width` pixels (0xAARRGGBB).
    void AddRow(std::span<const std::uint32_t> row);
    // The picture once every source row was added.
    TDecodedPicture Finish();

private:
    struct TSpan {
        int First = 0;
        std::vector<float> Weights;
    };
    void AddToTargetRow(double weight);
    void EmitTargetRow();

    TPixelSize Source_;
    TPixelSize Target_;
    std::vector<TSpan> Columns_;
    std::vector<float> Shrunk_;      // the current source row across the target width, premultiplied
    std::vector<float> Sum_;         // the target row being gathered
    double SumWeight_ = 0;
    int SourceRow_ = 0;
    int TargetRow_ = 0;
    bool Translucent_ = false;
    TDecodedPicture Result_;
};

// A whole picture shrunk to `target` (at most its own size each way).
TDecodedPicture ShrinkPicture(const TDecodedPicture& picture, TPixelSize target);
