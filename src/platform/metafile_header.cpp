/*
 * Finds a metafile's frame size in twips from its header, without playing any records. The format
 * is sniffed first, then the matching reader passes the frame's extents and its units per inch to
 * MakeFrame, which gives nothing for a size or unit that is not positive.
 */
#include "platform/metafile_header.h"

#include <algorithm>
#include <limits>

#include "platform/byte_reader.h"
#include "platform/picture_format.h"

namespace {

constexpr std::int64_t kTwipsPerInch = 1440;
constexpr std::int64_t kHundredthsMmPerInch = 2540;

// extent * 1440 / unitsPerInch, rounded, in 32 bits.
std::int32_t ToTwips(std::int64_t extent, std::int64_t unitsPerInch) {
    // Adding half the divisor rounds to nearest, which relies on MakeFrame letting only positive
    // values through: 100 at 2540 per inch is 145270 / 2540 = 57.
    const std::int64_t twips = (extent * kTwipsPerInch + unitsPerInch / 2) / unitsPerInch;
    return std::int32_t(std::min<std::int64_t>(twips, std::numeric_limits<std::int32_t>::max()));
}

std::optional<TMetafileFrame> MakeFrame(std::int64_t width, std::int64_t height, std::int64_t unitsPerInch) {
    if (width <= 0 || height <= 0 || unitsPerInch <= 0) return std::nullopt;
    return TMetafileFrame{ToTwips(width, unitsPerInch), ToTwips(height, unitsPerInch)};
}

std::optional<TMetafileFrame> PlaceableFrame(std::span<const std::uint8_t> data) {
    if (data.size() < 22 || PeekDWord(data, 0) != 0x9AC6CDD7u) return std::nullopt;
    // Coordinates are signed and widened before subtraction, so a left edge of -100 and a right
    // edge of 500 give 600.
    const auto coordinate = [&](std::size_t at) { return std::int64_t(std::int16_t(PeekWord(data, at))); };
    return MakeFrame(coordinate(10) - coordinate(6), coordinate(12) - coordinate(8), PeekWord(data, 14));
}

std::optional<TMetafileFrame> EnhancedFrame(std::span<const std::uint8_t> data) {
    // Two 32-bit edges can differ by more than 32 bits hold, so they are subtracted in 64.
    const auto coordinate = [&](std::size_t at) { return std::int64_t(std::int32_t(PeekDWord(data, at))); };
    return MakeFrame(coordinate(32) - coordinate(24), coordinate(36) - coordinate(28), kHundredthsMmPerInch);
}

}  // namespace

std::optional<TMetafileFrame> ReadMetafileFrame(std::span<const std::uint8_t> data) {
    switch (SniffPictureFormat(data)) {
    case TPictureFormat::WinMetafile: return PlaceableFrame(data);
    case TPictureFormat::EnhMetafile: return EnhancedFrame(data);
    default: return std::nullopt;
    }
}
