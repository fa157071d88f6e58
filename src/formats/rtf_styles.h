#pragma once
// The style sheet as a document names it, before it becomes the document's style list.
#include <cstdint>
#include <string>
#include <vector>

#include "model/char_format.h"

inline constexpr std::int32_t kRtfNoBaseStyle = 222;
inline constexpr std::size_t kMaxStyleNameLength = 255;
// More styles than anyone writes; the sheet's look-ups stay quadratic-safe below it.
inline constexpr std::size_t kMaxStyles = 1000;

struct TRtfStyleEntry {
    std::int32_t Number = -1;  // the \s value; -1 when the entry names none
    std::int32_t BaseNumber = kRtfNoBaseStyle;
    std::int32_t NextNumber = -1;  // -1: the style is its own next style
    std::int32_t BaseIndex = -1;   // resolved once the sheet is read
    std::int32_t NextIndex = 0;
    bool SectionStyle = false;
    std::uint16_t HotKey = 0;
    std::string Name;
    TCharFormatingState CharFormat = TCharFormatingState::Undefined();
    TParFormatingState ParFormat = TParFormatingState::Undefined();
    std::vector<std::uint32_t> Tabs;
};

struct TRtfStyleSheet {
    bool Read = false;
    bool NormalRead = false;  // an entry named "Normal" gave style 0 its definition
    std::vector<TRtfStyleEntry> Entries;  // index 0 is the document's Normal style
    // The index of the style numbered `number`, 0 when none is.
    std::int32_t IndexOfNumber(std::int32_t number) const;
};

// Bases that loop are cut by rebasing one style of the loop on style 0.
void BreakBaseLoops(std::vector<TRtfStyleEntry>& styles);
