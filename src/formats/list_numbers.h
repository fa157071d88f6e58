#pragma once
// The numbers of numbered list paragraphs, which the document keeps as text
// before a tab since it knows bullets only.
#include <cstdint>
#include <string>

enum class TListNumberStyle { Decimal, LowerLetter, UpperLetter, LowerRoman, UpperRoman, Bullet, None };

// "7", "g", "G", "vii", "VII"; empty for a bullet, no number, or n <= 0.
std::string FormatListNumber(std::int32_t n, TListNumberStyle style);

// The counters of one list: a paragraph at a level counts on, and every deeper level starts again.
class TListCounters {
public:
    static constexpr int kLevels = 10;
    // Counts a paragraph at `level` (0 is the outermost) whose first number is `start`.
    std::int32_t Count(int level, std::int32_t start);
    // Counts a paragraph at `level` that takes `value` whatever came before.
    std::int32_t StartAt(int level, std::int32_t value);
    std::int32_t Value(int level) const { return Values_[static_cast<std::size_t>(Clamp(level))]; }

private:
    static int Clamp(int level) { return level < 0 ? 0 : level >= kLevels ? kLevels - 1 : level; }
    std::int32_t Values_[kLevels] = {};
    bool Started_[kLevels] = {};
};
