/*
 * Formats list numbers as text and keeps the running count for each level of a list. Counting at a
 * level marks the deeper ones as not started, so their next paragraph takes its start value again.
 */
#include "formats/list_numbers.h"

#include <algorithm>
#include <cctype>

#include "foundation/numbers.h"

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
}  // namespace

std::string FormatListNumber(std::int32_t n, TListNumberStyle style) {
    if (n <= 0) return "";
    switch (style) {
    case TListNumberStyle::Decimal: return std::to_string(n);
    case TListNumberStyle::LowerLetter: return Lower(FormatLetters(n));
    case TListNumberStyle::UpperLetter: return FormatLetters(n);
    // Roman numbers stop at 3999; larger ones all show as that.
    case TListNumberStyle::LowerRoman: return Lower(FormatRoman(std::min(n, 3999)));
    case TListNumberStyle::UpperRoman: return FormatRoman(std::min(n, 3999));
    case TListNumberStyle::Bullet:
    case TListNumberStyle::None: return "";
    }
    return "";
}

std::int32_t TListCounters::Count(int level, std::int32_t start) {
    const int at = Clamp(level);
    const std::int32_t value = Values_[at];
    // With start 1, levels 0, 1, 1, 0, 1 count 1, 1, 2, 2, 1. A counter at INT32_MAX goes back to
    // `start` instead of overflowing.
    return StartAt(at, Started_[at] && value < INT32_MAX ? value + 1 : start);
}

std::int32_t TListCounters::StartAt(int level, std::int32_t value) {
    const int at = Clamp(level);
    Values_[at] = value;
    Started_[at] = true;
    for (int deeper = at + 1; deeper < kLevels; ++deeper) Started_[deeper] = false;
    return value;
}
