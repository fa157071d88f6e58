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
    // The platform's sizing cursors over a selected picture's handles.
    ciSizeDiagonalDown = 19,  // handles 1 and 8
    ciSizeVertical = 20,      // 2 and 7
    ciSizeDiagonalUp = 21,    // 3 and 6
    ciSizeHorizontal = 22,    // 4 and 5
};
inline constexpr int kCursorCount = 23;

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
    int Handle = 0;  // of the selected object under the mouse, or being dragged
    bool Bold = false;
    bool Italic = false;
};

TCursorIndex ChooseCursor(const TCursorSituation& s);
