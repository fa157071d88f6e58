/*
 * Applies one property at a time to the character, paragraph or page state that the caller keeps.
 * Each function switches on the kind of sprm, brings the operand into the range the model takes
 * and overwrites the field, so properties must be applied in their order for the later one to win.
 * Kinds that a switch doesn't list change nothing. Tab stops are not simply overwritten:
 * ChangeTabs edits the table that earlier properties left.
 */
#include "formats/word_properties.h"

#include <algorithm>

#include "platform/byte_reader.h"

namespace {

constexpr int kBulletLevel = 11;
constexpr std::int32_t kMaxColorIndex = 16;
constexpr std::uint8_t kLandscapeOff = 1;

// 0 and 1 set a toggle; 128 keeps the style's value and 129 inverts it. In a
// style's own definition, where nothing is known to refer to, both set it.
std::int32_t Toggle(std::int32_t operand, std::int32_t styleValue) {
    // With the style undefined, 1, 128 and 129 all give 1. With a style value of 1, 128 gives 1
    // and 129 gives 0.
    if (!IsDefinedAttribute(styleValue)) return operand == 0 ? 0 : 1;
    switch (operand) {
        case 0:
        case 1: return operand;
        case 128: return styleValue;
        case 129: return styleValue == 1 ? 0 : 1;
        default: return styleValue;
    }
}

std::uint8_t TabKind(std::uint8_t descriptor) {
    switch (descriptor & 0x07) {
        case 1: return tkCentred;
        case 2: return tkRight;
        case 3: return tkDecimal;
        case 4: return tkBar;
        default: return tkLeft;
    }
}

// Bits 3 to 5 hold the leader, capped at 3: descriptor 0x2A has kind 2, a right tab, and leader 5,
// stored as 3.
std::uint8_t TabLeader(std::uint8_t descriptor) { return std::uint8_t(std::min(descriptor >> 3 & 0x07, 3)); }

// Deleted positions (each with a tolerance when `closeRanges`), then the added stops.
void ChangeTabs(std::span<const std::uint8_t> operand, bool closeRanges, TTabTable& tabs) {
    if (operand.empty()) return;
    const std::size_t deleted = operand[0];
    // The operand holds the deleted count, the deleted positions, their tolerances if
    // `closeRanges`, the added count, the added positions and one descriptor for each. With one
    // deletion the added count is at byte 3, or at byte 5 with tolerances. An operand that ends
    // before that count changes nothing.
    const std::size_t addAt = 1 + deleted * (closeRanges ? 4 : 2);
    if (addAt >= operand.size()) return;
    for (std::size_t i = 0; i < deleted; ++i) {
        const std::int32_t position = std::int16_t(PeekWord(operand, 1 + i * 2));
        const std::int32_t close = closeRanges ? std::int16_t(PeekWord(operand, 1 + deleted * 2 + i * 2)) : 0;
        // Counting down keeps the indexes still to be visited valid after a deletion. The
        // tolerance reaches both ways and includes its ends: position 1440 with 25 removes stops
        // from 1415 to 1465, and 0 removes only an exact match.
        for (std::int32_t t = tabs.Count() - 1; t >= 0; --t)
            if (std::abs(tabs.GetTabStops(t).Position() - position) <= std::abs(close)) tabs.DeleteTabStop(t);
    }
    const std::size_t added = operand[addAt];
    // Each added stop needs 3 bytes, two for the position and one for the descriptor. If they
    // don't all fit, none is added, but the deletions above stand.
    if (addAt + 1 + added * 3 > operand.size()) return;
    for (std::size_t i = 0; i < added; ++i) {
        const std::int32_t position = std::int16_t(PeekWord(operand, addAt + 1 + i * 2));
        const std::uint8_t descriptor = operand[addAt + 1 + added * 2 + i];
        // An added stop replaces one already at its position, so the same position isn't held
        // twice.
        tabs.DeletePosition(position);
        tabs.Add(TTabStop::Make(position, TabKind(descriptor), TabLeader(descriptor)));
    }
    tabs.Sort();
}

}  // namespace

void ApplyCharSprm(const TWordProperty& sprm, TWordCharState& state, const TCharFormatingState& style,
                   const TWordFonts& fonts) {
    TCharFormatingState& f = state.Format;
    switch (sprm.Sprm) {
        case TWordSprm::Font: {
            // The mask makes the signed word unsigned, so a number above 32767 can't become a
            // negative index and falls back to the default font.
            const std::int32_t n = sprm.Signed16() & 0xFFFF;
            f[caFont] = std::size_t(n) < fonts.Registered.size() ? fonts.Registered[std::size_t(n)] : fonts.Default;
            break;
        }
        case TWordSprm::Size: f[caSize] = std::clamp(sprm.Signed16() & 0xFFFF, 1, 3276); break;
        // The toggles refer to the style's value and not to the current one, so applying 129 twice
        // gives the same result as once.
        case TWordSprm::Bold: f[caBold] = Toggle(sprm.Byte(), style[caBold]); break;
        case TWordSprm::Italic: f[caItalic] = Toggle(sprm.Byte(), style[caItalic]); break;
        case TWordSprm::Strike: f[caStrike] = Toggle(sprm.Byte(), style[caStrike]); break;
        case TWordSprm::Deleted:
            // Zero leaves the field alone, so that it doesn't clear a strike set by its own
            // property.
            if (sprm.Byte() != 0) f[caStrike] = 1;
            break;
        case TWordSprm::Underline:
            if (sprm.Byte() <= 1) f[caUnderline] = sprm.Byte();
            break;
        case TWordSprm::Color: f[caColor] = sprm.Byte() > kMaxColorIndex ? 0 : sprm.Byte(); break;
        case TWordSprm::Script: f[caScript] = sprm.Byte() <= 2 ? sprm.Byte() : 0; break;
        case TWordSprm::Spacing: f[caExpansion] = sprm.Signed16(); break;
        // The division drops the fraction toward zero: 6 gives 3 and -3 gives -1.
        case TWordSprm::Position: f[caVerticalOffset] = sprm.Signed16() / 2; break;
        case TWordSprm::Kerning: f[caKerning] = std::max(sprm.Signed16(), 0); break;
        case TWordSprm::Language: f[caLanguage] = sprm.Signed16() & 0xFFFF; break;
        case TWordSprm::Special: state.Special = sprm.Byte() != 0; break;
        case TWordSprm::Object: state.Object = sprm.Byte() != 0; break;
        case TWordSprm::Data: state.Data = sprm.Byte() != 0; break;
        case TWordSprm::Ole2: state.Ole2 = sprm.Byte() != 0; break;
        case TWordSprm::PictureLocation:
            state.PictureLocation = sprm.Value32();
            // A location alone marks the character as special, even if no Special property came
            // before it.
            state.Special = true;
            break;
        default: break;
    }
}

void ApplyParSprm(const TWordProperty& sprm, TWordParState& state) {
    TParFormatingState& f = state.Format;
    switch (sprm.Sprm) {
        case TWordSprm::Alignment: f[paAlignment] = std::min(sprm.Byte(), 3); break;
        case TWordSprm::Keep: f[paKeepIntact] = sprm.Byte() != 0; break;
        case TWordSprm::KeepFollow: f[paKeepWithNext] = sprm.Byte() != 0; break;
        case TWordSprm::PageBreakBefore: f[paPageBreakBefore] = sprm.Byte() != 0; break;
        case TWordSprm::NumberLevel:
            // Only level 11 makes a bullet; other levels neither set nor clear it.
            if (sprm.Byte() == kBulletLevel) f[paBullet] = 1;
            break;
        case TWordSprm::ChangeTabsPapx: ChangeTabs(sprm.Operand, false, state.Tabs); break;
        case TWordSprm::ChangeTabs: ChangeTabs(sprm.Operand, true, state.Tabs); break;
        case TWordSprm::RightIndent: f[paRightIndent] = sprm.Signed16(); break;
        case TWordSprm::LeftIndent: f[paLeftIndent] = sprm.Signed16(); break;
        case TWordSprm::FirstIndent: f[paFirstIndent] = sprm.Signed16(); break;
        case TWordSprm::LineSpacing:
            // The operand is a signed spacing followed by a flag word: F0 00 01 00 gives 240 with
            // the multiple on. A shorter operand leaves both fields as they were.
            if (sprm.Operand.size() >= 4) {
                f[paLineSpacing] = std::int16_t(PeekWord(sprm.Operand, 0));
                f[paSpacingMultiple] = PeekWord(sprm.Operand, 2) != 0 ? 1 : 0;
            }
            break;
        case TWordSprm::SpaceBefore: f[paSpaceBefore] = sprm.Signed16() & 0xFFFF; break;
        case TWordSprm::SpaceAfter: f[paSpaceAfter] = sprm.Signed16() & 0xFFFF; break;
        case TWordSprm::InTable: state.InTable = sprm.Byte() != 0; break;
        case TWordSprm::RowEnd: state.RowEnd = sprm.Byte() != 0; break;
        case TWordSprm::WidowControl: f[paWidowControl] = sprm.Byte() != 0; break;
        default: break;
    }
}

void ApplySectionSprm(const TWordProperty& sprm, TPageParams& page) {
    // Page sizes and side margins are unsigned: a word read as -25536 stands for 40000.
    const std::int32_t twips = sprm.Signed16() & 0xFFFF;
    switch (sprm.Sprm) {
        case TWordSprm::Orientation: page.Landscape = sprm.Byte() != kLandscapeOff ? 1 : 0; break;
        case TWordSprm::PageWidth: page.PageWidth = twips; break;
        case TWordSprm::PageHeight: page.PageHeight = twips; break;
        case TWordSprm::LeftMargin: page.LeftMargin = twips; break;
        case TWordSprm::RightMargin: page.RightMargin = twips; break;
        // The top and bottom margins are signed in the file, and only their size is kept: -1440
        // gives 1440.
        case TWordSprm::TopMargin: page.TopMargin = std::abs(sprm.Signed16()); break;
        case TWordSprm::BottomMargin: page.BottomMargin = std::abs(sprm.Signed16()); break;
        default: break;
    }
}
