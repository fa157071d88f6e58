/*
 * Runs the caret-code decoders, the search history and the find/replace engine against a paginated
 * document. The fixture is also the finder's host, so calls for the undo history, a dialog page or
 * a revealed match come back to the test object. A test fills the text, sets the finder's fields,
 * calls a search or a command, and then reads back the text, the selection or the last message.
 * FillText has to come first, since it lays out the pages and makes the editing object whose
 * history the finder uses.
 */
#include "tools/find_replace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/block_fixture.h"
#include "foundation/errors.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"
#include "layout/selection.h"
#include "support/headless_ui_scope.h"
#include "tools/find_pattern.h"

namespace {

TEST(FindPattern, CaretCodesAndParagraphParts) {
    struct TCase {
        const char* Text;
        std::u32string Decoded;
        // Stays empty for a pattern without ^p, whose part count is then 0 and not 1.
        std::vector<std::u32string> Parts;
    };
    // A part keeps its paragraph mark and nothing follows a final one: "a^Pb" gives "a\x02" and
    // "b", but "x^p" gives a single part. The literal with "b" is written in two pieces because b
    // is a hexadecimal digit and would be read into the \x02 escape.
    const TCase cases[] = {
        {"colo^?r", U"colo\x0Dr", {}},
        {"a^Pb", U"a\x02" U"b", {U"a\x02", U"b"}},
        {"^p^p", U"\x02\x02", {U"\x02", U"\x02"}},
        {"x^p", U"x\x02", {U"x\x02"}},
        {"^t^s^~^-^+^=", U"\x05\x08\x09\x0C\x0A\x0B", {}},
        {"a^xb", U"ab", {}},      // an unknown code goes with its character
        {"a^", U"a^", {}},        // a caret at the end is ordinary
        {"^^^#^$", U"^\x0E\x0F", {}},
        {"\xD0\xB4^\xD0\xB4", U"\x0434", {}},  // the character after a caret may take several bytes
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TFindPattern pattern(c.Text);
        EXPECT_EQ(pattern.Decoded(), c.Decoded);
        ASSERT_EQ(pattern.DecodedParCount(), static_cast<std::int32_t>(c.Parts.size()));
        for (std::int32_t i = 0; i < pattern.DecodedParCount(); ++i)
            EXPECT_EQ(pattern.Part(i), c.Parts[static_cast<std::size_t>(i)]);
    }
    // A pattern without a paragraph mark has no parts to start from, so asking for them throws
    // instead of giving an empty result.
    EXPECT_THROW(TFindPattern("ab").GetDecodedParsToFindStart(0), EGeneralError);
}

TEST(FindPattern, ReplacementCodesBecomeTypedCharacters) {
    // In a replacement ^p becomes the two bytes CR LF, whereas the search pattern holds a single
    // mark character for it.
    EXPECT_EQ(DecodeReplacement("a^pb^tc^m^s^~^-"), "a\r\nb\tc\x0C\x0B\x0E\x1F");
    // The dashes are inserted as UTF-8, three bytes each.
    EXPECT_EQ(DecodeReplacement("^+^="), "\xE2\x80\x94\xE2\x80\x93");
    // Codes that match a class of characters have nothing definite to insert, so they vanish like
    // the unknown ones. What is left is x, y and the caret that was doubled.
    EXPECT_EQ(DecodeReplacement("x^g^o^l^?^#^$y^^"), "xy^");
}

TEST(FindHistory, RecentFirstWithoutDuplicatesUpToTwenty) {
    TFindHistory history;
    history.Add("one", false);
    history.Add("two", false);
    // The second argument makes the duplicate check case sensitive. With false "ONE" takes the
    // place of "one" and moves to the front; with true, further down, "TWO" and "two" stand side
    // by side.
    history.Add("ONE", false);
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"ONE", "two"}));
    history.Add("two", true);
    history.Add("TWO", true);
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"TWO", "two", "ONE"}));
    // The 25 numbers push out the three words and then 0 to 4, which leaves 24 down to 5.
    for (int i = 0; i < 25; ++i) history.Add(std::to_string(i), true);
    ASSERT_EQ(history.Entries().size(), TFindHistory::kLimit);
    EXPECT_EQ(history.Entries().front(), "24");
    EXPECT_EQ(history.Entries().back(), "5");
}

class FindReplaceTest : public BlockTest, public TFindReplaceHost {
protected:
    // Null tells the finder that there is no editing object to record changes in.
    TOperationManager* ActiveHistory() override { return Editing ? &Editing->History() : nullptr; }
    void ShowPage(TFindPage page) override { Shown.push_back(page); }
    void RevealMatch(TDocument&) override { ++Revealed; }

    // '~' stands for an optional hyphen.
    void FillText(const std::vector<std::string>& paragraphs) {
        // Refill provides the right number of paragraphs. Their content is then rebuilt byte by
        // byte, because an optional hyphen is a tag and cannot be written as a plain character.
        Refill(paragraphs);
        for (std::int32_t p = 0; p < Doc.ParagraphCount(); ++p) {
            TFlexibleString content;
            for (const char c : paragraphs[static_cast<std::size_t>(p)]) {
                if (c == '~') content.AppendTag(tkSpecialChar, scOptionalHyphen);
                else content.AppendData(&c, 1);
            }
            // SetContent replaces the whole content, so the paragraph's end mark has to be
            // supplied again.
            content.AppendTag(tkSpecialChar, scParagraphEnd);
            Doc.GetParagraphs(p).SetContent(content);
        }
        // The content was set directly in the paragraphs, so the pages are laid out again before
        // an editing object is made for them.
        PaginateAll(Doc);
        Editing = std::make_unique<TDocumentEditing>(Doc);
    }
    void Caret(std::int32_t par, std::int32_t offset) {
        // A match left selected by an earlier search is dropped first, so that the caret alone
        // decides where the next one starts.
        CollapseSelection(Doc);
        SetCaretAt(Doc, par, offset, 0, kNeverPreviousLine);
    }
    // The end is exclusive: "0:6-0:12" covers the characters 6 to 11 of the first paragraph.
    std::string Selected() const {
        const TDocSelection& s = Doc.Selection;
        return std::to_string(s.Start.ParIndex) + ":" + std::to_string(s.Start.CharIndex) + "-" +
               std::to_string(s.End.ParIndex) + ":" + std::to_string(s.End.CharIndex);
    }
    std::string LastMessage() const { return Ui->Asked().empty() ? "" : Ui->Asked().back().Text; }
    std::string Find(const std::string& text) {
        Finder.TextToFind = text;
        return Finder.FindNext() ? Selected() : "none";
    }

    THeadlessUiScope Ui;
    TFindReplace Finder{*this};
    std::vector<TFindPage> Shown;
    int Revealed = 0;
};

TEST_F(FindReplaceTest, MatchesFromTheCaret) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Text;
        const char* Pattern;
        std::uint8_t Flags;
        const char* Found;
    };
    // An optional hyphen and an end mark count as one position each, so "hy~phen" ends at 7, and
    // "^p^p" runs from the mark at 0:2 to 1:1, behind the mark of the empty paragraph. In a
    // pattern of several parts the first must end its paragraph, a middle one must fill its
    // paragraph and the last must begin one, which is why "mid x" fails.
    const TCase cases[] = {
        {"any character", {"color colour"}, "colo^?r", 0, "0:6-0:12"},
        {"ignoring case", {"x CAT"}, "cat", 0, "0:2-0:5"},
        {"case sensitive", {"CAT cat"}, "cat", ftCaseSensitive, "0:4-0:7"},
        {"whole word at the start", {"cat concat"}, "cat", ftWholeWords, "0:0-0:3"},
        {"whole word at the end", {"concat cat"}, "cat", ftWholeWords, "0:7-0:10"},
        {"no whole word inside another", {"concatenate"}, "cat", ftWholeWords, "none"},
        {"an optional hyphen is passed over", {"hy~phen"}, "hyphen", 0, "0:0-0:7"},
        {"any character is no optional hyphen", {"hy~phen"}, "hy^?phen", 0, "none"},
        {"any digit", {"a1 b x7"}, "x^#", 0, "0:5-0:7"},
        {"any digit is a digit only", {"xa"}, "x^#", 0, "none"},
        {"any letter", {"1a"}, "^$", 0, "0:1-0:2"},
        {"any character is no paragraph mark", {"ab", "cd"}, "b^?", 0, "none"},
        {"an empty paragraph's mark with the previous one", {"ab", "", "cd"}, "^p^p", 0, "0:2-1:1"},
        {"across paragraphs", {"x ab", "cd y"}, "ab^pcd", 0, "0:2-1:2"},
        {"middle paragraphs whole", {"ab", "mid", "cd"}, "b^pmid^pc", 0, "0:1-2:1"},
        {"a middle paragraph must be whole", {"ab", "mid x", "cd"}, "b^pmid^pc", 0, "none"},
        {"a pattern ending in a paragraph mark", {"xab", "c"}, "ab^p", 0, "0:1-0:4"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Filling the text again for each case keeps the selection of one match from becoming the
        // start of the next search.
        FillText(c.Text);
        Finder.Flags = c.Flags;
        EXPECT_EQ(Find(c.Pattern), c.Found);
    }
}

TEST_F(FindReplaceTest, LettersAndCaseFollowEachRunsCharacterSet) {
    FillText({"x"});
    TFlexibleString content;
    content.AppendData("a ", 2);
    // The font tag sets the character set for the bytes behind it, and takes no position of its
    // own: the three letters still lie at 2 to 5.
    content.AppendTag(caFont, FontManager().RegisterFont("Arial", kRussianCharSet, false, 0));
    content.AppendData("\xCF\xD0\xC8", 3);  // "ПРИ" in Windows-1251; in Windows-1252 "ÏÐÈ"
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    Doc.GetParagraphs(0).SetContent(content);
    PaginateAll(Doc);
    Editing = std::make_unique<TDocumentEditing>(Doc);
    // The pattern is lower-case UTF-8 and the text upper-case single bytes, so this matches only
    // if both are compared as characters of the run's own character set.
    EXPECT_EQ(Find("\xD0\xBF\xD1\x80\xD0\xB8"), "0:2-0:5");  // "при"
    Caret(0, 0);
    EXPECT_EQ(Find("\xC3\xAF"), "none");  // "ï" is not what the Cyrillic bytes stand for
    Caret(0, 0);
    // "a" is a letter too, but the space behind it breaks the row, so the first three letters
    // together begin at 2.
    EXPECT_EQ(Find("^$^$^$"), "0:2-0:5");
}

TEST_F(FindReplaceTest, FindNextGoesOnWithoutWrappingInBothDirections) {
    FillText({"cat b", "b cat"});
    EXPECT_EQ(Find("cat"), "0:0-0:3");
    EXPECT_EQ(Revealed, 1);
    EXPECT_EQ(Find("cat"), "1:2-1:5");
    // The search stops at the end of the document, although the first "cat" would be found again
    // from the top.
    EXPECT_EQ(Find("cat"), "none");
    EXPECT_EQ(LastMessage(), "No (other) instance of\r\n\"cat\"\r\ncould be found");
    Finder.Flags = ftBackward;
    // The caret stands right behind the last "cat". Going backward, a match that ends exactly at
    // the caret still counts.
    Caret(1, 5);
    EXPECT_EQ(Find("cat"), "1:2-1:5");
    EXPECT_EQ(Find("cat"), "0:0-0:3");
    EXPECT_EQ(Find("cat"), "none");
}

TEST_F(FindReplaceTest, MultiParagraphMatchIsNotFoundAgain) {
    FillText({"ab", "cb", "x"});
    // The match takes in the end mark at 0:2 and so ends at 0:3. The next search has to go on in
    // the second paragraph and not find the same mark once more.
    EXPECT_EQ(Find("b^p"), "0:1-0:3");
    EXPECT_EQ(Find("b^p"), "1:1-1:3");
    EXPECT_EQ(Find("b^p"), "none");
}

TEST_F(FindReplaceTest, TextThatDecodesToNothingIsRefused) {
    FillText({"abc"});
    // The unknown codes disappear in decoding, so the last two texts end up as empty as the first.
    // The check must therefore look at the decoded pattern and not at the typed text.
    for (const char* text : {"", "^x", "^x^y"}) {
        SCOPED_TRACE(text);
        Finder.TextToFind = text;
        Finder.TextToReplaceBy = "y";
        EXPECT_FALSE(Finder.FindNext());
        EXPECT_EQ(LastMessage(), "Please specify text to find");
        EXPECT_EQ(Finder.ReplaceAll(), 0);
    }
    EXPECT_EQ(Text(), "abc");
}

TEST_F(FindReplaceTest, ReplaceAllIsOneOperationWithItsCount) {
    FillText({"cat hat cat"});
    Finder.TextToFind = "cat";
    Finder.TextToReplaceBy = "dog";
    EXPECT_EQ(Finder.ReplaceAll(), 2);
    EXPECT_EQ(Text(), "dog hat dog");
    EXPECT_EQ(LastMessage(), "Search complete. Replaced 2 occurrences");
    // A single Undo takes back both replacements, because the whole run is recorded as one
    // operation.
    Editing->History().Undo();
    EXPECT_EQ(Text(), "cat hat cat");
    EXPECT_EQ(Finder.FindHistory.Entries(), std::vector<std::string>{"cat"});
    EXPECT_EQ(Finder.ReplaceHistory.Entries(), std::vector<std::string>{"dog"});
}

TEST_F(FindReplaceTest, ReplaceAllNeverLoopsOnItsOwnReplacement) {
    for (const std::uint8_t flags : {std::uint8_t(0), std::uint8_t(ftBackward)}) {
        SCOPED_TRACE(int(flags));
        FillText({"a b a", "a"});
        // Forward starts at 0:0 and backward at 1:1, behind the last "a", so either direction
        // passes all three matches. A count of 3 shows that the search resumes beyond the inserted
        // "aa".
        Caret(flags == 0 ? 0 : 1, flags == 0 ? 0 : 1);
        Finder.Flags = flags;
        Finder.TextToFind = "a";
        Finder.TextToReplaceBy = "aa";
        EXPECT_EQ(Finder.ReplaceAll(), 3);
        EXPECT_EQ(Text(), "aa b aa|aa");
    }
}

TEST_F(FindReplaceTest, ReplacementCodesAndTheFinalParagraphMark) {
    FillText({"a-b", "x"});
    Finder.TextToFind = "-";
    Finder.TextToReplaceBy = "^p";
    EXPECT_EQ(Finder.ReplaceAll(), 1);
    EXPECT_EQ(Text(), "a|b|x");
    // This match would take in the end mark of the last paragraph, which cannot be replaced, so
    // the count is 0 and the text stays as it is.
    Finder.TextToFind = "x^p";
    Finder.TextToReplaceBy = "y";
    EXPECT_EQ(Finder.ReplaceAll(), 0);
    EXPECT_EQ(Text(), "a|b|x");
}

TEST_F(FindReplaceTest, ReplaceTakesOnlyAnExactMatchThenFindsTheNext) {
    FillText({"cat cat cat"});
    Finder.TextToFind = "cat";
    Finder.TextToReplaceBy = "dog";
    // The selection covers "at", a part of the first match. Replace then changes nothing and just
    // moves on to 0:4; the second call finds an exact match selected, replaces it and selects the
    // next.
    SetSelection(Doc, At(0, 1), At(0, 3), 0);
    EXPECT_TRUE(Finder.Replace());
    EXPECT_EQ(Text(), "cat cat cat");
    EXPECT_EQ(Selected(), "0:4-0:7");
    EXPECT_TRUE(Finder.Replace());
    EXPECT_EQ(Text(), "cat dog cat");
    EXPECT_EQ(Selected(), "0:8-0:11");
}

TEST_F(FindReplaceTest, BackwardReplaceReplacesTheSelectedMatch) {
    for (const char* pattern : {"cat", "t^pc"}) {
        SCOPED_TRACE(pattern);
        FillText({"cat cat", "cat"});
        Finder.Flags = ftBackward;
        // From the end of the text "cat" is found at 1:0-1:3. The pattern "t^pc" is found at
        // 0:6-1:1, and replacing it joins the two paragraphs: "cat ca", "X" and "at".
        Caret(1, 3);
        Finder.TextToFind = pattern;
        Finder.TextToReplaceBy = "X";
        ASSERT_TRUE(Finder.FindNext());
        Finder.Replace();
        EXPECT_EQ(Text(), std::string(pattern) == "cat" ? "cat cat|X" : "cat caXat");
    }
}

TEST_F(FindReplaceTest, CommandsOpenTheDialogUntilTheActionWasDone) {
    FillText({"ab ab"});
    // Nothing has been searched yet, so each command opens its own dialog page. It still returns
    // true, because the command was handled.
    EXPECT_TRUE(Finder.RunCommand(fcFindNext));
    EXPECT_TRUE(Finder.RunCommand(fcReplaceNext));
    EXPECT_EQ(Shown, (std::vector<TFindPage>{TFindPage::Find, TFindPage::Replace}));
    Finder.TextToFind = "ab";
    Finder.FindNext();
    // After a search the same command goes straight on from 0:0-0:2 to the second "ab", without
    // the dialog.
    Finder.RunCommand(fcFindNext);
    EXPECT_EQ(Selected(), "0:3-0:5");
    Caret(0, 0);
    Finder.TextToReplaceBy = "c";
    Finder.ReplaceAll();
    Finder.RunCommand(fcRepeatLast);  // nothing left to replace
    EXPECT_EQ(Text(), "c c");
    EXPECT_EQ(Finder.LastAction(), TFindAction::ReplaceAll);
    // A number that is none of the finder's commands gives false.
    EXPECT_FALSE(Finder.RunCommand(3640));
}

TEST_F(FindReplaceTest, WordAtTheCaretForTheFindBox) {
    FillText({"one two"});
    Caret(0, 5);
    EXPECT_EQ(WordAtCaretToFind(Doc), "two");
    // With a selection there is no word to offer, even though its end lies in "one".
    SetSelection(Doc, At(0, 0), At(0, 2), 0);
    EXPECT_EQ(WordAtCaretToFind(Doc), "");
}

}  // namespace
