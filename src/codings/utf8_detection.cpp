#include "codings/utf8_detection.h"

namespace {
// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
std::size_t SequenceLength(std::uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The allowed range of the byte after the lead, which rules out overlong forms,
// surrogates and values past U+10FFFF.
bool SecondByteFits(std::uint8_t lead, std::uint8_t second) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return second >= 0x80 && second <= 0xBF;
}
}  // namespace

bool LooksLikeUtf8(const std::uint8_t* bytes, std::size_t length) {
    bool multiByte = false;
    std::size_t i = 0;
    while (i < length) {
        std::size_t n = SequenceLength(bytes[i]);
        if (n == 0) return false;
        if (n > 1) {
            multiByte = true;
            for (std::size_t k = 1; k < n && i + k < length; ++k) {
                bool fits = k == 1 ? SecondByteFits(bytes[i], bytes[i + 1]) : (bytes[i + k] & 0xC0) == 0x80;
                if (!fits) return false;
            }
        }
        i += n;
    }
    return multiByte;
}
