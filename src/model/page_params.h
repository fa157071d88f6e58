#pragma once
// Page size and margins of a document, with the values derived from them for
// layout and for the screen; copied as a whole.
#include <cstdint>

struct TPageParams {
    std::int32_t PageWidth = 12240;   // twips
    std::int32_t PageHeight = 15840;  // twips
    std::uint8_t Landscape = 0;
    std::int32_t TextHeight = 0;      // layout pixels, derived
    std::int32_t LeftMargin = 1800;   // twips
    std::int32_t RightMargin = 1800;
    std::int32_t TopMargin = 1440;
    std::int32_t BottomMargin = 1440;
    // Derived, in layout pixels.
    std::int32_t PageWidthPx = 0, PageHeightPx = 0;
    std::int32_t LeftMarginPx = 0, RightMarginPx = 0, TopMarginPx = 0, BottomMarginPx = 0;
    // Derived, in zoomed screen pixels.
    std::int32_t ScreenPageWidth = 0, ScreenPageHeight = 0, ScreenPageHeightPlus = 0;
    std::int32_t ScreenLeftMargin = 0, ScreenRightMargin = 0;
    std::int32_t ScreenTopMargin = 0, ScreenBottomMargin = 0;
    std::int32_t TextWidth = 0;       // twips, derived

    bool operator==(const TPageParams&) const = default;
};

inline constexpr std::int32_t kMinPageSize = 1440;
inline constexpr std::int32_t kMaxPageSize = 31680;

// Clamps the page to 1 to 22 inches and each margin to 0..40% of its page side.
// Page parameters are never rejected, only clamped.
void ValidatePageParams(TPageParams& p);
