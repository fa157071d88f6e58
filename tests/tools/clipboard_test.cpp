/*
 * Exercises copying, pasting, the collecting bank and the questions at shutdown through an
 * in-memory system clipboard. Most tests fill a document, place foreign blocks or copy a
 * selection, run a command by its id and compare the text or the formats offered. The fixture also
 * plays the host that the manager turns to when it asks about closing.
 */
#include "tools/clipboard_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codings/coding_format_catalog.h"
#include "editing/block_fixture.h"
#include "layout/selection.h"
#include "model/object_manager.h"
#include "model/picture_loading.h"
#include "platform/code_pages.h"
#include "platform/png_codec.h"
#include "platform/system_clipboard.h"
#include "support/headless_ui_scope.h"
#include "tools/clipboard_commands.h"
#include "tools/piggy_bank.h"
#include "tools/text_search.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string BlockText(const std::optional<std::vector<std::uint8_t>>& data) {
    return data ? std::string(data->begin(), data->end()) : "<none>";
}

// Four by four opaque pixels of one colour, encoded in memory so that no picture file is needed.
std::vector<std::uint8_t> SmallPng() {
    TDecodedPicture picture;
    picture.Width = picture.Height = 4;
    picture.Pixels.assign(16, MakeArgb(255, 200, 10, 10));
    return EncodePng(picture);
}

// The fixture is its own close host: showing the bank is only counted, and saving it answers with
// BankSaved.
class ClipboardTest : public BlockTest, public TClipboardCloseHost {
protected:
    ClipboardTest() : Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()), Catalog(Codings) {}

    void ShowBank(TDocument&) override { ++BankShown; }
    bool SaveBankAs(TDocument&) override { return BankSaved; }

    void Select(std::int32_t startPar, std::int32_t from, std::int32_t endPar, std::int32_t to) {
        SetSelection(Doc, At(startPar, from), At(endPar, to), 0);
    }
    // Drops the selection left by an earlier step before placing the caret.
    void Caret(std::int32_t par, std::int32_t offset) {
        CollapseSelection(Doc);
        SetCaretAt(Doc, par, offset, 0, kNeverPreviousLine);
    }
    bool Command(int id, TClipboardFormat special = cfNone) {
        TClipboardCommandContext context{&Editing->History(), Manager};
        context.SpecialFormat = special;
        return RunClipboardCommand(context, id);
    }
    // The paragraph's characters as Unicode, each through its own font.
    std::string Utf8Of(std::int32_t par) {
        return ParagraphTextUtf8(Doc.GetParagraphs(par), 0, Doc.GetParagraphs(par).PlainLength());
    }

    // The order of these members matters: the catalog is built from the codings, and the manager
    // from the clipboard and the catalog, so each must be declared after what it uses.
    TCodingManager Codings;
    TCodingFormatCatalog Catalog;
    TMemoryClipboard System;
    TClipboardManager Manager{System, Catalog};
    THeadlessUiScope Ui;
    int BankShown = 0;
    bool BankSaved = true;
};

TEST_F(ClipboardTest, TextGoesAsRichTextAndUtf8ThroughEachRunsCharacterSet) {
    Refill({"x"});
    const std::int32_t cyrillic = FontManager().RegisterFont("Arial", kRussianCharSet, false, 0);
    TFlexibleString content;
    content.AppendData("ab ", 3);
    content.AppendTag(caFont, cyrillic);
    content.AppendData("\xCF\xF0\xE8", 3);  // "При" in Windows-1251
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    Doc.GetParagraphs(0).SetContent(content);
    PaginateAll(Doc);
    // Tags take no place in the plain text, so the three Latin and three Cyrillic characters end
    // at 6.
    Select(0, 0, 0, 6);
    ASSERT_TRUE(Command(ccCopy));
    EXPECT_EQ(System.Formats(), (std::vector<std::string>{kMimeRichText, kMimeRichTextAlias, kMimeUtf8Text}));
    // Each Cyrillic byte becomes two UTF-8 bytes, converted by the character set of its own run,
    // while "ab " stays as it is.
    EXPECT_EQ(BlockText(System.Data(kMimeUtf8Text)), "ab \xD0\x9F\xD1\x80\xD0\xB8");
    EXPECT_EQ(BlockText(System.Data(kMimeRichText)).substr(0, 6), "{\\rtf1");
}

TEST_F(ClipboardTest, APictureGoesAsRichTextAndPngWithoutText) {
    Refill({"ab"});
    const std::int32_t id = Doc.Objects().AddObject(CreatePictureFromData(SmallPng(), Doc));
    TFlexibleString content;
    content.AppendData("a", 1);
    content.AppendTag(tkPicture, id);
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    Doc.GetParagraphs(0).SetContent(content);
    PaginateAll(Doc);
    Select(0, 1, 0, 2);
    ASSERT_TRUE(Command(ccCopy));
    const std::vector<std::string> formats = System.Formats();
    // Only the first three formats are compared in order; others may follow, but UTF-8 text must
    // not, as the picture has no characters to offer.
    EXPECT_EQ(std::vector<std::string>(formats.begin(), formats.begin() + 3),
              (std::vector<std::string>{kMimeRichText, kMimeRichTextAlias, kMimePng}));
    EXPECT_EQ(std::count(formats.begin(), formats.end(), kMimeUtf8Text), 0);
    EXPECT_EQ(System.Data(kMimePng)->size(), SmallPng().size());
    Caret(0, 0);
    ASSERT_TRUE(Command(ccPaste));
    EXPECT_EQ(Doc.GetParagraphs(0).PlainText()[0], scPicture);
    // Pasting creates a second picture object beside the copied one.
    EXPECT_EQ(Doc.Objects().ObjectCount(), 2);
}

TEST_F(ClipboardTest, PasteChoosesRichTextPlainTextOnRequest) {
    Refill({"ab"});
    // Plain text is put first on purpose: rich text must be preferred whatever the order of the
    // blocks.
    System.PutForeign({{"text/plain", Bytes("plain")}, {"text/rtf", Bytes("{\\rtf1\\ansi {\\b rich}}")}});
    EXPECT_EQ(Manager.GetContentKind(), TClipboardContent::RichText);
    EXPECT_EQ(Manager.BestFormat(), cfRichText);
    EXPECT_EQ(Manager.PasteSpecialChoices(), (std::vector<TClipboardFormat>{cfText, cfRichText}));
    Caret(0, 1);
    ASSERT_TRUE(Command(ccPaste));
    EXPECT_EQ(Text(), "arichb");
    // Each paste leaves the caret behind the inserted text, so the pieces follow one another
    // before the "b". Undo then takes back the last one only.
    ASSERT_TRUE(Command(ccPastePlainText));
    EXPECT_EQ(Text(), "arichplainb");
    ASSERT_TRUE(Command(ccPasteSpecial, cfRichText));
    EXPECT_EQ(Text(), "arichplainrichb");
    Editing->History().Undo();
    EXPECT_EQ(Text(), "arichplainb");
}

TEST_F(ClipboardTest, ForeignTextPastesInItsScript) {
    Refill({"ab"});
    System.PutForeign({{kMimeUtf8Text, Bytes("\xCE\xB1\xCE\xB2 x\nnext")}});  // "αβ x", a line, "next"
    EXPECT_TRUE(Manager.IsPlainTextContent());
    Caret(0, 1);
    ASSERT_TRUE(Command(ccPaste));
    // The Greek letters are checked as Unicode here; the last comparison in this test sees them as
    // the bytes E1 and E2, under a Greek character set. The line break starts a new paragraph,
    // which takes the "b" that stood after the caret.
    EXPECT_EQ(Utf8Of(0), "a\xCE\xB1\xCE\xB2 x");
    EXPECT_EQ(Utf8Of(1), "nextb");
    // What typing can write goes the typing way, in the caret's font.
    System.PutForeign({{"UTF8_STRING", Bytes("caf\xC3\xA9\tz")}});
    Caret(1, 0);
    ASSERT_TRUE(Command(ccPaste));
    EXPECT_EQ(Text(), std::string("a\xE1\xE2 x|caf\xE9") + char(scTab) + "znextb");
}

TEST_F(ClipboardTest, FormatsOfOtherProgramsAndRequestsThatCannotBeMet) {
    struct TCase {
        const char* Name;
        std::vector<TClipboardBlock> Blocks;
        TClipboardFormat Requested;
        const char* Text;
    };
    const TCase cases[] = {
        {"rich text under its old name", {{"text/richtext", Bytes("{\\rtf1\\ansi old}")}}, cfNone, "aoldb"},
        {"a requested format that is absent gives the best one", {{kMimeUtf8Text, Bytes("t")}}, cfRichText, "atb"},
        {"characters no set holds", {{kMimeUtf8Text, Bytes("\xE6\x97\xA5\xE6\x9C\xAC")}}, cfNone, "a??b"},
        {"text ends at a zero", {{kMimeUtf8Text, {'x', 0, 'y'}}}, cfNone, "axb"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Refill({"ab"});
        System.PutForeign(c.Blocks);
        Caret(0, 1);
        ASSERT_TRUE(Command(ccPasteSpecial, c.Requested));
        EXPECT_EQ(Text(), c.Text);
    }
}

TEST_F(ClipboardTest, UnreadableDataIsReported) {
    Refill({"ab"});
    System.PutForeign({{kMimePng, Bytes("not a picture")}});
    EXPECT_FALSE(Command(ccPaste));
    EXPECT_EQ(Text(), "ab");
    ASSERT_FALSE(Ui->Asked().empty());
    // Only the fixed start of the message, 37 characters, is compared; what follows it is left
    // open.
    EXPECT_EQ(Ui->Asked().back().Text.substr(0, 37), "Error pasting data from the clipboard");
}

TEST_F(ClipboardTest, RectangularBlockFillsConsecutiveLinesAndAppendsTheRest) {
    Refill({"aaaa", "bbbb/cccc"});
    System.PutForeign({{kMimeRichText, Bytes("{\\rtf1\\ansi X\\par\\par Z\\par W\\par}")}, {kMimeRectangular, {1}}});
    // Column 2 of the first line is where each block line goes in: "X" into the first line,
    // nothing into "bbbb", "Z" into "cccc". The document then has no line left, so "W" becomes a
    // paragraph of its own.
    Caret(0, 2);
    ASSERT_TRUE(Command(ccPaste));
    // The empty block line keeps the second line; the trailing paragraph is no line.
    EXPECT_EQ(Text(), "aaXaa|bbbb/ccZcc|W");
}

TEST_F(ClipboardTest, BlockCopyCarriesItsMarkerBackIntoABlockPaste) {
    Refill({"abcd", "efgh"});
    TFlexibleString stream;
    // Two paragraphs, "bc" and "fg", passed as a rectangular selection. The marker format must
    // travel with them, or the paste would not know to spread them over lines.
    stream.AppendData("bc", 2);
    stream.AppendTag(tkSpecialChar, scParagraphEnd);
    stream.AppendData("\x1D", 1);
    stream.AppendData("fg", 2);
    ASSERT_TRUE(Manager.PutFragment(Doc, stream, 1, cmRectangularSelection));
    EXPECT_EQ(BlockText(System.Data(kMimeUtf8Text)), "bc\nfg");
    EXPECT_TRUE(System.Data(kMimeRectangular).has_value());
    Caret(0, 0);
    ASSERT_TRUE(Command(ccPaste));
    // Each piece goes to the start of its own line; an ordinary paste would have split the first
    // paragraph instead.
    EXPECT_EQ(Text(), "bcabcd|fgefgh");
}

TEST_F(ClipboardTest, CalculatorTextCarriesTheNotWholeWordsMarker) {
    ASSERT_TRUE(Manager.PutText("6.28", cmNotWholeWords));
    // The marker is a format of its own beside the text, and no rich text is offered.
    EXPECT_EQ(System.Formats(), (std::vector<std::string>{kMimeUtf8Text, kMimeNotWholeWords}));
}

TEST_F(ClipboardTest, BankCollectsPiecesInParagraphsOfTheirOwn) {
    Refill({"one two"});
    // Pasting from the bank is off while it is empty, and appending is off when the source is the
    // bank itself.
    EXPECT_FALSE(ClipboardCommandEnabled(ccPasteFromBank, &Doc, Manager));
    Select(0, 0, 0, 3);
    ASSERT_TRUE(Command(ccAppendToBank));
    Select(0, 4, 0, 7);
    ASSERT_TRUE(Command(ccAppendToBank));
    TPiggyBank& bank = Manager.GetBank();
    EXPECT_EQ(TextOf(bank.Document()), "one|two");
    EXPECT_FALSE(ClipboardCommandEnabled(ccAppendToBank, &bank.Document(), Manager));
    EXPECT_TRUE(ClipboardCommandEnabled(ccPasteFromBank, &Doc, Manager));
    // The bank's own caret does not decide where the next piece goes.
    SetCaretAt(bank.Document(), 0, 0, 0, kNeverPreviousLine);
    Select(0, 3, 0, 4);
    // Cuts the single space between the words, which still gets a paragraph of its own in the
    // bank.
    ASSERT_TRUE(Command(ccCutToBank));
    EXPECT_EQ(Text(), "onetwo");
    EXPECT_EQ(TextOf(bank.Document()), "one|two| ");
    // The bank has its own history: undoing there removes the piece but does not put the space
    // back into the document, as the next paste shows.
    bank.History().Undo();
    EXPECT_EQ(TextOf(bank.Document()), "one|two");
    Caret(0, 6);
    ASSERT_TRUE(Command(ccPasteFromBank));
    EXPECT_EQ(Text(), "onetwoone|two");
    ASSERT_TRUE(Command(ccEmptyBank));
    EXPECT_TRUE(bank.IsEmpty());
    // Emptying the bank is an undoable step too.
    bank.History().Undo();
    EXPECT_EQ(TextOf(bank.Document()), "one|two");
}

// Walks through closing with a small or large clipboard and an empty or filled bank. Cancel stops
// the close, No to a large copy empties the clipboard, and Yes keeps it. For the bank, both Yes
// and No let the close go on.
TEST_F(ClipboardTest, ShutdownAsksAboutTheBankAndALargeBlock) {
    struct TCase {
        const char* Name;
        std::size_t TextSize;
        bool FillBank;
        std::vector<TMsgButton> Answers;
        bool CanClose;
        std::size_t Questions;
        bool ClipboardKept;
    };
    const TCase cases[] = {
        {"small copy", 100 * 1024, false, {}, true, 0, true},
        {"large copy kept", 200 * 1024, false, {TMsgButton::Yes}, true, 1, true},
        {"large copy dropped", 200 * 1024, false, {TMsgButton::No}, true, 1, false},
        {"large copy cancels", 200 * 1024, false, {TMsgButton::Cancel}, false, 1, true},
        {"bank cancels", 10, true, {TMsgButton::Cancel}, false, 1, true},
        {"bank saved", 10, true, {TMsgButton::Yes}, true, 1, true},
        {"bank not saved", 10, true, {TMsgButton::No}, true, 1, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The bank outlives each case, so it is emptied to keep an earlier piece from raising a
        // question in a later one.
        Manager.GetBank().Reset();
        if (c.FillBank) {
            Refill({"piece"});
            Select(0, 0, 0, 5);
            ASSERT_TRUE(Command(ccAppendToBank));
        }
        // The same size is put twice, as text and as rich text, so the clipboard holds double
        // TextSize. This comes after the bank is filled, so the case's own data is what the
        // manager finds.
        System.Put({{kMimeUtf8Text, std::vector<std::uint8_t>(c.TextSize, 'x')}, {kMimeRichText, std::vector<std::uint8_t>(c.TextSize, 'x')}});
        Ui->ClearAsked();
        for (const TMsgButton answer : c.Answers) Ui->Script(answer);
        EXPECT_EQ(Manager.CanClose(*this), c.CanClose);
        EXPECT_EQ(Ui->Asked().size(), c.Questions);
        EXPECT_EQ(!System.Formats().empty(), c.ClipboardKept);
    }
    // Counted over the whole table: the three cases with a filled bank account for it.
    EXPECT_EQ(BankShown, 3);
}

}  // namespace
