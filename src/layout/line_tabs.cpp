// Tabs on a line: where a tab's stop is, and how the text after a centred,
// right or decimal tab is moved once its extent is known.
#include "foundation/char_classes.h"
#include "layout/line_breaker.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/tab_table.h"
#include "model/units.h"
#include "platform/char_tests.h"

namespace {

constexpr std::uint8_t kNoStopKind = 15;

}  // namespace

// The width a tab at content offset `at` gets; a centred, right or decimal
// tab gets none now and is settled when the text after it is known.
std::int32_t TLineBreaker::TabWidth(std::int32_t at) {
    const std::int32_t cur = Bounds_[static_cast<std::size_t>(Count_)];
    const std::int32_t t = FromEighths(Doc_.LayoutToTwips(cur + 1));
    const bool inclusive = Count_ >= 1 && Plain_[CharStart_ + Count_ - 1] != scTab;
    const TTabStop stop = Tabs_.NextStop(t, inclusive);
    Paragraph_.SetTagAux(at, static_cast<std::uint8_t>(stop.Kind() + 16 * stop.Leader()));
    // Beyond the last stop there is nowhere to go: the tab takes no room and
    // moves nothing after it.
    if (stop.Kind() == kNoStopKind) return 0;
    const std::int32_t advance = Doc_.TwipsToLayout(ToEighths(stop.Position())) - cur;
    if (stop.Kind() == tkCentred || stop.Kind() == tkRight || stop.Kind() == tkDecimal) {
        Pending_ = {true, stop.Kind(), Count_, advance};
        return 0;
    }
    return advance;
}

void TLineBreaker::SettlePendingTab() {
    if (!Pending_.Active) return;
    Pending_.Active = false;
    if (Pending_.Index >= Count_) return;
    const std::int32_t b = Bounds_[static_cast<std::size_t>(Count_)];
    const std::int32_t c = Bounds_[static_cast<std::size_t>(Pending_.Index) + 1];
    const std::int32_t d = Pending_.Distance;
    std::int32_t shift = 0;
    if (Pending_.Kind == tkCentred) {
        if (b - c < 2 * d) shift = (2 * d + c - b) / 2;
    } else if (Pending_.Kind == tkDecimal) {
        shift = DecimalShift(Pending_.Index + 1, d);
    } else if (b - c < d) {
        shift = d - (b - c);
    }
    if (shift > 0) ShiftFrom(Pending_.Index + 1, shift);
}

// Moves the first digit-adjacent separator after a decimal tab onto its stop;
// without one the text ends at the stop, as after a right tab.
std::int32_t TLineBreaker::DecimalShift(std::int32_t from, std::int32_t distance) const {
    const std::int32_t c = Bounds_[static_cast<std::size_t>(from)];
    const int charSet = FontManager().GetRegisteredFonts(Format_[caFont]).ActualCharSet;
    const std::uint8_t separator = DecimalSeparatorByte(charSet);
    const auto digit = [&](std::int32_t i) { return IsDigitChar(Plain_[CharStart_ + i], charSet); };
    const TCharClasses& classes = CharClasses();
    for (std::int32_t i = from; i < Count_; ++i) {
        const std::uint8_t ch = Plain_[CharStart_ + i];
        const bool digitBefore = i > from && digit(i - 1);
        const bool digitAfter = i + 1 < Count_ && digit(i + 1);
        const bool point = ch == '.' || ch == ',' || ch == separator;
        if ((point && (digitBefore || digitAfter)) || ((classes.WordSeparators[ch] || ch == separator) && digitBefore))
            return distance + c - Bounds_[static_cast<std::size_t>(i)];
    }
    const std::int32_t b = Bounds_[static_cast<std::size_t>(Count_)];
    return b - c < distance ? distance - (b - c) : 0;
}
