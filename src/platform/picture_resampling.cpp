/*
 * Shrinks pictures by area averaging, one source row at a time, so the whole source need not be in
 * memory. The constructor works out which source columns feed each target column; AddRow shrinks a
 * row sideways and adds it to the target row being collected, which EmitTargetRow writes out once
 * it is covered. Rows must come in order, and Finish is called once after the last. Colours are
 * summed multiplied by their alpha and divided by it again at the end.
 */
#include "platform/picture_resampling.h"

#include <algorithm>
#include <cmath>

#include "foundation/errors.h"

// The sides are capped separately, so proportions may change: 800 x 600 wanted at 400 x 900 gives
// 400 x 600.
TPixelSize ShrunkSize(TPixelSize source, TPixelSize wanted) {
    if (wanted.Width <= 0 || wanted.Height <= 0) return source;
    return {std::min(source.Width, wanted.Width), std::min(source.Height, wanted.Height)};
}

TRowResampler::TRowResampler(TPixelSize source, TPixelSize target, int sourceBitsPerPixel)
    : Source_(source), Target_(target) {
    // Enlarging is refused because AddRow relies on a source row being no taller than a target
    // row, and so touching two of them at most.
    if (target.Width <= 0 || target.Height <= 0 || target.Width > source.Width || target.Height > source.Height)
        throw EGeneralError("The picture cannot be shrunk from " + std::to_string(source.Width) + " x " +
                            std::to_string(source.Height) + " to " + std::to_string(target.Width) + " x " +
                            std::to_string(target.Height) + " - TRowResampler");
    // Each target column covers `scale` source columns; the pixels at its two
    // ends count with the part of them that lies inside.
    const double scale = double(source.Width) / target.Width;
    Columns_.resize(std::size_t(target.Width));
    for (int x = 0; x < target.Width; ++x) {
        // From 5 columns to 2 the scale is 2.5: column 0 takes source columns 0 to 2 with weights
        // 0.4, 0.4 and 0.2, column 1 takes 2 to 4 with 0.2, 0.4 and 0.4. Each set adds up to 1.
        const double from = x * scale, to = std::min((x + 1) * scale, double(source.Width));
        TSpan& span = Columns_[std::size_t(x)];
        span.First = int(from);
        for (int i = span.First; i < source.Width && i < to; ++i) {
            const double overlap = std::min(to, i + 1.0) - std::max(from, double(i));
            span.Weights.push_back(float(overlap / scale));
        }
    }
    Shrunk_.resize(std::size_t(target.Width) * 4);
    Sum_.assign(std::size_t(target.Width) * 4, 0.0f);
    Result_ = MakePicture(target.Width, target.Height, sourceBitsPerPixel, "Picture");
}

void TRowResampler::AddRow(std::span<const std::uint32_t> row) {
    // Surplus rows and rows that are too short are dropped without advancing SourceRow_.
    if (SourceRow_ >= Source_.Height || row.size() < std::size_t(Source_.Width)) return;
    for (std::size_t x = 0; x < Columns_.size(); ++x) {
        const TSpan& span = Columns_[x];
        float a = 0, r = 0, g = 0, b = 0;
        for (std::size_t i = 0; i < span.Weights.size(); ++i) {
            const std::uint32_t p = row[std::size_t(span.First) + i];
            const float alpha = float(AlphaOf(p));
            // Weighting by alpha keeps the hidden colour of clear pixels from tinting their
            // neighbours.
            const float w = span.Weights[i] * alpha;
            a += w;
            r += w * float(RedOf(p));
            g += w * float(GreenOf(p));
            b += w * float(BlueOf(p));
            Translucent_ = Translucent_ || AlphaOf(p) != 255;
        }
        float* out = &Shrunk_[x * 4];
        out[0] = r;
        out[1] = g;
        out[2] = b;
        out[3] = a;
    }
    // This source row covers [from, to) of the target rows, at most two of them.
    const double scale = double(Target_.Height) / Source_.Height;
    const double from = SourceRow_ * scale, to = (SourceRow_ + 1) * scale;
    ++SourceRow_;
    // The end of the target row being collected. From 5 rows to 2, source row 2 covers 0.8 to 1.2:
    // 0.2 completes target row 0 and the other 0.2 opens row 1. The 1e-9 margins keep rounding
    // errors from being taken for a real remainder.
    const double boundary = TargetRow_ + 1.0;
    if (to < boundary - 1e-9) {
        AddToTargetRow(to - from);
        return;
    }
    AddToTargetRow(boundary - from);
    // Emitting clears the sums, so it has to come between the two parts of a split row.
    EmitTargetRow();
    if (to > boundary + 1e-9) AddToTargetRow(to - boundary);
}

void TRowResampler::AddToTargetRow(double weight) {
    const float w = float(weight);
    for (std::size_t i = 0; i < Sum_.size(); ++i) Sum_[i] += w * Shrunk_[i];
    SumWeight_ += weight;
}

void TRowResampler::EmitTargetRow() {
    // Guards the result against a row past its end.
    if (TargetRow_ >= Target_.Height) return;
    const float rowWeight = SumWeight_ > 0 ? float(SumWeight_) : 1.0f;
    for (int x = 0; x < Target_.Width; ++x) {
        const float* sum = &Sum_[std::size_t(x) * 4];
        const float a = sum[3] / rowWeight;
        std::uint32_t pixel = 0;
        if (a > 0) {
            // Colour sums carry the alpha, so they are divided by the alpha sum, not the row
            // weight. An opaque red and a clear pixel in equal parts give full red at alpha 128,
            // not dark red. Where the alpha sum is 0 the pixel stays 0, which avoids dividing by
            // zero.
            auto channel = [&](float c) { return std::uint32_t(std::clamp(std::lround(c / sum[3]), 0l, 255l)); };
            pixel = MakeArgb(std::uint32_t(std::clamp(std::lround(a), 0l, 255l)), channel(sum[0]), channel(sum[1]),
                             channel(sum[2]));
        }
        Result_.Pixel(x, TargetRow_) = pixel;
    }
    std::fill(Sum_.begin(), Sum_.end(), 0.0f);
    SumWeight_ = 0;
    ++TargetRow_;
}

TDecodedPicture TRowResampler::Finish() {
    // Rounding may leave the last row a hair short of complete.
    if (SumWeight_ > 0) EmitTargetRow();
    // One source pixel below full alpha is enough to set this, even if rounding leaves the result
    // opaque.
    Result_.HasAlpha = Translucent_;
    return std::move(Result_);
}

TDecodedPicture ShrinkPicture(const TDecodedPicture& picture, TPixelSize target) {
    TRowResampler resampler({picture.Width, picture.Height}, target, picture.SourceBitsPerPixel);
    for (int y = 0; y < picture.Height; ++y)
        resampler.AddRow({&picture.Pixels[std::size_t(y) * std::size_t(picture.Width)], std::size_t(picture.Width)});
    TDecodedPicture shrunk = resampler.Finish();
    // A picture marked as having no alpha stays so, whatever the alpha bytes of its pixels hold.
    shrunk.HasAlpha = shrunk.HasAlpha && picture.HasAlpha;
    return shrunk;
}
