/*
 * Builds the 256-entry tables that translate single-byte codings and weigh their bytes.
 */
#include "codings/coding.h"

#include <algorithm>

TByteTable TCoding::IdentityTable() {
    TByteTable table{};
    for (std::size_t b = 0; b < table.size(); ++b) table[b] = static_cast<std::uint8_t>(b);
    return table;
}

std::size_t CoveredByTableString(std::size_t length) { return std::min<std::size_t>(length, 223); }

void FillTransformationTable(TByteTable& table, std::string_view images) {
    std::size_t covered = CoveredByTableString(images.size());
    // The string is aligned to the end of the table: 3 characters set bytes 253 to 255, and the
    // full 223 set bytes 33 to 255.
    std::size_t first = 256 - covered;
    for (std::size_t i = 0; i < covered; ++i) {
        auto image = static_cast<std::uint8_t>(images[i]);
        if (image >= 32) table[first + i] = image;
    }
}

// `covered` must not exceed 256, or the start index wraps around. When two bytes share an ANSI
// image the higher one wins; entries that no byte maps to keep their old value.
void InvertTransformationTable(TByteTable& fromAnsi, const TByteTable& toAnsi, std::size_t covered) {
    for (std::size_t b = 256 - covered; b < 256; ++b)
        if (toAnsi[b] >= 32) fromAnsi[toAnsi[b]] = static_cast<std::uint8_t>(b);
}

TByteTable WeightsFromProbabilitySequence(std::string_view sequence) {
    TByteTable weights{};
    std::array<bool, 256> seen{};
    const std::size_t length = sequence.size();
    for (std::size_t i = 0; i < length; ++i) {
        auto b = static_cast<std::uint8_t>(sequence[i]);
        // A repeated character keeps its first, higher weight but still counts in the length:
        // "aba" gives a 3 and b 2.
        if (seen[b]) continue;
        seen[b] = true;
        weights[b] = static_cast<std::uint8_t>(std::min<std::size_t>(length - i, 255));
    }
    return weights;
}
