/*
 * Performs the single steps that edits are built from, on a small document with awkward
 * formatting, and compares full document images before and after. Most tests hand a step to Check,
 * which takes it through the history twice in each direction. Others drive a step or an operation
 * directly when they need its change summary, its flags or the pending queue. The text helpers
 * count plain characters, so formatting tags take no offset, while tabs and pictures count as one
 * character each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>

#include "editing/content_edit.h"
#include "editing/document_setting_operations.h"
#include "editing/editing_fixture.h"
#include "editing/format_object_operation.h"
#include "editing/format_paragraphs_operation.h"
#include "editing/format_style_list_operation.h"
#include "editing/format_tabs_operation.h"
#include "editing/format_text_operation.h"
#include "editing/fragment_stream.h"
#include "editing/insert_delete_operation.h"
#include "editing/move_text_operation.h"
#include "editing/sort_pars_operation.h"
#include "model/object_manager.h"
#include "model/style_list.h"
#include "model/tab_manager.h"

namespace {

class StepsTest : public EditingTest {
protected:
    StepsTest() {
        // Tags whose values hold the bytes 29 and 30 sit in every paragraph.
        TFlexibleString first = TextBytes("ab");
        first.AppendTag(caBold, 1);
        first.AppendData("cd", 2);
        // 0x1D1E consists of the bytes 29 and 30, as do the space after set on paragraph 1 and the
        // indent used in the insertion test below. Code that mistakes value bytes for something
        // else while walking a paragraph would damage these.
        first.AppendTag(caSize, 0x1D1E);
        first.AppendData("ef", 2);
        TFlexibleString second;
        second.AppendTag(caItalic, 1);
        second.AppendData("gh", 2);
        second.AppendTag(caColor, 29);
        second.AppendData("ij", 2);
        TFlexibleString third = TextBytes("kl");
        third.AppendTag(tkSpecialChar, scTab);
        third.AppendData("mn", 2);
        SetParagraphs({first, second, third});
        Doc.GetParagraphs(1).ParFormat[paSpaceAfter] = 0x1E1D;
    }

    // Performs `step` and checks that undo and redo move between the two documents exactly.
    TDocumentImage Check(std::unique_ptr<TSubOperation> step) {
        const TDocumentImage before = ImageOf(Doc);
        auto operation = History.NewOperation(0);
        TChangeSummary summary;
        PerformStep(operation.get(), std::move(step), summary);
        const TDocumentImage after = ImageOf(Doc);
        History.AddOperation(std::move(operation));
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
        History.Redo();
        EXPECT_EQ(ImageOf(Doc), after);
        History.Undo();
        EXPECT_EQ(ImageOf(Doc), before);
        History.Redo();
        return after;
    }
};

// The plain text at the start is "abcdef|ghij|kl", a tab and "mn". The 'X' in the expected texts
// stands for that tab and is replaced before comparing.
TEST_F(StepsTest, RemovalsOfEveryShapeUndoExactly) {
    struct TCase {
        std::int32_t StartPar, StartOffset, EndPar, EndOffset;
        const char* Text;
    } cases[] = {
        {0, 1, 0, 3, "adef|ghij|klX" "mn"},
        {0, 0, 0, 6, "|ghij|klXmn"},
        {0, 3, 1, 1, "abchij|klXmn"},
        {0, 2, 2, 1, "ablXmn"},
        {1, 0, 3, 0, "abcdef"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TDocumentImage start = ImageOf(Doc);
        Check(TInsertDeleteOperation::Remove(Context(), c.StartPar, c.StartOffset, c.EndPar, c.EndOffset, true));
        std::string expected = c.Text;
        for (char& ch : expected)
            if (ch == 'X') ch = scTab;
        EXPECT_EQ(TextOf(Doc), expected);
        // Check leaves the removal done. Undoing it and dropping the redo entry gives the next
        // case the same document and a clean history.
        History.Undo();
        ASSERT_EQ(ImageOf(Doc), start);
        History.ClearRedo();
    }
}

TEST_F(StepsTest, RemovalKeepsTheAttributesOfTheTextAfterIt) {
    // A position takes its format from the character before it, so position 5 reads "e". Removing
    // the three characters "bcd" moves that spot to position 2. The tag that switches bold on sits
    // before "c", within the removed range, so the step has to keep its effect for "ef".
    const TCharFormatingState atE = FormatAtByte(Doc.GetParagraphs(0).Content(),
                                                 InsertionByteOffset(Doc.GetParagraphs(0).Content(), 5));
    Check(TInsertDeleteOperation::Remove(Context(), 0, 1, 0, 4, true));
    const TFlexibleString& content = Doc.GetParagraphs(0).Content();
    EXPECT_EQ(FormatAtByte(content, InsertionByteOffset(content, 2)), atE);  // "f" still bold at its size
}

TEST_F(StepsTest, JoinedParagraphTakesTheEndFormatAndUndoSplitsBoth) {
    const TParFormatingState endFormat = Doc.GetParagraphs(1).ParFormat;
    // Cuts "def" and "gh", joining the rest as "abcij". The format of the paragraph where the
    // removal ends wins, including the space after that the constructor gave it.
    Check(TInsertDeleteOperation::Remove(Context(), 0, 3, 1, 2, true));
    EXPECT_EQ(Doc.ParagraphCount(), 2);
    EXPECT_EQ(Doc.GetParagraphs(0).ParFormat, endFormat);
}

TEST_F(StepsTest, InsertingStreamsWithBreaksAndFormats) {
    TFlexibleString stream = TextBytes("xy");
    stream.AppendTag(tkSpecialChar, scParagraphEnd);
    // The writer works on the same string that the test appends to directly, so the order of calls
    // is the order in the stream: a paragraph's text, its end character, then EndParagraph with
    // its format.
    TFragmentWriter writer(stream);
    TParFormatingState format = DefaultParFormat();
    format[paRightIndent] = 0x1D1D1E;
    writer.EndParagraph(format, true);
    writer.AppendContent(TextBytes("mid"));
    stream.AppendTag(tkSpecialChar, scParagraphEnd);
    writer.EndParagraph(format, false);
    stream.AppendTag(caUnderline, 1);
    stream.AppendData("z", 1);
    // Underlining is switched off again at the end of the stream, which is where "ij" follows once
    // it is inserted.
    stream.AppendTag(caUnderline, 0);
    const TParFormatingState splitFormat = Doc.GetParagraphs(1).ParFormat;
    Check(TInsertDeleteOperation::Insert(Context(), 1, 2, stream, true));
    // Inserting three pieces at offset 2 splits "ghij": "gh" takes on "xy", "mid" stands alone and
    // "z" goes before "ij". The first two paragraphs get the stream's format, and the last,
    // holding the old tail, keeps the format of the paragraph that was split.
    EXPECT_EQ(TextOf(Doc), "abcdef|ghxy|mid|zij|kl\x05mn");
    EXPECT_EQ(Doc.GetParagraphs(1).ParFormat, format);
    EXPECT_EQ(Doc.GetParagraphs(2).ParFormat, format);
    EXPECT_EQ(Doc.GetParagraphs(3).ParFormat, splitFormat);
}

TEST_F(StepsTest, SingleCharacterFlagsAndEndPosition) {
    auto step = TInsertDeleteOperation::Insert(Context(), 2, 1, TextBytes(" "), true);
    TChangeSummary summary;
    // Redo is also how a step is performed the first time. The end position is the start plus the
    // inserted length, here 1 + 1 = 2.
    step->Redo(summary);
    EXPECT_TRUE(step->HasFlag(TInsertDeleteOperation::SingleChar));
    EXPECT_TRUE(step->HasFlag(TInsertDeleteOperation::IsSpace));
    std::int32_t par = 0, offset = 0;
    step->GetEndPosition(par, offset);
    EXPECT_EQ(par, 2);
    EXPECT_EQ(offset, 2);
}

TEST_F(StepsTest, RemovingToTheEndTakesWholeParagraphsAndPendingEntries) {
    // Removing paragraphs 1 and 2 drops their entries, and undo does not bring them back, so only
    // 0 is left after the final redo.
    Applier.Pending = {0, 1, 2};
    Check(TInsertDeleteOperation::Remove(Context(), 1, 0, 3, 0, true));
    EXPECT_EQ(Doc.ParagraphCount(), 1);
    History.Undo();
    History.Redo();
    EXPECT_EQ(Applier.Pending, (std::set<std::int32_t>{0}));
}

TEST_F(StepsTest, PendingEntriesShiftWhenParagraphsJoinAndSplit) {
    Applier.Pending = {0, 1, 2};
    auto join = TInsertDeleteOperation::Remove(Context(), 0, 3, 1, 2, true);
    TChangeSummary summary;
    join->Redo(summary);
    EXPECT_EQ(Applier.Pending, (std::set<std::int32_t>{0, 1}));  // 1 went with the join, 2 moved up
    join->Undo(summary);
    // Undo puts a paragraph back at 1, which shifts entry 1 to 2. The entry lost in the join does
    // not return, hence {0, 2} and not the original three.
    EXPECT_EQ(Applier.Pending, (std::set<std::int32_t>{0, 2}));
}

TEST_F(StepsTest, FormattingTextRestoresEveryTag) {
    // The state starts out undefined so that only the attributes assigned below are meant to
    // change; bold is set to 0 here, which differs from leaving it undefined.
    TCharFormatingState bold = TCharFormatingState::Undefined();
    bold[caBold] = 0;
    bold[caSize] = 48;
    Check(std::make_unique<TFormatTextOperation>(Context(), 0, 1, 1, 3, bold));
    const TFlexibleString& content = Doc.GetParagraphs(0).Content();
    // Position 4 reads "d", which was bold and lies inside the range. In the second paragraph
    // position 4 reads "j", just past the range's end at 3, so it must still have the default
    // size.
    const TCharFormatingState atD = FormatAtByte(content, InsertionByteOffset(content, 4));
    EXPECT_EQ(atD[caBold], 0);
    EXPECT_EQ(atD[caSize], 48);
    const TFlexibleString& second = Doc.GetParagraphs(1).Content();
    EXPECT_EQ(FormatAtByte(second, InsertionByteOffset(second, 4))[caSize], DefaultCharFormat()[caSize]);
}

// Layout normalises every paragraph it reads, between any two calls of a
// step: each step must still find the bytes it keeps offsets to, and undo
// must give the document back as it was.
TEST_F(StepsTest, StepsFindTheirBytesAfterLayoutNormalisedThem) {
    const auto normaliseAll = [this] {
        for (std::int32_t p = 0; p < Doc.ParagraphCount(); ++p) Doc.GetParagraphs(p).NormaliseContent();
    };
    TCharFormatingState bold = TCharFormatingState::Undefined();
    bold[caBold] = 1;
    TFlexibleString redundant = TextBytes(" word");
    redundant.AppendTag(caBold, 0);  // plain text is not bold anyway
    redundant.AppendData("s ", 2);
    // Functions are stored rather than finished steps, so that each step is built when its turn
    // comes, against the document that the previous one has been undone from.
    const std::function<std::unique_ptr<TSubOperation>()> steps[] = {
        // The tags restoring the attributes after the range land behind the end mark.
        [&] { return std::make_unique<TFormatTextOperation>(Context(), 0, 0, 1, 5, bold); },
        [&] { return std::make_unique<TFormatTextOperation>(Context(), 2, 1, 2, 6, bold); },
        [&] { return TInsertDeleteOperation::Insert(Context(), 2, 1, redundant, true); },
        // Bold "cd" goes; the bold tag left for "ef" meets the one the size change follows.
        [&] { return TInsertDeleteOperation::Remove(Context(), 0, 1, 0, 4, true); },
        [&] { return TInsertDeleteOperation::Remove(Context(), 0, 2, 1, 1, true); },
    };
    // The first image must already be of normalised content; otherwise the comparison after undo
    // and normalising would fail on tags that merely changed their form.
    normaliseAll();
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const TDocumentImage before = ImageOf(Doc);
        auto operation = History.NewOperation(0);
        TChangeSummary summary;
        PerformStep(operation.get(), steps[i](), summary);
        History.AddOperation(std::move(operation));
        // Normalising comes between performing and undoing, and again after each undo and redo,
        // since those are the moments when kept byte offsets could go stale.
        normaliseAll();
        const TDocumentImage after = ImageOf(Doc);
        for (int round = 0; round < 2; ++round) {
            History.Undo();
            normaliseAll();
            ASSERT_EQ(ImageOf(Doc), before);
            History.Redo();
            normaliseAll();
            ASSERT_EQ(ImageOf(Doc), after);
        }
        History.Undo();
        History.ClearRedo();
    }
}

TEST_F(StepsTest, ParagraphFormatsSwapAndLargeValuesAreClampedOnEntry) {
    TParFormatingState change = TParFormatingState::Undefined();
    change[paFirstIndent] = -20000000;
    change[paKeepWithNext] = 1;
    const TDocumentImage after = Check(std::make_unique<TFormatParagraphsOperation>(Context(), 0, 2, change));
    // -20000000 does not fit in 24 bits and becomes the lower limit. Below, 9000000 is cut to the
    // upper limit although it is smaller than 16777215, the largest unsigned 24-bit number, so the
    // packed range is not the unsigned one.
    EXPECT_EQ(after.Formats[1][paFirstIndent], kMinPacked24);
    EXPECT_EQ(after.Formats[2][paKeepWithNext], 1);
    EXPECT_EQ(ClampTo24Bits(9000000), kMaxPacked24);
}

TEST_F(StepsTest, PageSettingsSwapAndRepaginateEverything) {
    TPageParams params = Doc.PageParams();
    params.PageWidth = 16000;
    params.LeftMargin = 1;
    // A copy, not a reference, since the step replaces the settings in the document and this value
    // is needed after the undo.
    const TPageParams before = Doc.PageParams();
    auto operation = History.NewOperation(20);
    TChangeSummary summary;
    PerformStep(operation.get(), std::make_unique<TChangePageParamsOperation>(Context(), params), summary);
    EXPECT_TRUE(summary.WholeDocument);
    EXPECT_EQ(Doc.PageParams().PageWidth, 16000);
    History.AddOperation(std::move(operation));
    History.Undo();
    EXPECT_EQ(Doc.PageParams(), before);
}

TEST_F(StepsTest, DefaultLanguageAndObjectSizesToggle) {
    Doc.Defaults.DefaultLanguageCoding = 3;
    auto operation = History.NewOperation(550);
    TChangeSummary summary;
    PerformStep(operation.get(), std::make_unique<TChangeDefLangOperation>(Context(), 7), summary);
    // The picture is added directly, outside the history, so undo only resets its sizes and the id
    // still finds it afterwards.
    const std::int32_t id = Doc.Objects().AddObject(std::make_unique<TDocPicture>());
    // A second step in the same operation: the single undo below must revert both the language and
    // the sizes, here the vertical scale from 60 back to 100.
    PerformStep(operation.get(), std::make_unique<TFormatObjectOperation>(Context(), id, 0, TObjectSizeValues{10, 20, 50, 60}),
                summary);
    EXPECT_EQ(Doc.Defaults.DefaultLanguageCoding, 7);
    EXPECT_EQ(Doc.Objects().ObjectById(id)->ScaleY, 60);
    History.AddOperation(std::move(operation));
    History.Undo();
    EXPECT_EQ(Doc.Defaults.DefaultLanguageCoding, 3);
    EXPECT_EQ(Doc.Objects().ObjectById(id)->ScaleY, 100);
}

// Destinations are given in the document as it is before the move. In the third case "ef", the
// paragraph end and "g" go, leaving "abcdhij" as one paragraph; the destination behind "i" becomes
// offset 4 + (3 - 1) = 6 there, and inserting the text gives "abcdhief" and "gj".
TEST_F(StepsTest, MoveWithinAndAcrossParagraphs) {
    struct TCase {
        TTextPoint Start, End, Destination;
        const char* Text;
    } cases[] = {
        {{0, 0}, {0, 2}, {1, 2}, "cdef|ghabij|kl\x05mn"},
        {{1, 1}, {1, 3}, {0, 0}, "hiabcdef|gj|kl\x05mn"},
        // The destination lies later in the source's last paragraph.
        {{0, 4}, {1, 1}, {1, 3}, "abcdhi" "ef|" "gj|kl\x05mn"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TDocumentImage start = ImageOf(Doc);
        Check(std::make_unique<TMoveTextOperation>(Context(), c.Start, c.End, c.Destination));
        EXPECT_EQ(TextOf(Doc), c.Text);
        History.Undo();
        ASSERT_EQ(ImageOf(Doc), start);
        History.ClearRedo();
    }
}

TEST_F(StepsTest, MovedTextKeepsItsAttributesAndItsObjects) {
    // The object must exist first, because the tag in the text refers to it by id.
    const std::int32_t id = Doc.Objects().AddObject(std::make_unique<TDocPicture>());
    TDocObject* picture = Doc.Objects().ObjectById(id);
    TFlexibleString withPicture = TextBytes("p");
    withPicture.AppendTag(tkPicture, id);
    withPicture.AppendTag(caBold, 1);
    withPicture.AppendData("q", 1);
    SetParagraphs({withPicture, TextBytes("rs")});
    Check(std::make_unique<TMoveTextOperation>(Context(), TTextPoint{0, 0}, TTextPoint{0, 3}, TTextPoint{1, 1}));
    EXPECT_EQ(TextOf(Doc), "|rp\x06qs");
    const TFlexibleString& content = Doc.GetParagraphs(1).Content();
    // In "rp", picture, "qs" position 4 reads the moved "q", still bold, and position 5 reads "s",
    // which must not have picked bold up from the text put before it.
    EXPECT_EQ(FormatAtByte(content, InsertionByteOffset(content, 4))[caBold], 1);
    EXPECT_EQ(FormatAtByte(content, InsertionByteOffset(content, 5))[caBold], 0);
    History.Undo();
    // Comparing addresses shows that the object survived the move and its undo, rather than being
    // freed and created again under the same id.
    EXPECT_EQ(Doc.Objects().ObjectById(id), picture);
}

// The arguments are the point, then the start and end of the removed range. On one line of text 9
// - (5 - 2) = 6; two paragraphs further on only the paragraph number drops, by 2 - 1; in the
// range's last paragraph the point joins the start's paragraph at 2 + (8 - 5) = 5.
TEST(MapPointAfterRemoval, DestinationsAfterTheSource) {
    // Same paragraph, later paragraph, and later in the source's last paragraph.
    EXPECT_EQ(MapPointAfterRemoval({0, 9}, {0, 2}, {0, 5}), (TTextPoint{0, 6}));
    EXPECT_EQ(MapPointAfterRemoval({4, 3}, {1, 2}, {2, 5}), (TTextPoint{3, 3}));
    EXPECT_EQ(MapPointAfterRemoval({2, 8}, {1, 2}, {2, 5}), (TTextPoint{1, 5}));
}

TEST_F(StepsTest, SortRecordsSwapsAndASortedRangeRecordsNothing) {
    SetTexts({"pear", "apple", "fig"});
    auto operation = History.NewOperation(430);
    TChangeSummary summary;
    EXPECT_TRUE(SortParagraphs(operation.get(), Context(), 0, 2, false, summary));
    EXPECT_TRUE(summary.WholeDocument);
    EXPECT_EQ(TextOf(Doc), "apple|fig|pear");
    History.AddOperation(std::move(operation));
    History.Undo();
    EXPECT_EQ(TextOf(Doc), "pear|apple|fig");
    History.Redo();

    // From here the sorted text counts as saved and unmodified, so any trace left by the second,
    // needless sort would show.
    History.MarkSaved();
    Doc.SetModified(false);
    auto again = History.NewOperation(430);
    TChangeSummary none;
    EXPECT_FALSE(SortParagraphs(again.get(), Context(), 0, 2, false, none));
    EXPECT_FALSE(none.WholeDocument);
    // An operation that received no steps is offered to the history anyway; the count staying at 1
    // shows that it is not kept.
    History.AddOperation(std::move(again));
    EXPECT_EQ(History.OperationCount(), 1);
    EXPECT_FALSE(Doc.Modified());

    // This operation never enters the history; only its effect on the text is checked.
    auto descending = History.NewOperation(430);
    EXPECT_TRUE(SortParagraphs(descending.get(), Context(), 0, 2, true, summary));
    EXPECT_EQ(TextOf(Doc), "pear|fig|apple");
}

TEST_F(StepsTest, TabsSetTheIntervalAndTheParagraphTables) {
    const std::int32_t interval = Doc.TabTables().DefaultTabInterval();
    // The arguments are the interval, the tab table and the first and last paragraph. Paragraph 2
    // lies outside the range and keeps its default table, while the interval applies to the
    // document as a whole.
    const TDocumentImage after = Check(std::make_unique<TFormatTabsOperation>(Context(), 360, 4, 0, 1));
    EXPECT_EQ(after.Formats[0][paTabTable], 4);
    EXPECT_EQ(after.Formats[2][paTabTable], DefaultParFormat()[paTabTable]);
    EXPECT_EQ(Doc.TabTables().DefaultTabInterval(), 360);
    History.Undo();
    EXPECT_EQ(Doc.TabTables().DefaultTabInterval(), interval);
}

TEST_F(StepsTest, StyleListSwapRestylesParagraphsOfDeletedStyles) {
    // The base is an index into the list the style is added to, so Note with base 1 builds on
    // Quote, and Quote with base 0 on Normal.
    auto named = [](const char* name, std::int32_t base) {
        auto style = std::make_unique<TStyle>();
        style->Name = name;
        style->BaseStyle = base;
        return style;
    };
    Doc.Styles().Add(named("Normal", -1));
    Doc.Styles().Add(named("Quote", 0));
    Doc.Styles().Add(named("Note", 1));
    for (std::int32_t p = 0; p < 3; ++p) Doc.GetParagraphs(p).ParFormat[paStyle] = p;
    TFormatStyleListInfo info;
    info.NewList = std::make_unique<TStyleList>(&Doc, &Doc.TabTables());
    info.NewList->Add(named("Normal", -1));
    // Without Quote, Note needs a new base and gets Normal. The deleted index below counts in the
    // old list.
    info.NewList->Add(named("Note", 0));
    info.Deleted = {1};
    const TStyleList* oldList = &Doc.Styles();
    const TDocumentImage after = Check(std::make_unique<TFormatStyleListOperation>(Context(), std::move(info)));
    EXPECT_EQ(after.Formats[1][paStyle], 0);  // Quote is gone: its base Normal
    EXPECT_EQ(after.Formats[2][paStyle], 1);  // Note moved down
    EXPECT_EQ(Doc.Styles().Count(), 2);
    History.Undo();
    // Undo has to bring back the old list object itself, so the list not in use must stay alive
    // while the step can still be undone or redone.
    EXPECT_EQ(&Doc.Styles(), oldList);
}

}  // namespace
