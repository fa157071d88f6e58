/*
 * Reads the font table into Fonts_ and later finds fonts there by their RTF number. ReadFontTable
 * steps from entry to entry, ReadFontEntry parses each one, and FinishFontTable sorts the list and
 * registers the fonts. FontByNumber searches by halving, so it relies on that sort, and SelectFont
 * needs the registered indexes; both belong after the table has been read.
 */
#include <algorithm>

#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "formats/rtf_reader_state.h"
#include "formats/rtf_styles.h"
#include "platform/code_pages.h"

namespace {

constexpr std::int32_t kUndefinedCharSet = -1;

bool IsLineEnd(int b) { return b == '\r' || b == '\n'; }

// Family values of the font families, as the font manager combines them with the pitch.
std::int32_t FamilyOf(int word) {
    switch (word) {
        case cw_froman: return 16;
        case cw_fswiss: return 32;
        case cw_fmodern: return 48;
        case cw_fscript: return 64;
        case cw_fdecor: return 80;
        default: return 0;
    }
}

}  // namespace

void TRtfReader::ReadFontTable() {
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            In_.Skip(1);
            break;
        }
        // Line ends between entries are skipped byte by byte, whichever bytes they are.
        if (IsLineEnd(b) || b == ' ' || b == '\t') {
            In_.Skip(1);
        } else if (b == '{') {
            In_.Skip(1);
            // Starred groups between entries are skipped whole, so their text cannot become a
            // font.
            if (In_.Peek() == '\\' && In_.Peek(1) == '*') {
                In_.SkipGroup();
            } else {
                ReadFontEntry(true);
            }
        } else {
            ReadFontEntry(false);
        }
    }
    FinishFontTable();
}

// One entry: its words and its name up to the semicolon; a braced entry ends
// at its closing brace, an unbraced one at the semicolon (or the table's end).
void TRtfReader::ReadFontEntry(bool braced) {
    TRtfFontEntry font;
    font.CharSet = kUndefinedCharSet;
    bool named = false;
    for (;;) {
        const int b = In_.Peek();
        if (b < 0) break;
        if (b == '}') {
            // An unbraced entry leaves the brace unread, because it closes the table and
            // ReadFontTable must see it.
            if (braced) In_.Skip(1);
            break;
        }
        if (b == ';') {
            In_.Skip(1);
            // The name is fixed from here on, but a braced entry is read to its brace, so words
            // after the semicolon still count.
            named = true;
            if (!braced) break;
            continue;
        }
        if (b == '{') {
            In_.Skip(1);
            // Text in an inner group, such as an alternative font name, must not run into this
            // name.
            In_.SkipGroup();
            continue;
        }
        if (b == '\\' && IsAsciiLetter(In_.Peek(1))) {
            In_.Skip(1);
            const TControlWordToken token = In_.ParseWord();
            const std::int32_t n = ParamValue(token);
            switch (const int word = ContextControlWordLookup().IndexOf(token)) {
                case cw_f: font.RtfNumber = n; break;
                case cw_fcharset: font.CharSet = std::clamp(n, 0, 255); break;
                // Only bit 1 is kept: \fprq2 gives 2, while \fprq0 and \fprq1 give 0.
                case cw_fprq: font.Pitch = n & 2; break;
                case cw_fnil: case cw_froman: case cw_fswiss: case cw_fmodern: case cw_fscript: case cw_fdecor:
                    font.Family = FamilyOf(word);
                    break;
                default: break;
            }
            continue;
        }
        if (b == '\\') {
            std::uint8_t byte = 0;
            if (In_.TakeHexEscape(byte)) {
                if (!named) AppendNameByte(font.Name, byte);
                continue;
            }
            const int c = In_.Peek(1);
            // Only an escaped backslash or brace adds to the name; other control symbols are
            // dropped with their backslash.
            if (!named && (c == '\\' || c == '{' || c == '}')) AppendNameByte(font.Name, std::uint8_t(c));
            In_.Skip(c < 0 ? 1 : 2);
            continue;
        }
        In_.Skip(1);
        if (!named && b >= 32) AppendNameByte(font.Name, std::uint8_t(b));
    }
    // Spaced tables ("{ \f0 \froman Times New Roman; }") leave blanks around the name.
    const std::size_t first = font.Name.find_first_not_of(' ');
    // For " Arial " first is 1 and the last non-blank is 5, so 5 characters are kept; a name of
    // blanks becomes empty.
    font.Name = first == std::string::npos ? std::string() : font.Name.substr(first, font.Name.find_last_not_of(' ') + 1 - first);
    // A nameless entry is dropped, and its number is then looked up like an unknown one.
    if (!font.Name.empty()) Fonts_.push_back(std::move(font));
}

void TRtfReader::FinishFontTable() {
    // The stable sort keeps entries with the same number in file order, so the search finds the
    // first of them. An entry without \f has the largest number and sorts last.
    std::stable_sort(Fonts_.begin(), Fonts_.end(),
                     [](const TRtfFontEntry& a, const TRtfFontEntry& b) { return a.RtfNumber < b.RtfNumber; });
    for (TRtfFontEntry& font : Fonts_) font.FontIndex = RegisterDocFont(font);
}

const TRtfFontEntry& TRtfReader::FontByNumber(std::int32_t rtfNumber) const {
    const auto found = std::lower_bound(Fonts_.begin(), Fonts_.end(), rtfNumber,
                                        [](const TRtfFontEntry& f, std::int32_t n) { return f.RtfNumber < n; });
    // An unknown number gets the lowest-numbered font: with fonts 0, 2 and 5, asking for 3 lands
    // on 5, which does not match, and font 0 is returned.
    return found != Fonts_.end() && found->RtfNumber == rtfNumber ? *found : Fonts_.front();
}

void TRtfReader::SelectFont(std::int32_t rtfNumber) {
    const TRtfFontEntry& font = FontByNumber(rtfNumber);
    SetChar(caFont, font.FontIndex);
    // While Style_ is set, the font's character set is not taken over, so FontCharSet_ stays that
    // of the surrounding text.
    if (Style_ == nullptr) FontCharSet_ = font.CharSet == kUndefinedCharSet ? kDefaultCharSet : font.CharSet;
}

void AppendNameByte(std::string& name, std::uint8_t byte) {
    // Bytes beyond kMaxStyleNameLength are dropped silently, so an overlong name is cut rather
    // than refused.
    if (name.size() < kMaxStyleNameLength) name.push_back(static_cast<char>(byte));
}
