#pragma once
// The sizes an embedded object is shown at: its twips scaled by its percentages,
// in twips or converted to a document's pixels.
#include <cstdint>
#include <string>

class TDocObject;
class TDocument;

struct TObjectExtent {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// twips * percent / 100 with a 64-bit product, rounded, clamped to 32 bits.
std::int32_t ScaledObjectTwips(std::int32_t twips, std::int32_t percent);
TObjectExtent ObjectScaledTwips(const TDocObject& object);
TObjectExtent ObjectLayoutSize(const TDocObject& object, const TDocument& doc);
TObjectExtent ObjectScreenSize(const TDocObject& object, const TDocument& doc);

// The one scale, in percent, that fits a picture of width x height twips into
// an area of areaWidth x areaHeight twips without ever enlarging it: the
// smaller of the two ratios, each rounded and capped at 100, and at least 1.
// A side of 0 or less constrains nothing.
std::int32_t FitObjectScale(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t width,
                            std::int32_t height);

// "Scaling: X% on width, Y% on height".
std::string ObjectScalingText(const TDocObject& object);
// The label a placeholder shows: "Picture" or "OLE Object".
std::string ObjectPlaceholderLabel(const TDocObject& object);
