/*
 * Checks which cursor is chosen for a mouse situation, and that the drawn cursor images really
 * contain a drawing. The choice is a plain function of the situation, so it is tested as a table;
 * the images are judged by counting their dark pixels.
 */
#include "view/document_cursors.h"

#include <gtest/gtest.h>

#include "support/qt_application.h"
#include "view/document_cursor_images.h"

namespace {

TEST(DocumentCursors, TheCursorFollowsModeOperationAndTextUnderTheMouse) {
    struct CursorCase {
        TCursorSituation Situation;
        TCursorIndex Expected;
    };
    // Fields not named keep their defaults, and the default situation gives the normal caret. The
    // rows also fix what outranks what: a template mode beats bold, a handle beats the arrow of a
    // selected object, and an address shows the finger only while Ctrl is held.
    const CursorCase cases[] = {
        {{}, ciNormalCaret},
        {{.Italic = true}, ciItalicCaret},
        {{.Bold = true}, ciBoldCaret},
        {{.Bold = true, .Italic = true}, ciBoldItalicCaret},
        {{.MouseMode = 2, .Bold = true}, TCursorIndex(ciTemplateNormalCaret + 2)},
        {{.Area = haSelectionBar}, ciSelectLine},
        {{.MouseMode = 2, .Area = haSelectionBar}, ciTemplateSelectLine},
        {{.MouseMode = 2, .Block = true}, ciTemplateArrow},
        {{.Block = true}, ciArrow},
        {{.DraggingText = true}, ciDragText},
        {{.DraggingText = true, .Copying = true}, ciDuplicateText},
        {{.OnObject = true}, ciSelectObject},
        {{.OnObject = true, .ObjectSelected = true}, ciArrow},
        {{.OnURL = true}, ciNormalCaret},
        {{.Ctrl = true, .OnURL = true}, ciFinger},
        {{.MouseMode = 1}, ciHand},
        {{.MouseMode = 1, .Grabbing = true}, ciFist},
        {{.MouseMode = 3}, ciMagnifyingGlass},
        {{.Area = haOutsidePages}, ciArrow},
        {{.OnObject = true, .ObjectSelected = true, .Handle = 8}, ciSizeDiagonalDown},
        {{.OnObject = true, .ObjectSelected = true, .Handle = 3}, ciSizeDiagonalUp},
        {{.OnObject = true, .ObjectSelected = true, .Handle = 7}, ciSizeVertical},
        {{.OnObject = true, .ObjectSelected = true, .Handle = 4}, ciSizeHorizontal},
        {{.InTextArea = false}, ciArrow},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ChooseCursor(cases[i].Situation), cases[i].Expected) << i;
}

TEST(DocumentCursors, DrawnCursorsComeAtOneAndTwoTimesTheDesignSize) {
    EnsureApplication();
    for (const TCursorIndex index : {ciNormalCaret, ciBoldItalicCaret, ciSelectLine, ciDragText, ciMagnifyingGlass}) {
        for (const int ratio : {1, 2}) {
            const QImage image = DocumentCursorImage(index, ratio);
            ASSERT_EQ(image.width(), 32 * ratio) << int(index);
            int black = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) black += qAlpha(image.pixel(x, y)) > 200 && qGray(image.pixel(x, y)) < 60;
            EXPECT_GT(black, 10 * ratio) << int(index) << " at " << ratio;
        }
    }
    // The bold caret has a thicker stem than the normal one.
    const auto ink = [](const QImage& image) {
        int n = 0;
        // Row 16 is the middle of the 32-pixel image and crosses the stem, so the count there is
        // its thickness.
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, 16)) < 60 && qAlpha(image.pixel(x, 16)) > 200;
        return n;
    };
    EXPECT_GT(ink(DocumentCursorImage(ciBoldCaret, 1)), ink(DocumentCursorImage(ciNormalCaret, 1)));
    // The hand has no drawn image, and asking for one gives a null image.
    EXPECT_TRUE(DocumentCursorImage(ciHand, 1).isNull());
}

}  // namespace
