/*
 * Collects glyph pairs from the subtables into a map keyed by left and right glyph, then copies
 * out those with a nonzero total. Every read is preceded by a bounds check in ParseKernTable,
 * since U16 makes none.
 */
#include "platform/kern_table.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

std::uint16_t U16(std::span<const std::uint8_t> data, std::size_t at) {
    return static_cast<std::uint16_t>(data[at] << 8 | data[at + 1]);
}

constexpr std::uint16_t kHorizontal = 1, kMinimum = 2, kCrossStream = 4, kOverride = 8;

}  // namespace

std::vector<TGlyphKerning> ParseKernTable(std::span<const std::uint8_t> table) {
    std::map<std::pair<std::uint16_t, std::uint16_t>, int> pairs;
    if (table.size() < 4 || U16(table, 0) != 0) return {};
    const std::uint16_t subtables = U16(table, 2);
    std::size_t at = 4;
    for (std::uint16_t s = 0; s < subtables && at + 6 <= table.size(); ++s) {
        const std::uint16_t length = U16(table, at + 2);
        const std::uint16_t coverage = U16(table, at + 4);
        // Some fonts put more than 64K of pairs in a lone subtable, so its
        // 16-bit length cannot be trusted.
        const std::size_t end =
            subtables == 1 ? table.size() : std::min(table.size(), at + std::max<std::size_t>(length, 6));
        // The high byte of the coverage is the format, so 0x0001 and 0x0009 pass, while 0x0005
        // (cross-stream) and 0x0100 do not.
        const bool usable = (coverage >> 8) == 0 && (coverage & kHorizontal) && !(coverage & (kMinimum | kCrossStream));
        if (usable && at + 14 <= end) {
            const std::uint16_t count = U16(table, at + 6);
            std::size_t pair = at + 14;
            for (std::uint16_t i = 0; i < count && pair + 6 <= end; ++i, pair += 6) {
                const auto key = std::make_pair(U16(table, pair), U16(table, pair + 2));
                const int value = static_cast<std::int16_t>(U16(table, pair + 4));
                // A pair not met before counts as 0. With -40 stored, a further -10 gives -50, or
                // just -10 if its subtable has the override bit.
                pairs[key] = (coverage & kOverride) ? value : pairs[key] + value;
            }
        }
        // Moves on by at least 6 bytes, because a shorter stated length counts as 6; a lone
        // subtable ends the loop here.
        at = end;
    }
    std::vector<TGlyphKerning> result;
    result.reserve(pairs.size());
    for (const auto& [key, amount] : pairs)
        if (amount != 0) result.push_back({key.first, key.second, amount});
    return result;
}
