#pragma once
// Byte classes of the document text (Windows-1252 bytes; 2..12 are the
// special character codes of the paragraph plain text).
#include <array>
#include <cstdint>

struct TCharClasses {
    std::array<bool, 256> WordSeparators;
    std::array<bool, 256> WordSeparatorsNoSpace;
    std::array<bool, 256> LineEnders;       // paragraph end, line break, page break
    std::array<bool, 256> BreakAfter;       // a line may break after these
    std::array<bool, 256> SentenceEnders;
    std::array<bool, 256> NoSpaceAfter;     // no space wanted after these
    std::array<bool, 256> NoSpaceBefore;    // no space wanted before these
    std::array<bool, 256> NumberChars;      // RTF numeric parameters
    std::array<bool, 256> RtfPlainChars;    // copied by the RTF writer without escaping
    std::array<bool, 256> FileNameInvalid;  // replaced by spaces in a proposed file name
    std::array<std::uint8_t, 256> AsciiLower;
    std::array<std::uint8_t, 256> AsciiLetterLower;  // 0 for every non-letter
    std::array<std::uint8_t, 256> HexDigitValue;     // 255 for every non-digit
    std::array<std::uint8_t, 256> SpecialCharGlyph;  // how a special character is drawn; 0 for none
    std::array<std::uint8_t, 256> InputCharToSpecial;  // typed control character -> special code; 0 for none
};

// Built once, at compile time.
const TCharClasses& CharClasses();
