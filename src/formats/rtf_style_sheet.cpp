/*
 * Reads the style sheet group of an RTF file into the entries that ApplyRtfStyleSheet turns into
 * document styles. Each nested group is read into a local entry, which is kept only if it passes
 * the checks at the end of its reading. Base and next styles are held as file numbers at first,
 * since an entry may refer to one that follows it, and become list indexes once the last entry is
 * in. Index 0 is held for Normal throughout.
 */
#include <algorithm>
#include <cctype>

#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "formats/rtf_reader_state.h"
#include "model/style.h"

namespace {

constexpr std::uint16_t kVirtualKeyF0 = 111;

bool IsLineEnd(int b) { return b == '\r' || b == '\n'; }

}  // namespace

// Bases that loop are cut by rebasing one style of the loop on style 0.
void BreakBaseLoops(std::vector<TRtfStyleEntry>& styles) {
    const std::size_t count = styles.size();
    for (std::size_t start = 1; start < count; ++start) {
        std::size_t at = start;
        // A chain without a loop reaches a base of -1 in fewer than count moves, so after count
        // moves the walk is on a loop and the style it stands on can be cut. With three entries
        // where 1 and 2 are based on each other, the walk from 1 stands on 2 at step 3 and rebases
        // it on 0. Style 0 itself must have no base, or the cut would not end the chain.
        for (std::size_t steps = 0; steps <= count; ++steps) {
            const std::int32_t base = styles[at].BaseIndex;
            if (base < 0) break;
            if (steps == count) {
                styles[at].BaseIndex = 0;
                break;
            }
            at = std::size_t(base);
        }
    }
}

std::int32_t TRtfStyleSheet::IndexOfNumber(std::int32_t number) const {
    // The first match wins, so when two entries share a number the later one is not found by it.
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].Number == number) return std::int32_t(i);
    return 0;
}

void TRtfReader::ReadStyleSheet() {
    Styles_.Read = true;
    Styles_.Entries.assign(1, TRtfStyleEntry{});
    Styles_.Entries[0].Number = 0;
    Styles_.Entries[0].Name = "Normal";
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        if (b == '{') {
            In_.Skip(1);
            if (In_.Peek() == '\\' && In_.Peek(1) == '*') {
                In_.SkipGroup();
            } else {
                ReadStyleEntry();
            }
        } else {
            // A backslash takes the next byte along, so an escaped brace neither opens an entry
            // nor ends the sheet.
            In_.Skip(b == '\\' ? 2 : 1);
        }
    }
    FinishStyleSheet();
}

void TRtfReader::ReadStyleEntry() {
    TRtfStyleEntry entry;
    // Style_ points at a local, so it has to be null again before this method returns.
    Style_ = &entry;
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        // Line ends are skipped byte by byte, whichever bytes they are.
        if (IsLineEnd(b) || b == ' ' || b == '\t') {
            In_.Skip(1);
            continue;
        }
        if (b == '\\' && IsAsciiLetter(In_.Peek(1))) {
            In_.Skip(1);
            const TControlWordToken token = In_.ParseWord();
            if (TextControlWordLookup().IndexOf(token) >= 0) {
                ApplyTextWord(token);
            } else {
                const int word = ContextControlWordLookup().IndexOf(token);
                if (word == cw_ds) entry.SectionStyle = true;
                if (word == cw_sbasedon) entry.BaseNumber = ParamValue(token);
                if (word == cw_snext) entry.NextNumber = ParamValue(token);
            }
            continue;
        }
        if (b == '{' && In_.Peek(1) == '\\' && In_.Peek(2) == '*') {
            In_.Skip(3);
            while (In_.Peek() == ' ') In_.Skip(1);
            In_.Skip(In_.Peek() == '\\' ? 1 : 0);
            if (ContextControlWordLookup().IndexOf(In_.ParseWord()) == cw_keycode) {
                ReadStyleHotKey(entry);
            } else {
                In_.SkipGroup();
            }
            continue;
        }
        // Anything else is the name, which runs to the entry's closing brace.
        Style_ = nullptr;
        ReadGroupText(entry.Name);
        // One trailing semicolon is the separator and not part of the name: "Body Text;" becomes
        // "Body Text".
        if (!entry.Name.empty() && entry.Name.back() == ';') entry.Name.pop_back();
        break;
    }
    Style_ = nullptr;
    if (!entry.Tabs.empty()) entry.ParFormat[paTabTable] = RegisterTabTable(entry.Tabs);
    // Normal fills slot 0 instead of taking a new one, so the limit on styles does not apply to
    // it, and a later Normal replaces an earlier one.
    if (entry.Name == "Normal" && !entry.SectionStyle) {
        TRtfStyleEntry& normal = Styles_.Entries[0];
        const std::string name = normal.Name;
        normal = std::move(entry);
        normal.Name = name;
        // Without a number of its own, Normal counts as number 0.
        normal.Number = std::max(normal.Number, 0);
        normal.ParFormat[paStyle] = 0;
        normal.BaseNumber = kRtfNoBaseStyle;
        Styles_.NormalRead = true;
        return;
    }
    // A reference to the number of an entry dropped here resolves to style 0, unless a kept entry
    // has the same number.
    if (entry.SectionStyle || entry.Number < 0 || Styles_.Entries.size() >= kMaxStyles) return;
    Styles_.Entries.push_back(std::move(entry));
}

void TRtfReader::ReadStyleHotKey(TRtfStyleEntry& entry) {
    std::uint16_t modifiers = 0, key = 0;
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        std::uint8_t byte = 0;
        if (b == '\\' && IsAsciiLetter(In_.Peek(1))) {
            In_.Skip(1);
            const TControlWordToken token = In_.ParseWord();
            switch (ContextControlWordLookup().IndexOf(token)) {
                case cw_shift: modifiers |= kShortCutShift; break;
                case cw_ctrl: modifiers |= kShortCutCtrl; break;
                case cw_alt: modifiers |= kShortCutAlt; break;
                // The clamp keeps the key within F1 to F24: \fn5 gives 111 + 5 = 116, and \fn0
                // gives 112 just as \fn1 does.
                case cw_fn: key = std::uint16_t(kVirtualKeyF0 + std::clamp(ParamValue(token), 1, 24)); break;
                default: break;
            }
        } else if (In_.TakeHexEscape(byte)) {
            key = byte;
        } else if (b == '\\') {
            key = std::uint8_t(In_.Peek(1) < 0 ? 0 : In_.Peek(1));
            In_.Skip(2);
        } else {
            In_.Skip(1);
            // Letters are stored in upper case, so n and N both give 78; control bytes such as
            // line ends leave the key alone.
            if (b >= 32) key = std::uint8_t(std::toupper(b));
        }
    }
    // Modifiers without a key make no shortcut.
    entry.HotKey = key != 0 ? std::uint16_t(modifiers | key) : 0;
}

void TRtfReader::FinishStyleSheet() {
    std::vector<TRtfStyleEntry>& styles = Styles_.Entries;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        TRtfStyleEntry& style = styles[i];
        style.ParFormat[paStyle] = std::int32_t(i);
        // A style that names no next style follows itself, while one that names an unknown number
        // is followed by style 0.
        style.NextIndex = style.NextNumber < 0 ? std::int32_t(i) : Styles_.IndexOfNumber(style.NextNumber);
        style.BaseIndex = i == 0 || style.BaseNumber == kRtfNoBaseStyle ? -1 : Styles_.IndexOfNumber(style.BaseNumber);
        // A style based on itself loses its base here, so a loop that is left has at least two
        // styles.
        if (style.BaseIndex == std::int32_t(i)) style.BaseIndex = -1;
    }
    BreakBaseLoops(styles);
}
