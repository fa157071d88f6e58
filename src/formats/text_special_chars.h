#pragma once
// The bytes of a text file that stand for special characters of a paragraph.
#include <cstdint>

#include "model/paragraph_tags.h"

// The special character a byte stands for, or 0.
inline std::uint8_t SpecialCharOfByte(std::uint8_t b) {
    switch (b) {
    case 9: return scTab;
    case 12: return scPageBreak;
    case 11: return scNonbreakingSpace;
    case 14: return scNonbreakingHyphen;
    case 31: return scOptionalHyphen;
    case 150: return scShortDash;
    case 151: return scLongDash;
    default: return 0;
    }
}

// The byte a special character is typed as (the reverse of SpecialCharOfByte), or 0.
inline std::uint8_t ByteOfSpecialChar(std::uint8_t code) {
    switch (code) {
    case scTab: return 9;
    case scPageBreak: return 12;
    case scNonbreakingSpace: return 11;
    case scNonbreakingHyphen: return 14;
    case scOptionalHyphen: return 31;
    case scShortDash: return 150;
    case scLongDash: return 151;
    default: return 0;
    }
}

// The special characters that Unicode text writes as characters of their own, so
// that a UTF-8 or UTF-16 file keeps them: the character, or 0.
inline char32_t UnicodeOfSpecialChar(std::uint8_t code) {
    switch (code) {
    case scNonbreakingSpace: return U'\u00A0';
    case scNonbreakingHyphen: return U'\u2011';
    case scOptionalHyphen: return U'\u00AD';
    default: return 0;
    }
}

// The special character a Unicode character stands for, or 0.
inline std::uint8_t SpecialCharOfUnicode(char32_t ch) {
    switch (ch) {
    case U'\u00A0': return scNonbreakingSpace;
    case U'\u2011': return scNonbreakingHyphen;
    case U'\u00AD': return scOptionalHyphen;
    default: return 0;
    }
}
