#pragma once
// The tables that place a Word file's text and its properties: the property
// runs of the character and paragraph pages (FKPs) that the bin tables list,
// and the pieces of the piece table with their property modifiers.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/word_fib.h"

// Properties for the file positions [Start, End) of the main stream.
struct TWordPropertyRun {
    std::uint32_t Start = 0, End = 0;
    std::span<const std::uint8_t> Grpprl;  // the sprms; a paragraph run's follow its style index
    std::uint16_t Style = 0;               // paragraph runs only
};

class TWordPropertyRuns {
public:
    // The run holding `fc`; null when none does. Looks next to the run found
    // last first, since text is mostly read in file order.
    const TWordPropertyRun* Find(std::uint32_t fc) const;
    // Where the first run after `fc` starts; the largest position when none does.
    std::uint32_t NextStart(std::uint32_t fc) const;
    std::vector<TWordPropertyRun> Runs;  // sorted by position

private:
    mutable std::size_t Last_ = 0;
};

// `bins` is the bin table in the table stream, `pages` what the FIB says of its
// pages; the pages are in `wordDocument`.
TWordPropertyRuns ReadCharRuns(TWordVersion version, std::span<const std::uint8_t> bins, TWordPageRange pages,
                               std::span<const std::uint8_t> wordDocument);
TWordPropertyRuns ReadParRuns(TWordVersion version, std::span<const std::uint8_t> bins, TWordPageRange pages,
                              std::span<const std::uint8_t> wordDocument);

struct TWordPiece {
    std::uint32_t CpStart = 0, CpEnd = 0;  // character positions
    std::uint32_t Fc = 0;                  // file position of the first character
    bool EightBit = false;                 // one byte a character, else UTF-16
    std::span<const std::uint8_t> Modifier;  // the sprms the piece's modifier gives
    bool SingleSprm = false;                 // Modifier is one sprm numbered as in Word 6
};

struct TWordPieceTable {
    std::vector<TWordPiece> Pieces;
    // The single-sprm modifiers' two bytes, which Modifier spans point into.
    std::vector<std::array<std::uint8_t, 2>> SingleSprms;
};

// The pieces of the CLX (the table stream's bytes at the FIB's place), each
// checked to lie within the main stream.
TWordPieceTable ReadPieceTable(TWordVersion version, std::span<const std::uint8_t> clx, std::size_t streamSize);
// A file without pieces: its text is one 8-bit run from fcMin.
TWordPieceTable SinglePiece(std::uint32_t fcMin, std::uint32_t length, std::size_t streamSize);

// The bytes of a table, checked to lie within its stream.
std::span<const std::uint8_t> TableBytes(std::span<const std::uint8_t> stream, const TWordTablePlace& place,
                                         const char* what);
