#pragma once
// Which mouse cursor the document window shows: chosen from the mouse mode, what
// the mouse is doing and what lies under it (over text, by the bold and italic
// attributes there). The images themselves are drawn by document_cursor_images.h.
#include <cstdint>

#include "view/doc_hit_test.h"

enum TCursorIndex : std::uint8_t {
    ciArrow = 0,
    ciNormalCaret = 1,
    ciItalicCaret = 2,
    ciBoldCaret = 3,
    ciBoldItalicCaret = 4,
    ciSelectLine = 5,
    ciDragText = 6,
    ciDuplicateText = 7,
    ciSelectObject = 8,
    ciTemplateNormalCaret = 9,  // 9..12: the carets of "Format by Template"
    ciTemplateArrow = 13,
    ciTemplateSelectLine = 14,
    ciHand = 15,
    ciFist = 16,
    ciMagnifyingGlass = 17,
    ciFinger = 18,
};
inline constexpr int kCursorCount = 19;

struct TCursorSituation {
    std::uint8_t MouseMode = 0;  // TMouseMode
    bool InTextArea = true;
    bool Grabbing = false;       // "Easy Hand" holds the desk
    bool DraggingText = false;
    bool Copying = false;
    bool Block = false;
    bool Ctrl = false;
    THitArea Area = haText;
    bool OnURL = false;
    bool OnObject = false;
    bool ObjectSelected = false;
    bool Bold = false;
    bool Italic = false;
};

TCursorIndex ChooseCursor(const TCursorSituation& s);
