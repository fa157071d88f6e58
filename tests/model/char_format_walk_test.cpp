#include "model/char_format_walk.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/content_builder.h"
#include "model/paragraph.h"

namespace {
using B = TContentBuilder;
using TChanges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// What the character-by-character walk says: the value at the first character and wherever it changes.
TChanges ChangesByEachCharacter(TParagraph& paragraph, int attribute) {
    TChanges changes;
    ForEachCharFormat(paragraph, 0, paragraph.PlainLength(), [&](std::int32_t i, const TCharFormatingState& f) {
        if (changes.empty() || changes.back().second != f[attribute]) changes.emplace_back(i, f[attribute]);
    });
    return changes;
}

TChanges Changes(TParagraph& paragraph, int attribute) {
    TChanges changes;
    ForEachAttributeChange(paragraph, attribute, [&](std::int32_t i, std::int32_t v) { changes.emplace_back(i, v); });
    return changes;
}

TEST(ForEachAttributeChange, AgreesWithTheCharacterWalk) {
    const std::int32_t english = DefaultCharFormat()[caLanguage];
    const TFlexibleString contents[] = {
        B().End().Bytes(),
        B().Text("plain text").End().Bytes(),
        B().Tag(caLanguage, 1049).Text("ab").Tag(caLanguage, 1032).Text("cd").End().Bytes(),
        // Other attributes and special characters in between change nothing.
        B().Text("a").Tag(caBold, 1).Text("b").Tag(tkSpecialChar, scTab).Tag(caLanguage, 1049)
            .Tag(tkPicture, 3).Text("c").Tag(caLanguage, english).Text("d").End().Bytes(),
        // Setting the value it already has, and a change right before the end mark.
        B().Tag(caLanguage, english).Text("ab").Tag(caLanguage, 1049).End().Bytes(),
        // Tags of unknown kinds take no position.
        B().Text("a").Tag(200, 5).Tag(caLanguage, 1049).Text("b").End().Bytes(),
    };
    for (const TFlexibleString& content : contents) {
        TParagraph paragraph(DefaultParFormat());
        paragraph.SetContent(content);
        EXPECT_EQ(Changes(paragraph, caLanguage), ChangesByEachCharacter(paragraph, caLanguage))
            << AsString(paragraph.PlainText());
    }
    TParagraph paragraph(DefaultParFormat());
    paragraph.SetContent(B().Text("ab").Tag(caLanguage, 1049).Text("c").End().Bytes());
    EXPECT_EQ(Changes(paragraph, caLanguage), (TChanges{{0, english}, {2, 1049}}));
}

}  // namespace
