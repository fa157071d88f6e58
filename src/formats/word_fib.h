#pragma once
// The file information block at the start of a Word file's main stream: where
// its tables lie, how long its main text is and how it is stored.
#include <cstdint>
#include <span>

#include "formats/word_detection.h"

// Word 6 may list fewer property pages in a bin table than it has: the others
// follow the last one listed (or start at First when none is).
struct TWordPageRange {
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// A table's place in its stream.
struct TWordTablePlace {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;
};

struct TWordFib {
    TWordVersion Version = TWordVersion::None;
    bool Complex = false;      // the text is described by a piece table
    bool Encrypted = false;
    bool Obfuscated = false;
    bool TableStream1 = false;  // Word 97: the tables are in "1Table", else "0Table"
    std::uint32_t FcMin = 0;    // where the text of a file without pieces begins
    std::uint32_t MainTextLength = 0;  // characters of the main document
    TWordTablePlace StyleSheet, CharBins, ParBins, Fonts, Dop, AssocStrings, Clx, Sections;
    TWordPageRange CharPages, ParPages;  // Word 6 only
};

// Fails with an EGeneralError when the stream is too short for the version's FIB.
TWordFib ReadWordFib(std::span<const std::uint8_t> wordDocument);
