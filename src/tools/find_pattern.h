#pragma once
// A find text as the search sees it: the caret codes turned into the plain-text
// codes of the special characters and the three wildcards, and cut into one
// part per paragraph when it spans paragraphs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The wildcards; below them are the special character codes of the plain text.
inline constexpr char32_t kPatternAnyChar = 13;
inline constexpr char32_t kPatternAnyDigit = 14;
inline constexpr char32_t kPatternAnyLetter = 15;

class TFindPattern {
public:
    // `text` is UTF-8, as the find box holds it; an invalid byte stands for itself.
    explicit TFindPattern(std::string_view text);

    // Unicode characters, the special codes 2..12 and the wildcards 13..15.
    const std::u32string& Decoded() const { return Decoded_; }
    bool IsEmpty() const { return Decoded_.empty(); }
    // A pattern with a paragraph end is matched paragraph by paragraph: each
    // part but the last ends with the paragraph end code; without one there are no parts.
    std::int32_t DecodedParCount() const { return static_cast<std::int32_t>(Parts_.size()); }
    std::int32_t GetDecodedParsToFindStart(std::int32_t index) const;
    std::int32_t GetDecodedParsToFindLength(std::int32_t index) const;
    std::u32string_view Part(std::int32_t index) const;

private:
    struct TPart {
        std::int32_t Start, Length;
    };
    std::u32string Decoded_;
    std::vector<TPart> Parts_;
};

// A replacement text as it is typed in: the caret codes a replacement may hold
// become the characters typing them would give (a paragraph break, a tab...),
// the others are dropped. The result is still UTF-8.
std::string DecodeReplacement(std::string_view text);

// UTF-8 as characters; an invalid byte stands for itself.
std::u32string DecodeUtf8Text(std::string_view text);
void AppendUtf8(std::string& text, char32_t ch);

// What the "Add Special Symbol" menus offer: the caret code and its menu text's string id.
struct TSpecialSymbolItem {
    char Code;
    int StringId;
    bool InReplacement;
};
const std::vector<TSpecialSymbolItem>& SpecialSymbolItems();
