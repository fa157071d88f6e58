/*
 * Checks how paragraph content, a byte string mixing text with 8-byte tags, is normalised,
 * flattened to plain text and addressed by character index. TContentBuilder makes both the inputs
 * and the expected bytes. Normalising drops formatting tags that change nothing, and a paragraph
 * remembers that it has been done until its content changes. Character indexes count text bytes
 * and the tags that yield a character, so they differ from byte offsets wherever a formatting tag
 * stands.
 */
#include "model/paragraph.h"

#include <gtest/gtest.h>

#include <functional>

#include "content_builder.h"

namespace {

using B = TContentBuilder;

struct NormaliseCase {
    const char* name;
    // Functions rather than finished builders, so the content is built when the test runs and not
    // during static initialisation.
    std::function<B()> input;
    std::function<B()> expected;
};

// A formatting tag stays pending until text, a special character or an object commits it. Before
// that, a later tag of the same kind replaces it, and a tag that brings back the committed value
// disappears. With bold off by default, A, bold 1, bold 0, B therefore shrinks to AB. The limit
// rows count bytes: 7 letters and one tag are 15 and stay as they are, 8 letters and one tag are
// 16 and lose the tag.
const NormaliseCase kNormalise[] = {
    {"tag restoring the committed value cancels both",
     [] { return B().Text("A").Tag(caBold, 1).Tag(caBold, 0).Text("B").End(); },
     [] { return B().Text("AB").End(); }},
    {"repeated value is redundant",
     [] { return B().Tag(caBold, 1).Tag(caBold, 1).Text("B").End(); },
     [] { return B().Tag(caBold, 1).Text("B").End(); }},
    {"later tag of the same kind replaces the earlier",
     [] { return B().Text("A").Tag(caSize, 20).Tag(caSize, 28).Text("B").End(); },
     [] { return B().Text("A").Tag(caSize, 28).Text("B").End(); }},
    {"tag equal to the default at the start is dropped",
     [] { return B().Tag(caSize, 24).Tag(caBold, 0).Text("A").End(); },
     [] { return B().Text("A").End(); }},
    {"replacing a pending tag moves the tags behind it",
     [] { return B().Text("A").Tag(caSize, 20).Tag(caBold, 1).Tag(caSize, 30).Tag(caItalic, 1).Text("B").End(); },
     [] { return B().Text("A").Tag(caBold, 1).Tag(caSize, 30).Tag(caItalic, 1).Text("B").End(); }},
    {"pending tag after a replaced one is still replaced correctly",
     [] { return B().Text("A").Tag(caSize, 20).Tag(caBold, 1).Tag(caSize, 30).Tag(caBold, 0).Text("B").End(); },
     [] { return B().Text("A").Tag(caSize, 30).Text("B").End(); }},
    {"special character commits the format",
     [] { return B().Tag(caBold, 1).Tag(tkSpecialChar, scTab).Tag(caBold, 1).Text("A").End(); },
     [] { return B().Tag(caBold, 1).Tag(tkSpecialChar, scTab).Text("A").End(); }},
    {"object tag commits the format",
     [] { return B().Tag(caItalic, 1).Tag(tkPicture, 77).Tag(caItalic, 0).Text("A").End(); },
     [] { return B().Tag(caItalic, 1).Tag(tkPicture, 77).Tag(caItalic, 0).Text("A").End(); }},
    {"unknown kinds are kept and skipped",
     [] { return B().Text("A").Tag(20, 5).Tag(caBold, 1).Tag(20, 6).Tag(caBold, 0).Text("B").End(); },
     [] { return B().Text("A").Tag(20, 5).Tag(20, 6).Text("B").End(); }},
    {"trailing formatting tags go from content longer than 15 bytes",
     [] { return B().Text("AB").End().Tag(caBold, 1).Tag(caItalic, 1); },
     [] { return B().Text("AB").End(); }},
    {"content of 15 bytes keeps a trailing tag",
     [] { return B().Text("ABCDEFG").Tag(caBold, 1); },
     [] { return B().Text("ABCDEFG").Tag(caBold, 1); }},
    {"content of 16 bytes loses it",
     [] { return B().Text("ABCDEFGH").Tag(caBold, 1); },
     [] { return B().Text("ABCDEFGH"); }},
    {"a short paragraph end with its format stays",
     [] { return B().Tag(caSize, 20).End(); },
     [] { return B().Tag(caSize, 20).End(); }},
};

}  // namespace

TEST(Paragraph, NormaliseContent) {
    for (const auto& c : kNormalise) {
        // A copy of the built bytes, because normalising edits the string it is given.
        TFlexibleString content = c.input().Bytes();
        NormaliseEncodedContent(content);
        EXPECT_EQ(AsString(content), c.expected().String()) << c.name;
    }
}

TEST(Paragraph, TrailingTagTrimStopsAtFifteenBytes) {
    // 7 text bytes and two tags: the trim removes the last tag (23 bytes) and
    // stops at 15 bytes.
    TFlexibleString content = B().Text("ABCDEFG").Tag(caBold, 1).Tag(caItalic, 1).Bytes();
    // The length is tested again before each removal: 23 is above 15 so italic goes, then 15 is
    // not above 15 so bold stays although nothing follows it.
    NormaliseEncodedContent(content);
    EXPECT_EQ(AsString(content), B().Text("ABCDEFG").Tag(caBold, 1).String());
}

TEST(Paragraph, NormalisedMarkClearedByChange) {
    TParagraph p(DefaultParFormat());
    p.SetContent(B().Text("A").Tag(caBold, 1).Tag(caBold, 0).Text("B").End().Bytes());
    // Setting content does not normalise it; the redundant bold pair is still there until
    // NormaliseContent runs.
    EXPECT_FALSE(p.IsNormalised());
    p.NormaliseContent();
    EXPECT_TRUE(p.IsNormalised());
    EXPECT_EQ(AsString(p.Content()), B().Text("AB").End().String());
    EXPECT_EQ(AsString(p.PlainText()), "AB\x02");
    // Any later append may bring in a redundant tag, so the mark has to fall even though this tag
    // differs from the current format.
    p.AppendTag(caBold, 1);
    EXPECT_FALSE(p.IsNormalised());
}

TEST(Paragraph, NewParagraphHoldsOnlyTheEndMark) {
    TParagraph p(DefaultParFormat());
    // A paragraph is not empty even when new: its content already ends with the end mark, which
    // counts as one plain character.
    EXPECT_EQ(AsString(p.PlainText()), "\x02");
    EXPECT_EQ(AsString(p.Content()), B().End().String());
}

TEST(Paragraph, PlainTextOfTags) {
    TFlexibleString plain;
    // Special characters and objects become one character each: tab 5, picture 6, OLE object 7,
    // long dash 0A, paragraph end 2. The bold tag and the unknown kind 200 add nothing.
    const TFlexibleString encoded = B().Text("a").Tag(caBold, 1).Tag(tkSpecialChar, scTab).Tag(tkPicture, 3)
                                        .Tag(tkOLEObject, 4).Tag(200, 9).Tag(tkSpecialChar, scLongDash).End().Bytes();
    BuildPlainText(encoded.Data(), encoded.Length(), plain);
    EXPECT_EQ(AsString(plain), "a\x05\x06\x07\x0A\x02");
    // A tag cut off at the end produces nothing.
    TFlexibleString cut;
    // 13 bytes are the letter, the whole bold tag and the first half of the tab tag, so the reader
    // must check that a full tag remains before it decodes one.
    BuildPlainText(encoded.Data(), 1 + 8 + 4, cut);
    EXPECT_EQ(AsString(cut), "a");
    // More content adds to what is there.
    BuildPlainText(encoded.Data(), encoded.Length(), cut);
    EXPECT_EQ(AsString(cut), "aa\x05\x06\x07\x0A\x02");
}

TEST(Paragraph, ObjectTagsHoldIdsNotAddresses) {
    // The largest positive 32-bit id has to survive encoding and reading back unchanged.
    const TFlexibleString encoded = B().Tag(tkPicture, 0x7FFFFFFF).Bytes();
    EXPECT_EQ(ReadTag(encoded.Data()).Value, 0x7FFFFFFF);
    EXPECT_EQ(encoded[7], 1);
}

TEST(Paragraph, CharIndexToByteOffset) {
    TParagraph p(DefaultParFormat());
    p.SetContent(B().Tag(caBold, 1).Text("AB").Tag(caItalic, 1).Text("C").End().Bytes());
    struct Row { std::int32_t index, offset; };
    // Byte layout: bold tag 0..7, A at 8, B at 9, italic tag 10..17, C at 18, end mark at 19. An
    // index gives the offset of the character itself, past the tags before it, so 2 gives 18 and
    // not 10. Indexes out of range are clamped to the first character or the end mark.
    const Row rows[] = {{-5, 8}, {0, 8}, {1, 9}, {2, 18}, {3, 19}, {99, 19}};
    for (auto [index, offset] : rows) EXPECT_EQ(p.CharIndexToByteOffset(index), offset) << index;
}

TEST(Paragraph, GetCharFormatAt) {
    TParagraph p(DefaultParFormat());
    p.SetContent(B().Tag(caBold, 1).Text("AB").Tag(caItalic, 1).Text("C").Tag(caBold, 0).Text("D").End().Bytes());
    struct Row { std::int32_t index, bold, italic; };
    // Above 0, an index reports the format of the character before it, as a caret there would
    // continue it: 2 is still B's format without italic, although C follows.
    const Row rows[] = {
        {0, 1, 0},  // the first character's own format: leading tags apply
        {1, 1, 0}, {2, 1, 0},
        {3, 1, 1},  // after C
        {4, 0, 1},  // after D
        {5, 0, 1},  // beyond the end: clamped to the end mark
    };
    for (auto [index, bold, italic] : rows) {
        const TCharFormatingState f = p.GetCharFormatAt(index);
        EXPECT_EQ(f[caBold], bold) << index;
        EXPECT_EQ(f[caItalic], italic) << index;
        // The returned state is complete: attributes without a tag are filled from the default
        // format.
        EXPECT_EQ(f[caSize], DefaultCharFormat()[caSize]) << index;
    }
    // Nothing here normalises explicitly, so the query itself does it. Byte offsets taken before
    // such a call may no longer fit the content.
    EXPECT_TRUE(p.IsNormalised());
}
