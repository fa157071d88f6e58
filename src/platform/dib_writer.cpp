/*
 * Writes a picture as a packed DIB: a 40-byte header, the colour table, then the rows. EncodeDib
 * collects the distinct colours first, because their number decides the depth, and the depth
 * decides the header and the row layout. The palette must stay sorted, since PutRow finds each
 * pixel's index in it by binary search. Alpha is dropped throughout.
 */
#include "platform/dib_writer.h"

#include <algorithm>

namespace {
std::uint32_t Rgb(std::uint32_t pixel) { return pixel & 0x00FFFFFFu; }

int DepthFor(std::size_t colours) {
    // PaletteOf returns no colours when there are too many for a table, so 0 selects full colour.
    if (colours == 0) return 24;
    if (colours <= 2) return 1;
    if (colours <= 16) return 4;
    return 8;
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutHeader(std::vector<std::uint8_t>& out, const TDecodedPicture& picture, int depth, std::size_t colours) {
    std::uint64_t stride = ((std::uint64_t(picture.Width) * std::uint64_t(depth) + 31) / 32) * 4;
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(picture.Width), 4);
    PutLe(out, static_cast<std::uint32_t>(picture.Height), 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(depth), 2);
    // Zero stands for uncompressed pixels; the positive height above marks the rows as bottom-up.
    PutLe(out, 0, 4);
    PutLe(out, static_cast<std::uint32_t>(stride * std::uint64_t(picture.Height)), 4);
    PutLe(out, 3780, 4);  // 96 dots per inch
    PutLe(out, 3780, 4);
    PutLe(out, static_cast<std::uint32_t>(colours), 4);
    PutLe(out, 0, 4);
}

void PutRow(std::vector<std::uint8_t>& out, const TDecodedPicture& picture, int y, int depth,
            const std::vector<std::uint32_t>& palette) {
    std::size_t start = out.size();
    if (depth == 24) {
        for (int x = 0; x < picture.Width; ++x) {
            std::uint32_t p = picture.Pixel(x, y);
            out.insert(out.end(), {BlueOf(p), GreenOf(p), RedOf(p)});
        }
    } else {
        std::uint32_t bits = 0;
        int filled = 0;
        for (int x = 0; x < picture.Width; ++x) {
            // The palette was built from these same pixels, so the search lands on an exact match.
            auto index = std::lower_bound(palette.begin(), palette.end(), Rgb(picture.Pixel(x, y))) - palette.begin();
            bits = (bits << depth) | static_cast<std::uint32_t>(index);
            filled += depth;
            if (filled == 8) {
                out.push_back(static_cast<std::uint8_t>(bits));
                bits = 0;
                filled = 0;
            }
        }
        // Moves the last pixels to the top of their byte, where readers expect the leftmost ones.
        // Three pixels at 1 bit fill 3 bits and shift by 5.
        if (filled > 0) out.push_back(static_cast<std::uint8_t>(bits << (8 - filled)));
    }
    while ((out.size() - start) % 4) out.push_back(0);
}
}  // namespace

std::vector<std::uint32_t> PaletteOf(const TDecodedPicture& picture) {
    std::vector<std::uint32_t> colours;
    for (std::uint32_t p : picture.Pixels) {
        auto at = std::lower_bound(colours.begin(), colours.end(), Rgb(p));
        if (at != colours.end() && *at == Rgb(p)) continue;
        // Reached only with a 257th colour, so exactly 256 still get a table.
        if (colours.size() == 256) return {};
        colours.insert(at, Rgb(p));
    }
    return colours;
}

std::vector<std::uint8_t> EncodeDib(const TDecodedPicture& picture) {
    std::vector<std::uint32_t> palette = PaletteOf(picture);
    int depth = DepthFor(palette.size());
    std::vector<std::uint8_t> out;
    PutHeader(out, picture, depth, depth == 24 ? 0 : palette.size());
    // The low byte goes first, so 0x00RRGGBB is stored as blue, green, red, zero, the order of a
    // DIB table entry.
    for (std::uint32_t colour : palette) PutLe(out, colour, 4);
    for (int y = picture.Height - 1; y >= 0; --y) PutRow(out, picture, y, depth, palette);
    return out;
}
