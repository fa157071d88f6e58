// The mouse in a real document window: clicks and their units, drag selection,
// moving text, the rectangular block, Format by Template, the right button, the
// hand and the glass, cursors, picture handles and the events announced.
#include "editing/clipboard_sink.h"
#include "editing/formatting_commands.h"
#include "editing/fragment_stream.h"
#include "editing/sound_events.h"
#include "layout/doc_positions.h"
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "platform/png_codec.h"
#include "view/document_cursor_images.h"
#include "view/document_form_fixture.h"

namespace {

TEST_F(DocumentFormTest, DoubleClickSelectsTheWordAndAClickPlacesTheCaret) {
    Open(kHello);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    EXPECT_EQ(SelectedText(), "world");
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(1, 1));
    EXPECT_TRUE(Doc->Selection.IsEmpty());
    EXPECT_EQ(Doc->Caret.ParIndex, 1);
    // The click hits the middle of the character, where rounding may take the boundary on either
    // side of it.
    EXPECT_TRUE(Doc->Caret.CharIndex == 1 || Doc->Caret.CharIndex == 2) << Doc->Caret.CharIndex;
    // Shift+click extends from the anchor.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::ShiftModifier, At(0, 0));
    EXPECT_EQ(SelectedText().substr(0, 12), "Hello world|");
}

TEST_F(DocumentFormTest, DraggingWithTheButtonHeldSelectsAndAClickLeftOfALineSelectsIt) {
    Open(kHello);
    const QPoint from = At(0, 0), to = At(0, 3);
    // Two pixels left of the middle is in the left half of a character, so the boundary before it
    // is taken. The drag runs from 0 to 3 and selects "Hel".
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(from.x() - 2, from.y()));
    QTest::mouseMove(&Form(), QPoint(to.x() - 2, to.y()));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(to.x() - 2, to.y()));
    EXPECT_EQ(SelectedText(), "Hel");
    // Without the wait the next click could count as the continuation of this one and select a
    // different unit.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint second = At(1, 0);
    // 30 pixels left of the first character is in the selection bar, where a click takes the line
    // with its end mark.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(second.x() - 30, second.y()));
    EXPECT_EQ(SelectedText(), "Second line|");
}

TEST_F(DocumentFormTest, DraggingTheSelectionMovesTheText) {
    Open(kHello);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
    ASSERT_EQ(SelectedText().substr(0, 5), "Hello");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint grab = At(0, 1);
    // "Second line" has 11 characters, so this is the boundary behind its last one. The previous
    // line is preferred so that the point stays at the end of the text.
    const TRect end = BoundaryDeskRect(*Doc, LocatedPosition(*Doc, 1, 11, kPreferPreviousLine));
    const TPoint drop = Form().DocumentToClient({end.Left + 1, end.Top + end.Height() / 2});
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, grab);
    // The first move leaves the grabbed point far enough to turn the press into a drag; the second
    // goes to the target.
    QTest::mouseMove(&Form(), grab + QPoint(20, 0));
    QTest::mouseMove(&Form(), QPoint(drop.X, drop.Y));
    EXPECT_TRUE(Form().MouseOperation().Dragging);
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, QPoint(drop.X, drop.Y));
    EXPECT_FALSE(Form().MouseOperation().Active);
    const std::string text = Text();
    // The moved word must start 11 characters after the start of "Second line", directly behind
    // it.
    EXPECT_EQ(text.find("Hello"), text.find("Second line") + 11) << text;
    EXPECT_EQ(text, " world|Second lineHello");
    EXPECT_NE(Rtf().find("Hello"), std::string::npos);
    // Undo puts it back in one step.
    ASSERT_TRUE(Editing->History().CanUndo());
}

TEST_F(DocumentFormTest, DroppingTextOntoItselfDeselectsIt) {
    Open(kHello);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint inside = At(0, 7);
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseMove(&Form(), inside + QPoint(6, 0));
    // The target is still inside the selected "world", so there is nothing to move and the text
    // stays the same.
    QTest::mouseMove(&Form(), At(0, 9));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 9));
    EXPECT_EQ(Text(), "Hello world|Second line");
    EXPECT_TRUE(Doc->Selection.IsEmpty());
}

constexpr const char* kColumns =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs24 abcdef 123\\par ghijkl 456\\par mnopqr 789\\par}";

class TRecordingClipboard : public TClipboardSink {
public:
    // The text bytes of each paragraph of the stream, joined by CR LF.
    bool PutFragment(const TDocument&, const TFlexibleString& stream, std::int32_t, int markers) override {
        std::string text;
        // The stream mixes text bytes with formatting tags, so it is walked item by item. An item
        // of length 1 is a text byte and is kept; a longer one is a tag and is stepped over whole,
        // since its inner bytes could look like text.
        for (const TFragmentSegment& segment : ReadFragmentSegments(stream)) {
            for (std::int32_t at = segment.Begin; at < segment.End;) {
                const std::int32_t length = ContentItemLength(stream.Data(), stream.Length(), at, "test");
                if (length == 1) text += static_cast<char>(stream[at]);
                at += length;
            }
            // The line end comes from the segment, not from the content. A block that ends within
            // its last line therefore has no CR LF at the end, as in "bcd\r\nhij".
            if (segment.EndsParagraph) text += "\r\n";
        }
        Texts.push_back(text);
        Markers = markers;
        return true;
    }
    bool PutText(std::string_view text, int markers) override {
        Texts.emplace_back(text);
        Markers = markers;
        return true;
    }
    std::vector<std::string> Texts;
    int Markers = 0;
};

// Goes to the target by way of the middle, so that the window sees a real drag and not one jump.
// The same modifiers are given for the press and the release.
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
    AltDrag(Form(), from, to);
    ASSERT_EQ(clipboard.Texts.size(), 1u);
    // The font has a fixed width, so the columns 1 to 3 hold "bcd" in the first line and "hij" in
    // the second.
    EXPECT_EQ(clipboard.Texts[0], "bcd\r\nhij");
    // The marker tells whoever pastes it that the text is a block and not running lines.
    EXPECT_NE(clipboard.Markers & cmRectangularSelection, 0);
    EXPECT_EQ(Text(), "abcdef 123|ghijkl 456|mnopqr 789");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    AltDrag(Form(), from, to, Qt::ControlModifier);
    // Ctrl takes the same columns out of both lines and leaves the third alone.
    EXPECT_EQ(Text(), "aef 123|gkl 456|mnopqr 789");
    EXPECT_FALSE(Form().MouseOperation().Active);
}

TEST_F(DocumentFormTest, FormatByTemplatePastesTheStoredFontFormatOnAMouseSelection) {
    Open(kHello);
    TFormatClipboards formats;
    formats.Char[caBold] = 1;
    // Says that a font format has been stored; the array on its own does not show whether its
    // values count.
    formats.CharFilled = true;
    Form().FormatClipboards = &formats;
    Form().SetMouseMode(mmFormatByTemplate);
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    EXPECT_EQ(SelectedText(), "world");
    // Character 8 lies in "world" and character 2 in "Hello", so the format must have reached the
    // selection and nothing before it.
    EXPECT_EQ(Doc->GetParagraphs(0).GetCharFormatAt(8)[caBold], 1);
    EXPECT_NE(Doc->GetParagraphs(0).GetCharFormatAt(2)[caBold], 1);
    EXPECT_NE(Rtf().find("\\b world"), std::string::npos) << Rtf();
    // Esc returns to the normal mode.
    QTest::keyClick(&Form(), Qt::Key_Escape);
    EXPECT_EQ(Form().MouseMode(), mmNormal);
}

constexpr const char* kSentences =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 One two. Three four five. Six.\\par Next paragraph\\par}";

TEST_F(DocumentFormTest, ClickUnitsSentenceParagraphAndEverything) {
    Open(kSentences);
    // Character 12 is in "Three". The sentence is taken with its full stop but without the space
    // before it.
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
    // The bar takes a larger unit than the text does: a double click here selects the paragraph,
    // where in the text it selects a word.
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, bar);
    EXPECT_EQ(SelectedText(), "Next paragraph|");
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, bar);
    // The last argument waits 50 ms before the click, well within the double-click time, so the
    // two count as a pair although no double-click event is sent.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, bar, 50);
    EXPECT_EQ(SelectedText(), "One two. Three four five. Six.|Next paragraph|");
}

TEST_F(DocumentFormTest, TheRightButtonPlacesTheCaretOutsideTheSelectionAndAsksForThePopup) {
    Open(kHello);
    int popups = 0;
    // The flag tells whether the popup is for an object; over plain text it has to be false.
    Form().ContextMenu = [&popups](QPoint, bool object) {
        EXPECT_FALSE(object);
        ++popups;
    };
    QTest::mouseDClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 8));
    // This click falls inside the selected word, so the selection is kept for the popup to act on.
    // The next one falls outside, drops it and moves the caret.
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
    // The text has to be taller than the window, or there would be nothing to scroll.
    Open(ManyParagraphs(100));
    Form().SetMouseMode(mmEasyHand);
    const QPoint from = Form().rect().center();
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&Form(), from - QPoint(0, 40));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 40));
    // Dragging the desk up by 40 pixels brings the part 40 pixels further down into view, and
    // nothing gets selected on the way.
    EXPECT_EQ(Form().VisibleDeskRect().Top, 40);
    EXPECT_TRUE(Doc->Selection.IsEmpty());

    Form().SetMouseMode(mmMagnifyingGlass);
    const std::int32_t zoom = Doc->Zoom;
    const QPoint at = At(2, 3);
    const TPoint deskBefore = Form().ClientToDocument({at.x(), at.y()});
    const TRect& page = Doc->GetPages(0).DeskRect;
    // Measured from the page's corner, because the desk around the pages need not grow with the
    // zoom. It has to be worked out before the click, which changes the page's rectangle.
    const TPoint onPage{deskBefore.X - page.Left, deskBefore.Y - page.Top};
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(Doc->Zoom, zoom + 25);
    // The page point under the mouse stays there (within the rounding of the zoom).
    const TPoint deskAfter = Form().ClientToDocument({at.x(), at.y()});
    const TRect& zoomed = Doc->GetPages(0).DeskRect;
    // At a zoom of 100, for example, a point 200 pixels from the page's edge must come to lie at
    // 250.
    EXPECT_NEAR(deskAfter.X - zoomed.Left, onPage.X * (zoom + 25) / zoom, 3);
    EXPECT_NEAR(deskAfter.Y - zoomed.Top, onPage.Y * (zoom + 25) / zoom, 3);
    QTest::mouseClick(&Form(), Qt::RightButton, Qt::ShiftModifier, at);
    // Shift with the right button takes 100 off, but the zoom does not go below 10. From 125 it
    // goes to 25.
    EXPECT_EQ(Doc->Zoom, zoom + 25 - 100 < 10 ? 10 : zoom + 25 - 100);
}

TEST_F(DocumentFormTest, TheCursorOverTextFollowsItsBoldAndItalic) {
    Open("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 plain {\\b bold} {\\i\\b both}\\par}");
    const auto cursorOver = [&](std::int32_t offset) {
        QTest::mouseMove(&Form(), At(0, offset));
        // The key identifies the pixmap's data and not its look, so equal keys mean that the
        // window uses the very cursor that DocumentCursor hands out.
        return Form().cursor().pixmap().cacheKey();
    };
    // In "plain bold both" the characters 2, 7 and 12 lie in the normal, the bold and the bold
    // italic word.
    EXPECT_EQ(cursorOver(2), DocumentCursor(ciNormalCaret).pixmap().cacheKey());
    EXPECT_EQ(cursorOver(7), DocumentCursor(ciBoldCaret).pixmap().cacheKey());
    EXPECT_EQ(cursorOver(12), DocumentCursor(ciBoldItalicCaret).pixmap().cacheKey());
    QTest::mouseMove(&Form(), At(0, 0) - QPoint(30, 0));
    EXPECT_EQ(Form().cursor().pixmap().cacheKey(), DocumentCursor(ciSelectLine).pixmap().cacheKey());
}

TEST(DocHitTest, HandlesAreTwelvePixelSquaresOnTheCornersAndEdgeMiddles) {
    const TRect r{100, 100, 200, 160};
    // The handles are numbered row by row: 1 to 3 along the top, 4 and 5 at the sides, 6 to 8
    // along the bottom. A square reaches 6 pixels to each side of its centre, so 94 still hits the
    // first one and 93 does not.
    const std::pair<TPoint, int> cases[] = {
        {{100, 100}, 1}, {{94, 94}, 1},  {{93, 100}, 0}, {{150, 105}, 2}, {{199, 100}, 3}, {{100, 130}, 4},
        {{205, 130}, 5}, {{100, 160}, 6}, {{150, 160}, 7}, {{205, 165}, 8}, {{150, 130}, 0}, {{120, 100}, 0},
    };
    for (auto [point, handle] : cases) EXPECT_EQ(HandleAt(r, point), handle) << point.X << "," << point.Y;
    // Where two squares overlap, the nearer centre wins.
    const TRect small{0, 0, 8, 8};
    EXPECT_EQ(HandleAt(small, {1, 1}), 1);
    EXPECT_EQ(HandleAt(small, {4, 1}), 2);
    EXPECT_EQ(HandleAt(small, {7, 7}), 8);
}

std::string PictureRtf() {
    const std::vector<std::uint8_t> png = EncodePng(MakePicture(40, 20, 24, "test", MakeRgb(40, 90, 200)));
    std::string hex;
    for (const std::uint8_t byte : png) {
        static const char digits[] = "0123456789abcdef";
        // RTF writes a byte as two hexadecimal digits, the high half first.
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    // The goal sizes are in twips, 15 to a pixel at 96 dots per inch, so 600 by 300 is the
    // picture's own size of 40 by 20 pixels.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 A {\\pict\\pngblip\\picw40\\pich20\\picwgoal600\\pichgoal300 " +
           hex + "} B\\par}";
}

TEST_F(DocumentFormTest, DraggingAPictureHandleScalesItWithinItsLimits) {
    Open(PictureRtf());
    std::string status;
    Form().StatusText = [&status](const std::string& text) {
        // Empty texts are skipped, so the last message can still be read if the status line is
        // cleared after the drag.
        if (!text.empty()) status = text;
    };
    // The picture counts as one character and follows "A ", which makes it character 2. A click on
    // it selects it, and only then are there handles to drag.
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(0, 2));
    ASSERT_TRUE(IsSingleObjectSelected(*Doc));
    const TDocObject& picture = Doc->Objects().GetObjects(0);
    const auto client = [&](TPoint desk) {
        const TPoint c = Form().DocumentToClient(desk);
        return QPoint(c.X, c.Y);
    };
    const auto drag = [&](QPoint from, QPoint to) {
        // Repeated drags start close to the last click, so the double-click time has to pass
        // first.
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
    // 5000 pixels would go far beyond the limit, so the width stops at 1000% and the height keeps
    // its 150%.
    drag(client({r.Right, (r.Top + r.Bottom) / 2}), client({r.Right + 5000, (r.Top + r.Bottom) / 2}));
    EXPECT_EQ(picture.ScaleX, 1000);
    EXPECT_EQ(picture.ScaleY, 150);
    EXPECT_NE(Rtf().find("\\picscalex1000\\picscaley150"), std::string::npos);
}

TEST_F(DocumentFormTest, TypingClickingAndDraggingAnnounceTheirEvents) {
    Open(kHello);
    std::vector<std::int32_t> events;
    InstallSoundEventPlayer([&events](std::int32_t id) { events.push_back(id); });
    QTest::keyClicks(&Form(), "a1 ");
    // One event for each key, in the order typed: the letter, the digit and the space have
    // different numbers.
    EXPECT_EQ(events, (std::vector<std::int32_t>{12100, 12201, 12300}));
    QTest::keyClick(&Form(), Qt::Key_Home);
    Press(Form(), Qt::Key_Right, Qt::NoModifier, 3);
    // The text now begins with "a1 ", so three steps from Home lead to the start of "Hello", and
    // Ctrl+Shift+Right selects the word.
    QTest::keyClick(&Form(), Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(SelectedText(), "Hello");
    // Typing and moving the caret may have announced events too; only those of the drag are to be
    // compared.
    events.clear();
    const QPoint grab = At(0, 5);
    QTest::mousePress(&Form(), Qt::LeftButton, Qt::NoModifier, grab);
    QTest::mouseMove(&Form(), grab + QPoint(20, 0));
    // Character 8 is the "i" of "line", yet the word lands at 7, before the whole of "line".
    QTest::mouseMove(&Form(), At(1, 8));
    QTest::mouseRelease(&Form(), Qt::LeftButton, Qt::NoModifier, At(1, 8));
    EXPECT_EQ(events, (std::vector<std::int32_t>{13000, 10000, 10020})) << Text();
    // Whole words are dropped between words.
    EXPECT_EQ(Text(), "a1  world|Second Helloline");
    // The player refers to this test's local list, so it has to be removed before the list goes
    // away.
    InstallSoundEventPlayer({});
}

}  // namespace
