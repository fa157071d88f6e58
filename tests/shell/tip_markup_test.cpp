/*
 * Checks the HTML that TipHtml makes from caret marks by laying it out in a QTextDocument, so the
 * tests judge the resulting look and not the exact tags. FormatOf finds the fragment with a given
 * word and returns its character format.
 */
#include "shell/tip_markup.h"

#include <gtest/gtest.h>

#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The format of the fragment holding `word` once the markup is laid out as rich text.
QTextCharFormat FormatOf(const QString& html, const QString& word) {
    QTextDocument document;
    document.setHtml(html);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(word)) return it.fragment().charFormat();
    // The default format returned after this keeps the caller running; the failure is already
    // recorded.
    ADD_FAILURE() << word.toStdString() << " is not in " << html.toStdString();
    return {};
}

TEST(TipMarkup, MarksToggleTheirLookAndDefaultEndsThemAll) {
    // The second ^b switches bold off while italic goes on, so "three" is italic alone; ^d then
    // ends both before "four".
    const QString html = TipHtml("^bone^i two^b three^d four ^uunder^u ^sstruck", true);
    EXPECT_EQ(FormatOf(html, "one").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(html, "two").fontItalic());
    EXPECT_EQ(FormatOf(html, "two").fontWeight(), QFont::Bold);
    EXPECT_NE(FormatOf(html, "three").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(html, "three").fontItalic());
    EXPECT_FALSE(FormatOf(html, "four").fontItalic());
    EXPECT_TRUE(FormatOf(html, "under").fontUnderline());
    EXPECT_TRUE(FormatOf(html, "struck").fontStrikeOut());
}

TEST(TipMarkup, ColourMarksPickTheirColour) {
    const struct {
        const char* Text;
        QColor Colour;
    } cases[] = {{"^Rword", Qt::red}, {"^Bword", Qt::blue}, {"^Gword", QColor(0, 128, 0)}, {"^Fword", Qt::magenta}};
    for (const auto& c : cases) EXPECT_EQ(FormatOf(TipHtml(c.Text, true), "word").foreground().color(), c.Colour) << c.Text;
    // ^A leaves no colour at all, so the text takes the default one.
    EXPECT_EQ(FormatOf(TipHtml("^Rred^A plain", true), "plain").foreground().style(), Qt::NoBrush);
}

TEST(TipMarkup, TextIsEscapedAndUnknownMarksAreLeftOut) {
    QTextDocument document;
    document.setHtml(TipHtml("a <b> & ^qc^pnext^", true));
    // ^q is unknown and vanishes, ^p starts a new line, and the lone caret at the end stays as
    // text.
    EXPECT_EQ(document.toPlainText(), QString("a <b> & c\nnext^"));
}

TEST(TipMarkup, BlinkingTextKeepsItsPlaceWhileHidden) {
    const std::string tip = "keep ^fsafe^f always";
    EXPECT_TRUE(TipBlinks(tip));
    EXPECT_FALSE(TipBlinks("^bbold^d"));
    EXPECT_NE(FormatOf(TipHtml(tip, true), "safe").foreground().color().alpha(), 0);
    // In the hidden phase the word is still laid out but fully transparent, so the text after it
    // does not shift.
    EXPECT_EQ(FormatOf(TipHtml(tip, false), "safe").foreground().color().alpha(), 0);
    EXPECT_EQ(FormatOf(TipHtml(tip, false), "always").foreground().style(), Qt::NoBrush);
}

}  // namespace
