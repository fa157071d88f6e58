#pragma once
// A single-byte text coding, described by its translation tables to and from the
// program's ANSI code page and by how typical each byte is for text in it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using TByteTable = std::array<std::uint8_t, 256>;

struct TCoding {
    std::string Name;
    std::string FilterName;
    TByteTable ToAnsi = IdentityTable();
    TByteTable FromAnsi = IdentityTable();
    TByteTable Weights{};
    std::string Filter = "*.*";
    // UTF-8 is no single-byte coding: the text reader decodes it itself and the
    // tables stay the identity.
    bool IsUtf8 = false;
    // UTF-16 likewise, little or big endian as its byte-order mark says.
    bool IsUtf16 = false;

    static TByteTable IdentityTable();
};

// Fills the images of the last min(L, 223) byte values from a table string of
// length L; a character below 32 leaves its byte as it is.
void FillTransformationTable(TByteTable& table, std::string_view images);

// FromAnsi as the inverse of ToAnsi over the bytes a table string covers.
void InvertTransformationTable(TByteTable& fromAnsi, const TByteTable& toAnsi, std::size_t covered);

// The first character of the sequence is the most typical; weights fall by one
// per position. Sequences longer than 255 give their first characters weight 255
// rather than wrapping around.
TByteTable WeightsFromProbabilitySequence(std::string_view sequence);

// Number of byte values a table string of this length covers.
std::size_t CoveredByTableString(std::size_t length);
