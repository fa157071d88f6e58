// A document window under the main window's view commands: its children as the
// options show them, and the vertical scroll bar's commands.
#include <string>

#include "document_form_fixture.h"
#include "model/document.h"

namespace {

std::string LongDocument() {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs48 ";
    for (int i = 0; i < 120; ++i) rtf += "Line " + std::to_string(i) + "\\par ";
    return rtf + "}";
}

TViewFacts ViewWith(bool ruler, std::uint8_t scrollBars, bool hideAll) {
    TViewFacts view;
    view.Ruler = ruler;
    view.ScrollBars = scrollBars;
    view.HideAll = hideAll;
    return view;
}

TEST_F(DocumentFormTest, TheViewOptionsShowAndHideTheChildren) {
    Open(LongDocument());
    const TRect full = Form().TextArea();
    Form().ApplyView(ViewWith(true, sbHorizontal, false));
    EXPECT_FALSE(Form().VerticalScroll().Shown);
    EXPECT_GT(Form().TextArea().Width(), full.Width()) << "the text takes the bar's place";
    Form().ApplyView(ViewWith(false, sbBoth, false));
    EXPECT_TRUE(Form().VerticalScroll().Shown);
    EXPECT_LT(Form().TextArea().Top, full.Top + 1) << "no ruler above the text";
    Form().ApplyView(ViewWith(true, sbBoth, true));
    EXPECT_FALSE(Form().VerticalScroll().Shown);
    EXPECT_EQ(Form().TextArea().Width(), Form().width());
    EXPECT_EQ(Form().TextArea().Height(), Form().height());
    Form().ApplyView(ViewWith(true, sbBoth, false));
    EXPECT_EQ(Form().TextArea(), full);
}

TEST_F(DocumentFormTest, TheVerticalScrollCommandsMoveTheView) {
    Open(LongDocument(), 600, 300);
    const TVerticalScrollFacts start = Form().VerticalScroll();
    ASSERT_TRUE(start.Shown);
    EXPECT_EQ(start.Position, 0);
    Form().ScrollVertically(6091);  // a line down
    const std::int32_t line = Form().VerticalScroll().Position;
    EXPECT_GT(line, 0);
    Form().ScrollVertically(6089);  // a page down
    EXPECT_GT(Form().VerticalScroll().Position, line + 100);
    Form().ScrollVertically(6087);  // the bottom
    const TVerticalScrollFacts bottom = Form().VerticalScroll();
    EXPECT_EQ(bottom.Position, bottom.Maximum - bottom.PageSize) << "the bottom is the last full view";
    Form().ScrollVertically(6090);  // a line up
    EXPECT_LT(Form().VerticalScroll().Position, bottom.Position);
    Form().ScrollVertically(6086);  // the top
    EXPECT_EQ(Form().VerticalScroll().Position, 0);
}

TEST_F(DocumentFormTest, AChangeOfTheStatusWithoutInputTellsTheListener) {
    Open(LongDocument());
    int told = 0;
    Form().SetStatusListener([&told] { ++told; });
    // What writing a safe copy does once the copy is on disk.
    Form().MarkStatusForRefresh();
    EXPECT_EQ(told, 1);
}

}  // namespace
