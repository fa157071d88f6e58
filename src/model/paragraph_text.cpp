/*
 * Classifies characters as letters, digits or separators, the first two by the language in force
 * there, over a paragraph's buffer or a string held here.
 */
#include "model/paragraph_text.h"

#include <algorithm>

#include "foundation/char_classes.h"
#include "model/char_format_walk.h"
#include "model/paragraph.h"
#include "platform/letter_classes.h"

TParagraphText::TParagraphText(TParagraph& paragraph)
    : Plain_(reinterpret_cast<const char*>(paragraph.PlainText().Data()),
             static_cast<std::size_t>(paragraph.PlainLength())) {
    ForEachAttributeChange(paragraph, caLanguage,
                           [this](std::int32_t i, std::int32_t language) { Languages_.emplace_back(i, language); });
}

// Plain_ views Owned_, so Owned_ must stay declared before it.
TParagraphText::TParagraphText(std::string plain, std::int32_t language) : Owned_(std::move(plain)), Plain_(Owned_) {
    Languages_.emplace_back(0, language);
}

std::int32_t TParagraphText::LanguageAt(std::int32_t i) const {
    // Finds the first change beyond i; the one before it applies. With changes at 0 and 5,
    // character 4 takes the first and 5 the second.
    auto after = std::upper_bound(Languages_.begin(), Languages_.end(), i,
                                  [](std::int32_t index, const auto& change) { return index < change.first; });
    return after == Languages_.begin() ? DefaultCharFormat()[caLanguage] : std::prev(after)->second;
}

bool TParagraphText::IsLetterOrDigit(std::int32_t i) const {
    return i >= 0 && i < Length() && IsLetterOrDigitInLanguage((*this)[i], LanguageAt(i));
}

bool TParagraphText::IsSeparator(std::int32_t i) const { return CharClasses().WordSeparators[(*this)[i]]; }
