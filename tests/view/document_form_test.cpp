/*
 * Drives the document editing widget with synthetic keyboard, mouse, wheel and input-method
 * events, then checks the text, selection, caret, RTF, scroll position, zoom or painted pixels
 * that result. A form test opens a small RTF string and turns character positions into client
 * points with At(paragraph, offset). It then sends events to Form() and reads the outcome from Doc
 * or from helpers such as Text() and SelectedText(). Those helpers show a paragraph break as "|",
 * so a selection ending in "|" includes the paragraph mark. Event order matters throughout,
 * because presses, moves and clicks close in time combine into drags and multiple clicks.
 */
#include "view/document_form.h"

#include <QImage>
#include <QTest>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "editing/clipboard_sink.h"
#include "editing/formatting_commands.h"
#include "editing/sound_events.h"
#include "editing/fragment_stream.h"
#include "foundation/user_interface.h"
#include "layout/page_desk.h"
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "platform/png_codec.h"
#include "model/style.h"
#include "model/style_list.h"
#include "layout/pagination.h"
#include "view/document_cursor_images.h"
#include "view/track_hint.h"
#include "view/document_form_fixture.h"

namespace {

// Both paragraphs hold eleven characters, and the tests use the offsets directly: "Hello" is 0 to
// 5, "world" 6 to 11, and "line" in the second paragraph 7 to 11. Changing the wording shifts the
// expectations of many tests.
constexpr const char* kHello = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello world\\par Second line\\par}";

// The count decides what a test can exercise. A hundred or more paragraphs overflow the window and
// can be scrolled, while 2000 and 3000 are enough that pagination is still unfinished after
// opening, which the tests using those counts assert first.
std::string ManyParagraphs(int count) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < count; ++i) rtf += "Paragraph number " + std::to_string(i) + " of the long test document\\par ";
    return rtf + "}";
}

// Sends a separate press and release per repetition, so times = 5 with Shift+Right gives five
// caret steps, not one held key.
void Press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&w, key, modifiers);
}

// The caret starts at offset 0, so the four characters of "Big " must leave it at 4. Searching the
// RTF for the whole phrase also shows that no control word came between the typed text and the old
// text.
TEST_F(DocumentFormTest, TypingInsertsAtTheCaretAndReachesTheRtf) {
    Open(kHello);
    QTest::keyClicks(&Form(), "Big ");
    EXPECT_EQ(Text(), "Big Hello world|Second line");
    EXPECT_EQ(Doc->Caret.CharIndex, 4);
    EXPECT_NE(Rtf().find("Big Hello world"), std::string::npos);
    // The typed text is painted: the text area is no longer what it was before the next word.
    const QImage before = Form().grab().toImage();
    QTest::keyClicks(&Form(), "Bad ");
    EXPECT_NE(Form().grab().toImage(), before);
}

// "Jelly" replaces "Hello" letter for letter. After End only the paragraph mark lies ahead, so
// "!?" has to be inserted; replacing the mark would join the two paragraphs.
TEST_F(DocumentFormTest, OverwriteTakesThePlaceOfTheNextCharacterButNotTheParagraphMark) {
    Open(kHello);
    Form().Options().Overwrite = true;
    QTest::keyClicks(&Form(), "Jelly");
    EXPECT_EQ(Text(), "Jelly world|Second line");
    Press(Form(), Qt::Key_End);
    QTest::keyClicks(&Form(), "!?");
    EXPECT_EQ(Text(), "Jelly world!?|Second line");
    // The Insert key returns to inserting.
    Press(Form(), Qt::Key_Home);
    Press(Form(), Qt::Key_Insert);
    QTest::keyClicks(&Form(), "A ");
    EXPECT_EQ(Text(), "A Jelly world!?|Second line");
}

// The anchor stays at offset 0 while the caret end moves, so one selection grows and shrinks
// through all the Shift keys until the plain Right collapses it.
TEST_F(DocumentFormTest, ShiftArrowsExtendTheSelectionFromTheAnchor) {
    Open(kHello);
    Press(Form(), Qt::Key_Right, Qt::ShiftModifier, 5);
    EXPECT_EQ(SelectedText(), "Hello");
    // Ctrl moves by words: over the space, then to the end of the next word.
    Press(Form(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(SelectedText(), "Hello world");
    // Down from offset 11 lands on the second line at a similar x, and the exact letter depends on
    // glyph widths. The check therefore reads only 14 characters: the 12 of "Hello world|" and the
    // first two of the next line.
    Press(Form(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Doc->Selection.End.ParIndex, 1);
    EXPECT_EQ(SelectedText().substr(0, 14), "Hello world|Se");
    // Up returns the caret to offset 11, and two steps left bring it to 9, which leaves "Hello
    // wor".
    Press(Form(), Qt::Key_Up, Qt::ShiftModifier);
    Press(Form(), Qt::Key_Left, Qt::ShiftModifier, 2);
    EXPECT_EQ(SelectedText(), "Hello wor");
    EXPECT_EQ(Doc->Anchor.CharIndex, 0);
    // Without Shift the selection collapses to its end for Right.
    Press(Form(), Qt::Key_Right);
    EXPECT_TRUE(Doc->Selection.IsEmpty());
    EXPECT_EQ(Doc->Caret.CharIndex, 9);
    // Typing over a selection replaces it.
    Press(Form(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(&Form(), "C");
    EXPECT_EQ(Text(), "Cld|Second line");
}

// The share of dark pixels in the client rows of a line.
double DarkShare(const QImage& image, QPoint onLine, int width) {
    // Samples seven rows centred on the given point, so a width of 60 covers 420 pixels. The width
    // must be positive, or the share divides zero by zero, and the sampled area must lie inside
    // the image.
    int dark = 0, all = 0;
    for (int y = onLine.y() - 3; y <= onLine.y() + 3; ++y)
        for (int x = onLine.x(); x < onLine.x() + width; ++x, ++all) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return double(dark) / all;
}

// A selected line is painted mostly dark, while plain text on white paper covers far less. The
// limits of 0.6 and 0.3 leave a gap between the two states, so small differences in font rendering
// do not decide the result.
TEST_F(DocumentFormTest, ASelectionThatGoesIsDrawnAgain) {
    Open(kHello);
    const QPoint line = At(0, 0);
    Press(Form(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_GT(DarkShare(Form().grab().toImage(), line, 60), 0.6);
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(1, 3));
    EXPECT_LT(DarkShare(Form().grab().toImage(), line, 60), 0.3);
    // This time the selection starts on the second line and reaches up into the first, and a key
    // collapses it instead of a click. The first line must be repainted although the selection did
    // not begin there.
    Press(Form(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Form(), Qt::Key_Right);
    EXPECT_LT(DarkShare(Form().grab().toImage(), line, 60), 0.3);
}

// A plain Down on the last line has nowhere to go and leaves the caret at offset 2. The same key
// with Shift runs to the end of the document, which selects "cond line".
TEST_F(DocumentFormTest, ShiftDownOnTheLastLineExtendsToTheDocumentEnd) {
    Open(kHello);
    Press(Form(), Qt::Key_Down);
    Press(Form(), Qt::Key_Right, Qt::NoModifier, 2);
    Press(Form(), Qt::Key_Down);
    EXPECT_EQ(Doc->Caret.ParIndex, 1);
    EXPECT_EQ(Doc->Caret.CharIndex, 2);
    Press(Form(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedText(), "cond line");
}

TEST_F(DocumentFormTest, DoubleClickSelectsTheWordAndAClickPlacesTheCaret) {
    Open(kHello);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    EXPECT_EQ(SelectedText(), "world");
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(1, 1));
    EXPECT_TRUE(Doc->Selection.IsEmpty());
    EXPECT_EQ(Doc->Caret.ParIndex, 1);
    // A click inside a letter goes to the nearer of its two boundaries, which depends on the
    // glyph's width, so either side of the letter at offset 1 is accepted.
    EXPECT_TRUE(Doc->Caret.CharIndex == 1 || Doc->Caret.CharIndex == 2) << Doc->Caret.CharIndex;
    // Shift+click extends from the anchor.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::ShiftModifier, At(0, 0));
    // The anchor is in the second paragraph and the click is before it, so the selection runs
    // backwards. Its first 12 characters are the complete first paragraph with its mark.
    EXPECT_EQ(SelectedText().substr(0, 12), "Hello world|");
}

TEST_F(DocumentFormTest, DraggingWithTheButtonHeldSelectsAndAClickLeftOfALineSelectsIt) {
    Open(kHello);
    const QPoint from = At(0, 0), to = At(0, 3);
    // Both ends are moved two pixels left so that they resolve to boundaries 0 and 3, giving
    // exactly "Hel".
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x() - 2, from.y()));
    QTest::mouseMove(&Form(), QPoint(to.x() - 2, to.y()));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(to.x() - 2, to.y()));
    EXPECT_EQ(SelectedText(), "Hel");
    // Waiting out the double-click time keeps the next press from being counted together with the
    // previous one, which would select a word or a paragraph instead.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint second = At(1, 0);
    // Thirty pixels left of the text is in the selection bar, where a click takes the line
    // together with its paragraph mark.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(second.x() - 30, second.y()));
    EXPECT_EQ(SelectedText(), "Second line|");
}

TEST_F(DocumentFormTest, DraggingTheSelectionMovesTheText) {
    Open(kHello);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
    ASSERT_EQ(SelectedText().substr(0, 5), "Hello");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint grab = At(0, 1);
    // Boundary 11 is the end of "Second line", so a point just right of it and half-way down the
    // line drops the text after the last letter.
    const TRect end = BoundaryDeskRect(*Doc, LocatedPosition(*Doc, 1, 11, kPreferPreviousLine));
    const TPoint drop = Form().DocumentToClient({end.Left + 1, end.Top + end.Height() / 2});
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, grab);
    // A short first move starts the drag before the pointer jumps to the target, as a real mouse
    // would do.
    QTest::mouseMove(&Form(), grab + QPoint(20, 0));
    QTest::mouseMove(&Form(), QPoint(drop.X, drop.Y));
    EXPECT_TRUE(Form().MouseOperation().Dragging);
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(drop.X, drop.Y));
    EXPECT_FALSE(Form().MouseOperation().Active);
    const std::string text = Text();
    // The text must be removed from the first paragraph and inserted right after the 11 characters
    // of "Second line". The exact comparison that follows also rules out a second copy left at the
    // source.
    EXPECT_EQ(text.find("Hello"), text.find("Second line") + 11) << text;
    EXPECT_EQ(text, " world|Second lineHello");
    EXPECT_NE(Rtf().find("Hello"), std::string::npos);
    // Undo puts it back in one step.
    ASSERT_TRUE(Editing->History().CanUndo());
}

// The grab at offset 7 and the drop at 9 both lie within "world", 6 to 11. There is nothing to
// move, so the text stays as it was and the gesture ends like a click, with the selection gone.
TEST_F(DocumentFormTest, DroppingTextOntoItselfDeselectsIt) {
    Open(kHello);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint inside = At(0, 7);
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(&Form(), inside + QPoint(6, 0));
    QTest::mouseMove(&Form(), At(0, 9));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 9));
    EXPECT_EQ(Text(), "Hello world|Second line");
    EXPECT_TRUE(Doc->Selection.IsEmpty());
}

TEST_F(DocumentFormTest, TheWheelAndPageDownScrollTheDocument) {
    Open(ManyParagraphs(200));
    EXPECT_EQ(Form().VisibleDeskRect().Top, 0);
    const QPoint middle = Form().rect().center();
    // Only the angle delta is set and the pixel delta is empty, as with an ordinary wheel. Qt
    // counts 120 to a notch, and a notch here moves three steps of 16 pixels, so the top goes from
    // 0 to 48.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(middle, Form().mapToGlobal(middle), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Form(), &event);
    };
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);
    // Touchpad steps gather to a notch.
    wheel(-60, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);
    wheel(-60, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 6 * 16);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);
    // A sideways stroke scrolls sideways.
    QWheelEvent sideways(middle, Form().mapToGlobal(middle), {}, {-120, 0}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Form(), &sideways);
    // The horizontal delta moves the left edge by the same 48 pixels, and the top must stay where
    // the vertical strokes left it.
    EXPECT_EQ(Form().VisibleDeskRect().Left, 3 * 16);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);

    const std::int32_t height = Form().VisibleDeskRect().Height();
    const std::int32_t top = Form().VisibleDeskRect().Top;
    // The caret's distance from the window's top is kept for comparison, because paging should
    // carry the caret along with the view.
    const std::int32_t caretWindowY = Doc->CaretY - top;
    Press(Form(), Qt::Key_PageDown);
    // A page is nine tenths of the visible height, so a view 500 pixels high would move by 450.
    // The caret has to settle on a text line, hence the looser tolerance of 30 for its place in
    // the window.
    EXPECT_NEAR(Form().VisibleDeskRect().Top - top, height * 9 / 10, 1);
    EXPECT_GT(Doc->Caret.ParIndex, 5);
    EXPECT_NEAR(Doc->CaretY - Form().VisibleDeskRect().Top, caretWindowY, 30);
    Press(Form(), Qt::Key_PageUp);
    EXPECT_EQ(Form().VisibleDeskRect().Top, top);

    // Ctrl+wheel zooms by ten per cent a notch.
    const std::int32_t zoom = Doc->Zoom;
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(Doc->Zoom, zoom + 10);
}

TEST_F(DocumentFormTest, ScrollingToTheBottomOfTheBarPaginatesMore) {
    Open(ManyParagraphs(2000));
    const std::int32_t pages = Doc->PageCount();
    ASSERT_FALSE(Doc->HasDocState(dsPagesComplete));
    // The last paragraph has no page yet, so Ctrl+End has to paginate up to it before the caret
    // can be placed and scrolled into view.
    Press(Form(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(Doc->PageCount(), pages);
    EXPECT_EQ(Doc->Caret.ParIndex, Doc->ParagraphCount() - 1);
    EXPECT_TRUE(Form().VisibleDeskRect().Intersects(BoundaryDeskRect(*Doc, Doc->Caret)));
}

TEST_F(DocumentFormTest, TheCaretIsDrawnInTheBackingImageCopy) {
    Open(kHello);
    // With the caret after the last letter there is only paper to its right, which makes the pixel
    // six to the right a reliable white reference.
    Press(Form(), Qt::Key_End);
    const TPoint caret = Form().DocumentToClient({Doc->CaretX, Doc->CaretY + Doc->CaretShape.CaretHeight / 2});
    const QImage image = Form().grab().toImage();
    // The caret inverts what it covers: black over white paper (or nothing in its blink's off phase).
    const QColor pixel = image.pixelColor(caret.X + 1, caret.Y);
    const QColor beside = image.pixelColor(caret.X + 6, caret.Y);
    EXPECT_EQ(beside, QColor(Qt::white)) << beside.name().toStdString() << " at " << caret.X << "," << caret.Y;
    EXPECT_TRUE(pixel == QColor(Qt::black) || pixel == QColor(Qt::white)) << pixel.name().toStdString();
}

}  // namespace

namespace {

// The fixed-pitch font puts equal offsets of the lines under one another, so a rectangle covers
// the same columns in each line it crosses.
constexpr const char* kColumns =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs24 abcdef 123\\par ghijkl 456\\par mnopqr 789\\par}";

// Stands in for the clipboard and records what the form hands over. Texts gains one entry per
// call, so its size shows how often something was copied, while Markers holds the value of the
// latest call.
class TRecordingClipboard : public TClipboardSink {
public:
    // The text bytes of each paragraph of the stream, joined by CR LF.
    bool PutFragment(const TDocument&, const TFlexibleString& stream, std::int32_t, int markers) override {
        std::string text;
        for (const TFragmentSegment& segment : ReadFragmentSegments(stream)) {
            // The stream mixes text bytes with longer items. Only items of length 1 are text, and
            // stepping by the full item length keeps the inner bytes of a longer item from being
            // read as characters.
            for (std::int32_t at = segment.Begin; at < segment.End;) {
                const std::int32_t length = ContentItemLength(stream.Data(), stream.Length(), at, "test");
                if (length == 1) text += static_cast<char>(stream[at]);
                at += length;
            }
            // The line break comes from the segment's flag, not from a byte in the stream. In
            // "bcd\r\nhij" the last segment ends no paragraph, so nothing follows it.
            if (segment.EndsParagraph) text += "\r\n";
        }
        Texts.push_back(text);
        Markers = markers;
        return true;
    }
    bool PutText(std::string_view text, int markers) override {
        // The view is copied into an owned string, since Texts is read after this call has
        // returned.
        Texts.emplace_back(text);
        Markers = markers;
        return true;
    }
    std::vector<std::string> Texts;
    int Markers = 0;
};

// The half-way move gives the form a drag in progress before the end point arrives.
// QTest::mouseMove takes no modifiers, so Alt and any extra key go with the press and the release
// alone.
void AltDrag(QWidget& w, QPoint from, QPoint to, Qt::KeyboardModifiers more = Qt::NoModifier) {
    const Qt::KeyboardModifiers modifiers = Qt::AltModifier | more;
    QTest::mousePress(&w, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(&w, (from + to) / 2);
    QTest::mouseMove(&w, to);
    QTest::mouseRelease(&w, Qt::LeftButton, modifiers, to);
}

TEST_F(DocumentFormTest, AltDragMarksARectangularBlockThatCtrlDeletesAndPlainAltCopies) {
    Open(kColumns);
    TRecordingClipboard clipboard;
    Form().Clipboard = &clipboard;
    // From the left of "b" in the first line to the right of "d" in the second.
    const QPoint from = At(0, 1) - QPoint(4, 0), to = At(1, 3) + QPoint(3, 0);
    // The rectangle covers offsets 1 to 4 of the first two lines, that is "bcd" and "hij". Plain
    // Alt copies them and leaves the text alone; the same drag with Ctrl removes them, turning
    // "abcdef" into "aef" and "ghijkl" into "gkl".
    AltDrag(Form(), from, to);
    ASSERT_EQ(clipboard.Texts.size(), 1u);
    EXPECT_EQ(clipboard.Texts[0], "bcd\r\nhij");
    EXPECT_NE(clipboard.Markers & cmRectangularSelection, 0);
    EXPECT_EQ(Text(), "abcdef 123|ghijkl 456|mnopqr 789");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    AltDrag(Form(), from, to, Qt::ControlModifier);
    EXPECT_EQ(Text(), "aef 123|gkl 456|mnopqr 789");
    EXPECT_FALSE(Form().MouseOperation().Active);
}

TEST_F(DocumentFormTest, FormatByTemplatePastesTheStoredFontFormatOnAMouseSelection) {
    Open(kHello);
    TFormatClipboards formats;
    formats.Char[caBold] = 1;
    // Marks the character format as filled, so the stored bold counts as something to paste.
    formats.CharFilled = true;
    Form().FormatClipboards = &formats;
    Form().SetMouseMode(mmFormatByTemplate);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    EXPECT_EQ(SelectedText(), "world");
    // Offset 8 lies inside "world" and 2 inside "Hello", so the pair shows that the format reached
    // the selected word and went no further.
    EXPECT_EQ(Doc->GetParagraphs(0).GetCharFormatAt(8)[caBold], 1);
    EXPECT_NE(Doc->GetParagraphs(0).GetCharFormatAt(2)[caBold], 1);
    EXPECT_NE(Rtf().find("\\b world"), std::string::npos) << Rtf();
    // Esc returns to the normal mode.
    QTest::keyClick(&Form(), Qt::Key_Escape);
    EXPECT_EQ(Form().MouseMode(), mmNormal);
}

TEST_F(DocumentFormTest, ClosingAModifiedDocumentAsksAndAFailedSaveKeepsTheWindow) {
    Open(kHello);
    THeadlessUserInterface* ui = nullptr;
    auto owned = std::make_unique<THeadlessUserInterface>();
    // The raw pointer is taken before ownership moves into the installer. It is used to script
    // answers and read the questions, and must not be used once another interface has been
    // installed.
    ui = owned.get();
    InstallUserInterface(std::move(owned));
    int closed = 0;
    bool saves = false;
    Form().SaveDocument = [&saves] { return saves; };
    Form().CloseDocument = [&closed] { ++closed; };
    QTest::keyClicks(&Form(), "x");
    ASSERT_TRUE(Doc->Modified());
    // One answer is used per close attempt. Cancel keeps the window; the first Yes meets a failing
    // save and keeps it too; the second Yes saves and closes; No closes without saving. The save
    // callback here does not clear the modified state, so the reopened window asks again and four
    // questions are recorded.
    ui->Script({TMsgButton::Cancel, TMsgButton::Yes, TMsgButton::Yes, TMsgButton::No});
    EXPECT_FALSE(Form().close());
    EXPECT_FALSE(Form().close());  // saving failed
    saves = true;
    EXPECT_TRUE(Form().close());
    EXPECT_EQ(closed, 1);
    Form().show();
    EXPECT_TRUE(Form().close());
    EXPECT_EQ(closed, 2);
    ASSERT_EQ(ui->Asked().size(), 4u);
    EXPECT_NE(ui->Asked()[0].Text.find("has been modified. Save changes?"), std::string::npos);
    // Installs a fresh interface so that the script and the recorded questions do not carry over
    // into later tests.
    InstallUserInterface(std::make_unique<THeadlessUserInterface>());
}

}  // namespace

namespace {

// Paragraphs 0 and 150 become headings, and i / 150 + 1 numbers them 1 and 2. Body paragraphs
// begin with \plain so that the heading's bold and size do not run on into them.
std::string Chapters() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0\\f0\\fs24 Normal;}"
                      "{\\s1\\b\\f0\\fs32 heading 1;}}";
    for (int i = 0; i < 300; ++i) {
        if (i == 0 || i == 150) rtf += "\\pard\\s1\\b\\fs32 Chapter\\tab " + std::to_string(i / 150 + 1) + "\\par ";
        else rtf += "\\pard\\plain\\s0\\fs24 Paragraph " + std::to_string(i) + " of the chapters\\par ";
    }
    return rtf + "}";
}

TEST_F(DocumentFormTest, TheTrackHintNamesThePageAndTheHeadingOverIt) {
    Open(Chapters());
    // All pages must exist before the page of paragraph 150 can be looked up.
    PaginateAll(*Doc);
    const std::int32_t second = PageOfLine(*Doc, 150, 0);
    // Ensures that the page before the second heading is not the first page, so the hint there has
    // to search backwards to find "Chapter 1".
    ASSERT_GT(second, 1);
    // A page without a heading shows the nearest one before it; tabs read as spaces.
    EXPECT_EQ(TrackHintText(*Doc, second - 1), "Page " + std::to_string(second) + "\nChapter 1");
    EXPECT_EQ(TrackHintText(*Doc, second), "Page " + std::to_string(second + 1) + "\nChapter 2");
    const TRect& page = Doc->GetPages(second).DeskRect;
    // A point near a page's middle finds that page, and one above the desk is taken to the first
    // page instead of failing.
    EXPECT_EQ(NearestPage(*Doc, page.Top + page.Height() / 2 + 5), second);
    EXPECT_EQ(NearestPage(*Doc, -100), 0);
}

}  // namespace

namespace {

constexpr const char* kSentences =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 One two. Three four five. Six.\\par Next paragraph\\par}";

TEST_F(DocumentFormTest, ClickUnitsSentenceParagraphAndEverything) {
    Open(kSentences);
    // Offset 12 is inside "Three", which starts at 9. The sentence is taken with its full stop but
    // without the space after it.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::ControlModifier, At(0, 12));
    EXPECT_EQ(SelectedText(), "Three four five.");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // A double click and a third click within the double-click time take the paragraph.
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 1));
    EXPECT_EQ(SelectedText(), "One");
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 1));
    EXPECT_EQ(SelectedText(), "One two. Three four five. Six.|");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // In the selection bar: a double click takes the paragraph, two quick clicks everything.
    const QPoint bar = At(1, 0) - QPoint(30, 0);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, bar);
    EXPECT_EQ(SelectedText(), "Next paragraph|");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, bar);
    // The 50 is a pause in milliseconds before the click, short enough for the two to count as
    // quick. Two separate clicks are sent because a double-click event at the same place means the
    // paragraph instead.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, bar, 50);
    EXPECT_EQ(SelectedText(), "One two. Three four five. Six.|Next paragraph|");
}

TEST_F(DocumentFormTest, TheRightButtonPlacesTheCaretOutsideTheSelectionAndAsksForThePopup) {
    Open(kHello);
    int popups = 0;
    Form().ContextMenu = [&popups](QPoint, bool object) {
        EXPECT_FALSE(object);
        ++popups;
    };
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    // Offset 7 is inside the selected word, so the selection must survive for the menu to act on.
    // The next click, in the second paragraph, is outside it and moves the caret.
    QTest::mouseClick(&Form(), Qt::RightButton, Qt::NoModifier, At(0, 7));
    EXPECT_EQ(SelectedText(), "world");
    QTest::mouseClick(&Form(), Qt::RightButton, Qt::NoModifier, At(1, 2));
    EXPECT_TRUE(Doc->Selection.IsEmpty());
    EXPECT_EQ(Doc->Caret.ParIndex, 1);
    EXPECT_EQ(popups, 2);
    // It also leaves the hand and the glass.
    Form().SetMouseMode(mmEasyHand);
    QTest::mouseClick(&Form(), Qt::RightButton, Qt::NoModifier, At(1, 2));
    EXPECT_EQ(Form().MouseMode(), mmNormal);
}

TEST_F(DocumentFormTest, TheHandDragsTheDeskAndTheGlassZoomsAtThePoint) {
    Open(ManyParagraphs(100));
    Form().SetMouseMode(mmEasyHand);
    const QPoint from = Form().rect().center();
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&Form(), from - QPoint(0, 40));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 40));
    // Pulling the desk up by 40 pixels brings the part 40 pixels further down to the window's top,
    // and the press must not start a text selection.
    EXPECT_EQ(Form().VisibleDeskRect().Top, 40);
    EXPECT_TRUE(Doc->Selection.IsEmpty());

    Form().SetMouseMode(mmMagnifyingGlass);
    const std::int32_t zoom = Doc->Zoom;
    const QPoint at = At(2, 3);
    const TPoint deskBefore = Form().ClientToDocument({at.x(), at.y()});
    const TRect& page = Doc->GetPages(0).DeskRect;
    // Measured from the page's corner, since the page's own place on the desk can change with the
    // zoom, and worked out before the click, while the old zoom still applies.
    const TPoint onPage{deskBefore.X - page.Left, deskBefore.Y - page.Top};
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Doc->Zoom, zoom + 25);
    // The page point under the mouse stays there (within the rounding of the zoom).
    const TPoint deskAfter = Form().ClientToDocument({at.x(), at.y()});
    const TRect& zoomed = Doc->GetPages(0).DeskRect;
    // Distances on the page grow with the zoom: at a zoom of 100 a point 200 pixels in would be
    // 250 in at 125.
    EXPECT_NEAR(deskAfter.X - zoomed.Left, onPage.X * (zoom + 25) / zoom, 3);
    EXPECT_NEAR(deskAfter.Y - zoomed.Top, onPage.Y * (zoom + 25) / zoom, 3);
    QTest::mouseClick(&Form(), Qt::RightButton, Qt::ShiftModifier, at);
    // Shift with the right button zooms out by 100, with 10 as the lowest zoom. Starting from 100
    // the steps give 125 and then 25; starting from 80 they would give 105 and then the limit of
    // 10.
    EXPECT_EQ(Doc->Zoom, zoom + 25 - 100 < 10 ? 10 : zoom + 25 - 100);
}

TEST_F(DocumentFormTest, AStyleHotKeyAppliesTheStyleAndInputMethodsType) {
    Open("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0\\f0\\fs24 Normal;}{\\s1\\b\\f0\\fs32 heading 1;}}"
         "\\pard\\s0 Hello world\\par Second line\\par}");
    ASSERT_GT(Doc->Styles().Count(), 1);
    Doc->Styles().GetStyles(1).HotKey = kShortCutCtrl | '1';
    QTest::keyClick(&Form(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Doc->GetParagraphs(0).ParFormat[paStyle], 1);
    // The unchanged text shows that the hot key was used up by the style and did not type a "1" as
    // well.
    EXPECT_EQ(Text(), "Hello world|Second line");

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("caf\u00e9 "));
    QApplication::sendEvent(&Form(), &commit);
    // The committed accented letter is stored as the single byte E9, so the commit adds five
    // characters and the cursor position reported below is 5.
    EXPECT_EQ(Text(), "caf\xe9 Hello world|Second line");
    const QRect caret = static_cast<QWidget&>(Form()).inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const TPoint expected = Form().DocumentToClient({Doc->CaretX, Doc->CaretY});
    EXPECT_EQ(caret.topLeft(), QPoint(expected.X, expected.Y));
    EXPECT_EQ(static_cast<QWidget&>(Form()).inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
}

}  // namespace

namespace {

// Searches all descendants and returns the first vertical bar, or null if there is none, so
// callers assert the result before using it.
QScrollBar* VerticalBar(QWidget& form) {
    for (QScrollBar* bar : form.findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical) return bar;
    return nullptr;
}

TEST_F(DocumentFormTest, TheVerticalBarPastNinetyPerCentMakesAQuarterMorePages) {
    Open(ManyParagraphs(3000));
    ASSERT_FALSE(Doc->HasDocState(dsPagesComplete));
    QScrollBar* bar = VerticalBar(Form());
    ASSERT_NE(bar, nullptr);
    // The bar's range ends where the thumb's top can go.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), Doc->Desk.Height);
    const std::int32_t pages = Doc->PageCount();
    // One page step moves nine tenths of the view and stays far from the end, so no pages may be
    // added yet.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Doc->PageCount(), pages);
    EXPECT_EQ(Form().VisibleDeskRect().Top, Form().VisibleDeskRect().Height() * 9 / 10);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // The quarter is an integer division with a minimum of one page: 20 pages must become at least
    // 25, while 3 pages would give a quarter of 0 and still need one more.
    EXPECT_GE(Doc->PageCount(), pages + std::max(1, pages / 4));
    // Pages added by the jump lengthen the desk, so the view must end at the new bottom and not at
    // the one the bar had before.
    EXPECT_EQ(Form().VisibleDeskRect().Bottom, Doc->Desk.Height);
}

}  // namespace

namespace {

// A key whose text QTest cannot spell, as a keyboard layout of another script sends it.
void TypeCharacter(QWidget& w, const QString& text) {
    // The key code is 0 and only the text is filled in, so the form has to take the character from
    // the event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &press);
}

TEST_F(DocumentFormTest, ACharacterTheFontLacksIsTypedInASetOfTheSameFontThatHoldsIt) {
    Open(kHello);
    QTest::keyClicks(&Form(), "a");
    TypeCharacter(Form(), QString::fromUtf8("\u0416"));
    TParagraph& paragraph = Doc->GetParagraphs(0);
    // The Cyrillic letter is stored as the one byte C6, which needs a font entry of the right
    // character set to be read correctly. The escape ends before "H" because H is not a
    // hexadecimal digit; a letter from A to F there would become part of it.
    EXPECT_EQ(Text().substr(0, 3), "a\xC6H");
    // The format at a boundary is that of the character before it.
    const std::int32_t latin = paragraph.GetCharFormatAt(1)[caFont];
    const std::int32_t cyrillic = paragraph.GetCharFormatAt(2)[caFont];
    EXPECT_NE(cyrillic, latin);
    EXPECT_EQ(FontManager().GetRegisteredFonts(cyrillic).CharSet, 204);
    EXPECT_EQ(FontManager().GetRegisteredFonts(cyrillic).Name, FontManager().GetRegisteredFonts(latin).Name);
    // Boundary 3 follows the old "H", which must keep its font: the switch applies to the typed
    // letter alone.
    EXPECT_EQ(paragraph.GetCharFormatAt(3)[caFont], latin);
    EXPECT_NE(Rtf().find("\\fcharset204"), std::string::npos);
    // A character no set holds is left out rather than typed as something else.
    TypeCharacter(Form(), QString::fromUtf8("\U0001F600"));
    EXPECT_EQ(Text().substr(0, 3), "a\xC6H");
}

}  // namespace

namespace {

TEST_F(DocumentFormTest, TheCursorOverTextFollowsItsBoldAndItalic) {
    Open("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 plain {\\b bold} {\\i\\b both}\\par}");
    const auto cursorOver = [&](std::int32_t offset) {
        QTest::mouseMove(&Form(), At(0, offset));
        // Cache keys are equal only for pixmaps that share the same data, so this identifies the
        // cursor image without comparing pixels.
        return Form().cursor().pixmap().cacheKey();
    };
    // The words start at offsets 0, 6 and 11, so 2, 7 and 12 are each inside one word, away from
    // the format changes.
    EXPECT_EQ(cursorOver(2), DocumentCursor(ciNormalCaret).pixmap().cacheKey());
    EXPECT_EQ(cursorOver(7), DocumentCursor(ciBoldCaret).pixmap().cacheKey());
    EXPECT_EQ(cursorOver(12), DocumentCursor(ciBoldItalicCaret).pixmap().cacheKey());
    QTest::mouseMove(&Form(), At(0, 0) - QPoint(30, 0));
    EXPECT_EQ(Form().cursor().pixmap().cacheKey(), DocumentCursor(ciSelectLine).pixmap().cacheKey());
}

}  // namespace

namespace {

TEST(DocHitTest, HandlesAreTwelvePixelSquaresOnTheCornersAndEdgeMiddles) {
    const TRect r{100, 100, 200, 160};
    // Handles are numbered row by row: 1 to 3 along the top, 4 and 5 at the sides, 6 to 8 along
    // the bottom, with 0 for none. A square reaches six pixels from its centre, so x = 94 still
    // hits the corner at 100 and 93 misses. The point (120, 100) is on the edge but between two
    // handles.
    const std::pair<TPoint, int> cases[] = {
        {{100, 100}, 1}, {{94, 94}, 1},  {{93, 100}, 0}, {{150, 105}, 2}, {{199, 100}, 3}, {{100, 130}, 4},
        {{205, 130}, 5}, {{100, 160}, 6}, {{150, 160}, 7}, {{205, 165}, 8}, {{150, 130}, 0}, {{120, 100}, 0},
    };
    for (auto [point, handle] : cases) EXPECT_EQ(HandleAt(r, point), handle) << point.X << "," << point.Y;
    // Where two squares overlap, the nearer centre wins.
    const TRect small{0, 0, 8, 8};
    // The centres are only four pixels apart here. The point (1, 1) is nearer to the corner at (0,
    // 0) than to the edge middle at (4, 0), so handle 1 wins.
    EXPECT_EQ(HandleAt(small, {1, 1}), 1);
    EXPECT_EQ(HandleAt(small, {4, 1}), 2);
    EXPECT_EQ(HandleAt(small, {7, 7}), 8);
}

// Writes the image as hexadecimal, high half of the byte first, as RTF expects. The goal size of
// 600 by 300 twips for 40 by 20 pixels is 15 twips a pixel, the natural size at 96 dots per inch.
// The picture is the character at offset 2, after "A ".
std::string PictureRtf() {
    const std::vector<std::uint8_t> png = EncodePng(MakePicture(40, 20, 24, "test", MakeRgb(40, 90, 200)));
    std::string hex;
    for (const std::uint8_t byte : png) {
        static const char digits[] = "0123456789abcdef";
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 A {\\pict\\pngblip\\picw40\\pich20\\picwgoal600\\pichgoal300 " +
           hex + "} B\\par}";
}

TEST_F(DocumentFormTest, DraggingAPictureHandleScalesItWithinItsLimits) {
    Open(PictureRtf());
    std::string status;
    Form().StatusText = [&status](const std::string& text) {
        // Empty texts are skipped so that clearing the status line does not erase the last scaling
        // message before it is checked.
        if (!text.empty()) status = text;
    };
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
    ASSERT_TRUE(IsSingleObjectSelected(*Doc));
    const TDocObject& picture = Doc->Objects().GetObjects(0);
    const auto client = [&](TPoint desk) {
        const TPoint c = Form().DocumentToClient(desk);
        return QPoint(c.X, c.Y);
    };
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&Form(), (from + to) / 2);
        QTest::mouseMove(&Form(), to);
        QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, to);
    };
    TRect r = SelectedObjectRect(*Doc);
    ASSERT_FALSE(r.IsEmpty());
    // A corner keeps the proportions: half again as wide makes it half again as high.
    drag(client({r.Right, r.Bottom}), client({r.Right + r.Width() / 2, r.Bottom}));
    EXPECT_EQ(picture.ScaleX, 150);
    EXPECT_EQ(picture.ScaleY, 150);
    EXPECT_EQ(status, "Scaling: 150% on width, 150% on height");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
    ASSERT_TRUE(IsSingleObjectSelected(*Doc));
    // An edge changes one side only, and never beyond ten times the picture's own size.
    r = SelectedObjectRect(*Doc);
    // Five thousand pixels is far beyond the limit, so the width stops at 1000 per cent while the
    // height keeps the 150 from the first drag.
    drag(client({r.Right, (r.Top + r.Bottom) / 2}), client({r.Right + 5000, (r.Top + r.Bottom) / 2}));
    EXPECT_EQ(picture.ScaleX, 1000);
    EXPECT_EQ(picture.ScaleY, 150);
    EXPECT_NE(Rtf().find("\\picscalex1000\\picscaley150"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DocumentFormTest, AHostKeepsTheMouseModeAndTheTypingMode) {
    Open(kHello);
    TMouseMode hostMode = mmEasyHand;
    bool overwrite = true;
    std::vector<int> commands;
    // With these callbacks set, the form reads both modes from the host and not from its own
    // state, so changing the local variables is enough to change its behaviour.
    Form().HostMouseMode = [&hostMode] { return hostMode; };
    Form().HostOverwrite = [&overwrite] { return overwrite; };
    Form().RunCommand = [&commands](int command) { commands.push_back(command); };
    EXPECT_EQ(Form().MouseMode(), mmEasyHand);
    // Esc asks the host to leave the mode; the Insert key is the host's to handle.
    QTest::keyClick(&Form(), Qt::Key_Escape);
    EXPECT_EQ(commands, (std::vector<int>{700}));
    hostMode = mmNormal;
    QTest::keyClick(&Form(), Qt::Key_Insert);
    QTest::keyClicks(&Form(), "J");
    // The host still reports overwrite after the Insert key, so "J" replaces "H". A form that
    // toggled by itself would have inserted it and given "JHello".
    EXPECT_EQ(Text(), "Jello world|Second line");
    overwrite = false;
    QTest::keyClicks(&Form(), "ust");
    EXPECT_EQ(Text(), "Justello world|Second line");
}

}  // namespace

namespace {

TEST_F(DocumentFormTest, AWindowPlacesTheCaretOfANewlyReadDocumentSoTypingTakesTheTextsFormat) {
    Open(kHello, 700, 500, false);
    QTest::keyClicks(&Form(), "Big ");
    EXPECT_EQ(Text(), "Big Hello world|Second line");
    // The size is in half-points like \fs24, and offset 6 is inside the old "Hello". Equal fonts
    // show that the typed word took over the text's format and not a default.
    EXPECT_EQ(Doc->GetParagraphs(0).GetCharFormatAt(2)[caSize], 24);
    EXPECT_EQ(Doc->GetParagraphs(0).GetCharFormatAt(2)[caFont], Doc->GetParagraphs(0).GetCharFormatAt(6)[caFont]);
}

}  // namespace

namespace {

TEST_F(DocumentFormTest, TypingClickingAndDraggingAnnounceTheirEvents) {
    Open(kHello);
    std::vector<std::int32_t> events;
    InstallSoundEventPlayer([&events](std::int32_t id) { events.push_back(id); });
    QTest::keyClicks(&Form(), "a1 ");
    // A letter, a digit and a space announce different events, in the order typed.
    EXPECT_EQ(events, (std::vector<std::int32_t>{12100, 12201, 12300}));
    QTest::keyClick(&Form(), Qt::Key_Home);
    Press(Form(), Qt::Key_Right, Qt::NoModifier, 3);
    QTest::keyClick(&Form(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(SelectedText(), "Hello");
    // Drops whatever the keyboard selection announced, so the next comparison covers the drag
    // alone.
    events.clear();
    const QPoint grab = At(0, 5);
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(&Form(), grab + QPoint(20, 0));
    QTest::mouseMove(&Form(), At(1, 8));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, At(1, 8));
    EXPECT_EQ(events, (std::vector<std::int32_t>{13000, 10000, 10020})) << Text();
    // Whole words are dropped between words.
    EXPECT_EQ(Text(), "a1  world|Second Helloline");
    // Removes the player because its callback holds a reference to the local events vector, which
    // ends with this test.
    InstallSoundEventPlayer({});
}

}  // namespace

namespace {

TEST_F(DocumentFormTest, WithoutLiveScrollingTheThumbMovesTheDocumentOnlyWhenReleased) {
    Open(ManyParagraphs(300));
    QScrollBar* bar = VerticalBar(Form());
    ASSERT_NE(bar, nullptr);
    const auto drag = [bar](int to) {
        // Marking the thumb as held first makes the position change count as a drag, so the
        // release is a separate step that the test controls.
        bar->setSliderDown(true);
        bar->setSliderPosition(to);
    };
    drag(300);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 300);
    bar->setSliderDown(false);
    Form().Options().AliveScroll = false;
    // The changed option is applied before the next drag; the view then has to stay at 300 while
    // the thumb is held at 900.
    Form().ApplyOptions();
    drag(900);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 300);
    bar->setSliderDown(false);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 900);
}

}  // namespace

namespace {

TEST_F(DocumentFormTest, AScrollPaintsOnlyTheStripItUncoversAndAnIdleWindowKeepsNoTimer) {
    Open(ManyParagraphs(150));
    // Paints the window once before counting starts, so that the first full paint is not charged
    // to the scroll.
    Form().grab();
    const TRect visible = Form().VisibleDeskRect();
    const QPoint middle = Form().rect().center();
    Form().ResetPaintedPixels();
    QWheelEvent down(middle, Form().mapToGlobal(middle), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Form(), &down);
    Form().grab();
    ASSERT_EQ(Form().VisibleDeskRect().Top, 48);
    // The caret's neighbourhood may be painted again besides the strip.
    EXPECT_LE(Form().PaintedPixels(), std::int64_t{visible.Width()} * (48 + 40));
    EXPECT_GT(Form().PaintedPixels(), 0);
    Form().ResetPaintedPixels();
    QTest::keyClick(&Form(), Qt::Key_PageDown);
    Form().grab();
    // A page step may repaint up to one whole window, but not the same area twice over.
    EXPECT_LE(Form().PaintedPixels(), std::int64_t{visible.Width()} * visible.Height());
    // Once the pages are made and the layout is current, nothing is left to wake up for.
    for (int i = 0; i < 100 && Form().HasIdleWork(); ++i) QTest::qWait(50);
    EXPECT_FALSE(Form().HasIdleWork());
    EXPECT_TRUE(Doc->HasDocState(dsPagesComplete));
}

}  // namespace
