#pragma once
// Cutting an RTF control word and its numeric parameter out of the input.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/byte_source.h"

// No table word is longer than this; longer runs of letters are consumed whole
// but keep only their first letters and match nothing.
inline constexpr std::size_t kMaxControlWordLength = 32;

struct TControlWordToken {
    std::array<char, kMaxControlWordLength> Text{};  // the word's letters, lowered to a-z
    std::uint64_t WordLength = 0;                     // letters in the input
    std::uint64_t TotalLength = 0;                    // bytes consumed after the backslash
    bool HasParameter = false;                        // minus signs or digits followed the letters
    std::int32_t Parameter = 0;                       // their value, saturated at the 32-bit limits

    bool Overlong() const { return WordLength > kMaxControlWordLength; }
    std::string_view Word() const {
        return {Text.data(), std::size_t(Overlong() ? kMaxControlWordLength : WordLength)};
    }
};

// Called just after a backslash: takes the letters (lowered), then, unless a space
// follows them, the run of minus signs and digits, then one delimiting space.
// Everything it takes is consumed from the source, refilling as it goes, so a word
// is never cut by the end of the read window and nothing is read beyond it.
// Without a letter at the position it consumes nothing and gives WordLength 0.
TControlWordToken ParseControlWord(TByteSource& source);

// The same on bytes in memory, consuming nothing: false when the word (with its
// parameter and delimiting space) may go on past the end of `bytes`.
bool ParseControlWordIn(std::span<const std::uint8_t> bytes, TControlWordToken& token);

// The parameter, or 0 when the word has none.
std::int32_t ParamValue(const TControlWordToken& token);
// The parameter, or 1 when the word has none (the on/off words).
std::int32_t ParamOrOne(const TControlWordToken& token);
