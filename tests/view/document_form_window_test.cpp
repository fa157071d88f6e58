// The window around the text: painting and repainting, the caret, scrolling by
// wheel, keys and bar with lazy pagination, the thumb's hint and the close query.
#include <QImage>
#include <QWheelEvent>

#include "foundation/user_interface.h"
#include "layout/page_desk.h"
#include "layout/pagination.h"
#include "view/document_form_fixture.h"
#include "view/track_hint.h"

namespace {

// The share of dark pixels in the client rows of a line.
double DarkShare(const QImage& image, QPoint onLine, int width) {
    // Seven rows around the point are probed, so with a width of 60 the share is taken over 420
    // pixels. A selected line is mostly dark, an unselected one shows only its thin glyphs. The
    // width must be positive, or there is nothing to divide by.
    int dark = 0, all = 0;
    for (int y = onLine.y() - 3; y <= onLine.y() + 3; ++y)
        for (int x = onLine.x(); x < onLine.x() + width; ++x, ++all) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return double(dark) / all;
}

TEST_F(DocumentFormTest, ASelectionThatGoesIsDrawnAgain) {
    // A selection is made to go in two ways, by a click elsewhere and by an arrow key, and the old
    // highlight must vanish from the first line each time. The limits 0.6 and 0.3 lie well apart,
    // so the exact shapes of the glyphs do not decide the result.
    Open(kHello);
    const QPoint line = At(0, 0);
    Press(Form(), Qt::Key_End, Qt::ShiftModifier);
    EXPECT_GT(DarkShare(Form().grab().toImage(), line, 60), 0.6);
    QTest::mouseClick(&Form(), Qt::LeftButton, Qt::NoModifier, At(1, 3));
    EXPECT_LT(DarkShare(Form().grab().toImage(), line, 60), 0.3);
    // Shift+Up stretches the selection from the second line back into the first, so the probed
    // line is highlighted in part before Right collapses it.
    Press(Form(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&Form(), Qt::Key_Right);
    EXPECT_LT(DarkShare(Form().grab().toImage(), line, 60), 0.3);
}

TEST_F(DocumentFormTest, TheWheelAndPageDownScrollTheDocument) {
    Open(ManyParagraphs(200));
    EXPECT_EQ(Form().VisibleDeskRect().Top, 0);
    const QPoint middle = Form().rect().center();
    // A delta of 120 is one notch of a common wheel. sendEvent delivers the event before it
    // returns, so the position can be read on the next line.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(middle, Form().mapToGlobal(middle), {}, {0, delta}, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Form(), &event);
    };
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);
    // Touchpad steps gather to a notch.
    wheel(-60, Qt::NoModifier);
    // Half a notch must not move the view yet. The second -60 completes the 120, and the top goes
    // from 48 to 96 in one step.
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);
    wheel(-60, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 6 * 16);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);
    // A sideways stroke scrolls sideways.
    QWheelEvent sideways(middle, Form().mapToGlobal(middle), {}, {-120, 0}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Form(), &sideways);
    // One sideways notch moves by the same 48 as an upright one, and the top stays where it was.
    EXPECT_EQ(Form().VisibleDeskRect().Left, 3 * 16);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 3 * 16);

    const std::int32_t height = Form().VisibleDeskRect().Height();
    const std::int32_t top = Form().VisibleDeskRect().Top;
    // Page Down moves the view and the caret together, so the caret keeps roughly its height in
    // the window. The tolerance of 30 leaves room for the caret to settle on a line.
    const std::int32_t caretWindowY = Doc->CaretY - top;
    Press(Form(), Qt::Key_PageDown);
    EXPECT_NEAR(Form().VisibleDeskRect().Top - top, height * 9 / 10, 1);
    EXPECT_GT(Doc->Caret.ParIndex, 5);
    EXPECT_NEAR(Doc->CaretY - Form().VisibleDeskRect().Top, caretWindowY, 30);
    Press(Form(), Qt::Key_PageUp);
    // The starting top is 48 and not 0, so Page Up has to undo the step exactly and cannot pass by
    // merely stopping at the start of the document.
    EXPECT_EQ(Form().VisibleDeskRect().Top, top);

    // Ctrl+wheel zooms by ten per cent a notch.
    const std::int32_t zoom = Doc->Zoom;
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(Doc->Zoom, zoom + 10);
}

TEST_F(DocumentFormTest, ScrollingToTheBottomOfTheBarPaginatesMore) {
    Open(ManyParagraphs(2000));
    // The count is taken while pagination is still unfinished, which the assertion below secures.
    // Ctrl+End then has to make pages as far as the last paragraph before the caret can be placed
    // and shown there.
    const std::int32_t pages = Doc->PageCount();
    ASSERT_FALSE(Doc->HasDocState(dsPagesComplete));
    Press(Form(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_GT(Doc->PageCount(), pages);
    EXPECT_EQ(Doc->Caret.ParIndex, Doc->ParagraphCount() - 1);
    EXPECT_TRUE(Form().VisibleDeskRect().Intersects(BoundaryDeskRect(*Doc, Doc->Caret)));
}

TEST_F(DocumentFormTest, TheCaretIsDrawnInTheBackingImageCopy) {
    Open(kHello);
    Press(Form(), Qt::Key_End);
    // The point is halfway down the caret. One pixel to the right of it is probed as the caret
    // itself and six pixels as the paper beside it, which is blank because End put the caret
    // behind the last character.
    const TPoint caret = Form().DocumentToClient({Doc->CaretX, Doc->CaretY + Doc->CaretShape.CaretHeight / 2});
    const QImage image = Form().grab().toImage();
    // The caret inverts what it covers: black over white paper (or nothing in its blink's off phase).
    const QColor pixel = image.pixelColor(caret.X + 1, caret.Y);
    const QColor beside = image.pixelColor(caret.X + 6, caret.Y);
    EXPECT_EQ(beside, QColor(Qt::white)) << beside.name().toStdString() << " at " << caret.X << "," << caret.Y;
    EXPECT_TRUE(pixel == QColor(Qt::black) || pixel == QColor(Qt::white)) << pixel.name().toStdString();
}

TEST_F(DocumentFormTest, ClosingAModifiedDocumentAsksAndAFailedSaveKeepsTheWindow) {
    Open(kHello);
    THeadlessUserInterface* ui = nullptr;
    auto owned = std::make_unique<THeadlessUserInterface>();
    // The raw pointer is taken before ownership moves to the installed interface. It is valid
    // until another interface is installed at the end of the test.
    ui = owned.get();
    InstallUserInterface(std::move(owned));
    int closed = 0;
    bool saves = false;
    Form().SaveDocument = [&saves] { return saves; };
    Form().CloseDocument = [&closed] { ++closed; };
    QTest::keyClicks(&Form(), "x");
    ASSERT_TRUE(Doc->Modified());
    // One answer is used by each close: Cancel keeps the window, the first Yes meets a failing
    // save and keeps it too, the second Yes saves and closes, and No closes without saving. The
    // save callback here only returns a flag, so the document still counts as modified and the
    // fourth close asks again.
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
    // A fresh interface replaces the scripted one, so later tests do not inherit its answers or
    // its record of questions. The pointer ui must not be used after this.
    InstallUserInterface(std::make_unique<THeadlessUserInterface>());
}

std::string Chapters() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0\\f0\\fs24 Normal;}"
                      "{\\s1\\b\\f0\\fs32 heading 1;}}";
    // Headings fall on paragraphs 0 and 150, where i / 150 + 1 gives the numbers 1 and 2. The tab
    // before the number is there for the hint, which has to show it as a space.
    for (int i = 0; i < 300; ++i) {
        if (i == 0 || i == 150) rtf += "\\pard\\s1\\b\\fs32 Chapter\\tab " + std::to_string(i / 150 + 1) + "\\par ";
        else rtf += "\\pard\\plain\\s0\\fs24 Paragraph " + std::to_string(i) + " of the chapters\\par ";
    }
    return rtf + "}";
}

TEST_F(DocumentFormTest, TheTrackHintNamesThePageAndTheHeadingOverIt) {
    Open(Chapters());
    PaginateAll(*Doc);
    // Page indexes count from 0 and the hint counts from 1: if second is 3, the page before it
    // reads "Page 3" under Chapter 1 and the page itself "Page 4" under Chapter 2. All pages are
    // made first, so that paragraph 150 has one.
    const std::int32_t second = PageOfLine(*Doc, 150, 0);
    // With second above 1, the page before it is not page 0, which holds the heading of Chapter 1
    // itself. The hint must therefore look back for its heading.
    ASSERT_GT(second, 1);
    // A page without a heading shows the nearest one before it; tabs read as spaces.
    EXPECT_EQ(TrackHintText(*Doc, second - 1), "Page " + std::to_string(second) + "\nChapter 1");
    EXPECT_EQ(TrackHintText(*Doc, second), "Page " + std::to_string(second + 1) + "\nChapter 2");
    const TRect& page = Doc->GetPages(second).DeskRect;
    EXPECT_EQ(NearestPage(*Doc, page.Top + page.Height() / 2 + 5), second);
    EXPECT_EQ(NearestPage(*Doc, -100), 0);
}

TEST_F(DocumentFormTest, TheVerticalBarPastNinetyPerCentMakesAQuarterMorePages) {
    Open(ManyParagraphs(3000));
    ASSERT_FALSE(Doc->HasDocState(dsPagesComplete));
    QScrollBar* bar = VerticalBar(Form());
    ASSERT_NE(bar, nullptr);
    // The bar's range ends where the thumb's top can go.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), Doc->Desk.Height);
    // One page step leaves the thumb short of the last tenth, so the count must stay the same.
    // Going to the maximum must add a quarter, but at least one page: 40 pages grow by 10, and 3
    // pages by 1.
    const std::int32_t pages = Doc->PageCount();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Doc->PageCount(), pages);
    EXPECT_EQ(Form().VisibleDeskRect().Top, Form().VisibleDeskRect().Height() * 9 / 10);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_GE(Doc->PageCount(), pages + std::max(1, pages / 4));
    // The desk height is read after the new pages were added, so the view must have followed to
    // the new bottom.
    EXPECT_EQ(Form().VisibleDeskRect().Bottom, Doc->Desk.Height);
}

TEST_F(DocumentFormTest, WithoutLiveScrollingTheThumbMovesTheDocumentOnlyWhenReleased) {
    Open(ManyParagraphs(300));
    QScrollBar* bar = VerticalBar(Form());
    ASSERT_NE(bar, nullptr);
    // The thumb is left held down; setSliderDown(false) is the release. This lets the test look at
    // the view in the middle of a drag.
    const auto drag = [bar](int to) {
        bar->setSliderDown(true);
        bar->setSliderPosition(to);
    };
    drag(300);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 300);
    bar->setSliderDown(false);
    Form().Options().AliveScroll = false;
    // The changed option is applied before the next drag. The view then stays at 300 while the
    // thumb is held at 900, and jumps there on release.
    Form().ApplyOptions();
    drag(900);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 300);
    bar->setSliderDown(false);
    EXPECT_EQ(Form().VisibleDeskRect().Top, 900);
}

TEST_F(DocumentFormTest, AScrollPaintsOnlyTheStripItUncoversAndAnIdleWindowKeepsNoTimer) {
    Open(ManyParagraphs(150));
    // This first grab paints what is still pending, so the counter reset below measures the scroll
    // alone.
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
    // Without this lower limit the test would also pass if the scroll painted nothing at all.
    EXPECT_GT(Form().PaintedPixels(), 0);
    Form().ResetPaintedPixels();
    QTest::keyClick(&Form(), Qt::Key_PageDown);
    Form().grab();
    EXPECT_LE(Form().PaintedPixels(), std::int64_t{visible.Width()} * visible.Height());
    // Once the pages are made and the layout is current, nothing is left to wake up for.
    for (int i = 0; i < 100 && Form().HasIdleWork(); ++i) QTest::qWait(50);
    // The loop above waits at most 100 times 50 ms, about five seconds, and qWait keeps events
    // running so that the idle work can finish.
    EXPECT_FALSE(Form().HasIdleWork());
    EXPECT_TRUE(Doc->HasDocState(dsPagesComplete));
}

}  // namespace
