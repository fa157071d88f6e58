/*
 * Turns the text typed for a search or a replacement into what the search and the insertion use.
 * WalkPattern splits it into caret codes and ordinary characters; TFindPattern collects the Find
 * values of the codes and DecodeReplacement their Replacement bytes, both from the table
 * kCaretCodes. The same table feeds the list of special symbols.
 */
#include "tools/find_pattern.h"

#include <array>

#include "formats/utf8_text_decoder.h"
#include "foundation/errors.h"
#include "model/paragraph_tags.h"

namespace {

struct TCaretCode {
    char Code;                // after the "^", compared without case
    char32_t Find;            // what the search looks for
    const char* Replacement;  // what a replacement inserts; null: not allowed there
};

// The order counts: SpecialSymbolItems numbers the string ids along it, from 6500 for p to 6514
// for $, so inserting a code in the middle would shift the later ids.
constexpr std::array<TCaretCode, 15> kCaretCodes{{
    {'p', scParagraphEnd, "\r\n"},
    {'l', scLineBreak, nullptr},
    {'m', scPageBreak, "\x0C"},
    {'t', scTab, "\t"},
    {'g', scPicture, nullptr},
    {'o', scObject, nullptr},
    {'s', scNonbreakingSpace, "\x0B"},
    {'~', scNonbreakingHyphen, "\x0E"},
    {'-', scOptionalHyphen, "\x1F"},
    {'+', scLongDash, "\xE2\x80\x94"},   // the long dash, 151 of the ANSI page
    {'=', scShortDash, "\xE2\x80\x93"},  // the short dash, 150
    {'^', U'^', "^"},
    {'?', kPatternAnyChar, nullptr},
    {'#', kPatternAnyDigit, nullptr},
    {'$', kPatternAnyLetter, nullptr},
}};

const TCaretCode* CaretCode(char c) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    for (const TCaretCode& code : kCaretCodes)
        if (code.Code == lower) return &code;
    return nullptr;
}

// Hands each character of UTF-8 text, with its bytes, to `onChar`.
template <class OnChar>
void ForEachUtf8Char(std::string_view text, OnChar onChar) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        char32_t ch = 0;
        std::size_t length = DecodeUtf8Sequence({bytes + i, text.size() - i}, ch);
        // A byte that does not decode is handed on alone, and the step of one keeps the loop
        // moving.
        if (length == 0) {
            ch = bytes[i];
            length = 1;
        }
        onChar(ch, text.substr(i, length));
        i += length;
    }
}

// Walks a pattern, handing each caret code (null for an unknown one) and each
// ordinary character to its visitor. A "^" at the very end is ordinary.
template <class OnCode, class OnChar>
void WalkPattern(std::string_view text, OnCode onCode, OnChar onChar) {
    // Set by a "^" for the one character after it. In "^^p" the second caret is the code for a
    // plain caret, and the p is ordinary.
    bool caret = false;
    ForEachUtf8Char(text, [&](char32_t ch, std::string_view bytes) {
        if (caret) {
            caret = false;
            // The test comes before the cast, which would cut U+0170 down to 0x70 and take it for
            // the code p.
            onCode(ch < 128 ? CaretCode(static_cast<char>(ch)) : nullptr);
        } else if (ch == U'^' && bytes.data() + 1 != text.data() + text.size()) {
            caret = true;
        } else {
            onChar(ch, bytes);
        }
    });
}

}  // namespace

TFindPattern::TFindPattern(std::string_view text) {
    WalkPattern(
        text,
        [this](const TCaretCode* code) {
            // An unknown code is dropped together with its caret: "a^xb" searches for "ab".
            if (code != nullptr) Decoded_ += code->Find;
        },
        [this](char32_t ch, std::string_view) {
            // Control characters cannot be typed into the text; they would pass for the codes.
            if (ch >= 32) Decoded_ += ch;
        });
    if (Decoded_.find(static_cast<char32_t>(scParagraphEnd)) == std::u32string::npos) return;
    // "ab^pcd" decodes to five characters with the parts {0, 3} and {3, 2}. "ab^p" gives only {0,
    // 3}, since no empty part is added after the last paragraph end.
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Decoded_.size()); ++i) {
        if (Decoded_[static_cast<std::size_t>(i)] != scParagraphEnd) continue;
        Parts_.push_back({start, i + 1 - start});
        start = i + 1;
    }
    if (start < static_cast<std::int32_t>(Decoded_.size()))
        Parts_.push_back({start, static_cast<std::int32_t>(Decoded_.size()) - start});
}

std::int32_t TFindPattern::GetDecodedParsToFindStart(std::int32_t index) const {
    CheckIndex(index, DecodedParCount(), "DecodedParToFind", "TFindReplaceForm", "GetDecodedParsToFindStart");
    return Parts_[static_cast<std::size_t>(index)].Start;
}

std::int32_t TFindPattern::GetDecodedParsToFindLength(std::int32_t index) const {
    CheckIndex(index, DecodedParCount(), "DecodedParToFind", "TFindReplaceForm", "GetDecodedParsToFindLength");
    return Parts_[static_cast<std::size_t>(index)].Length;
}

// The view points into Decoded_, so it is valid only while the pattern exists.
std::u32string_view TFindPattern::Part(std::int32_t index) const {
    return std::u32string_view(Decoded_).substr(static_cast<std::size_t>(GetDecodedParsToFindStart(index)),
                                                static_cast<std::size_t>(GetDecodedParsToFindLength(index)));
}

// Ordinary characters are copied as their original bytes, and control characters stay, which
// TFindPattern drops.
std::string DecodeReplacement(std::string_view text) {
    std::string result;
    WalkPattern(
        text,
        [&result](const TCaretCode* code) {
            if (code != nullptr && code->Replacement != nullptr) result += code->Replacement;
        },
        [&result](char32_t, std::string_view bytes) { result += bytes; });
    return result;
}

const std::vector<TSpecialSymbolItem>& SpecialSymbolItems() {
    // Built on the first call and shared by the later ones.
    static const std::vector<TSpecialSymbolItem> items = [] {
        std::vector<TSpecialSymbolItem> list;
        int id = 6500;
        for (const TCaretCode& code : kCaretCodes) list.push_back({code.Code, id++, code.Replacement != nullptr});
        return list;
    }();
    return items;
}

std::u32string DecodeUtf8Text(std::string_view text) {
    std::u32string result;
    ForEachUtf8Char(text, [&result](char32_t ch, std::string_view) { result += ch; });
    return result;
}

// U+2014 falls into the third case, where 0xE0|2, 0x80|0 and 0x80|0x14 give E2 80 94. The value is
// not checked, so callers must keep to 0x10FFFF or below.
void AppendUtf8(std::string& text, char32_t ch) {
    const auto put = [&text](std::uint32_t byte) { text += static_cast<char>(byte); };
    if (ch < 0x80) {
        put(ch);
    } else if (ch < 0x800) {
        put(0xC0 | ch >> 6), put(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        put(0xE0 | ch >> 12), put(0x80 | (ch >> 6 & 0x3F)), put(0x80 | (ch & 0x3F));
    } else {
        put(0xF0 | ch >> 18), put(0x80 | (ch >> 12 & 0x3F)), put(0x80 | (ch >> 6 & 0x3F)), put(0x80 | (ch & 0x3F));
    }
}
