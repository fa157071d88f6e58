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
