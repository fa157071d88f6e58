#pragma once
// The plain text of a paragraph together with the language of each character,
// which decides what counts as a letter or a digit there.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TParagraph;

class TParagraphText {
public:
    // Sees the paragraph's plain text, which must not change while this lives.
    explicit TParagraphText(TParagraph& paragraph);
    // Text in one language, for callers that have no paragraph.
    TParagraphText(std::string plain, std::int32_t language);
    // The text may be the object's own, which a copy would leave behind.
    TParagraphText(const TParagraphText&) = delete;
    TParagraphText& operator=(const TParagraphText&) = delete;

    std::int32_t Length() const { return static_cast<std::int32_t>(Plain_.size()); }
    // 0 outside the text, so scans may look one character past either end.
    std::uint8_t operator[](std::int32_t i) const {
        return i >= 0 && i < Length() ? static_cast<std::uint8_t>(Plain_[static_cast<std::size_t>(i)]) : 0;
    }
    bool IsLetterOrDigit(std::int32_t i) const;
    bool IsSeparator(std::int32_t i) const;

private:
    std::int32_t LanguageAt(std::int32_t i) const;

    std::string Owned_;
    std::string_view Plain_;
    // Language changes: (first character, language), ascending.
    std::vector<std::pair<std::int32_t, std::int32_t>> Languages_;
};
