#pragma once
// Finding a control word in one of the tables without building strings.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "formats/control_word_token.h"

// Built over a table in ascending byte order whose words begin with two letters
// a-z (or are one letter); the table is not copied and must outlive the lookup.
// One- and two-letter words are found with one slot read; longer words by a
// binary search over the run of words that share their first two letters.
class TControlWords {
public:
    explicit TControlWords(std::span<const std::string_view> words);

    int IndexOf(const TControlWordToken& token) const;  // -1 when the word is not in the table
    int IndexOf(std::string_view word) const;           // the word in lowercase
    int Count() const { return int(Words.size()); }
    std::string_view Word(int index) const;

private:
    struct TPairSlot {
        std::int16_t Exact = -1;  // the two-letter word
        std::int16_t First = -1;  // the run of longer words beginning with the pair
        std::int16_t Last = -1;
    };

    std::span<const std::string_view> Words;
    std::array<std::int16_t, 26> Single{};
    std::array<TPairSlot, 26 * 26> Pairs{};
    std::vector<std::string_view> Remainders;  // each word after its first two letters
};

// The lookups of the three tables, built on first use and kept to the end of the program.
const TControlWords& ContextControlWordLookup();
const TControlWords& TextControlWordLookup();
const TControlWords& DestinationControlWordLookup();
