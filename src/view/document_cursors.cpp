/*
 * Turns a snapshot of the mouse's state into one cursor index. The tests run in order of priority
 * and the first match wins, so a mode or a drag hides whatever lies under the mouse, and moving a
 * test changes the result.
 */
#include "view/document_cursors.h"

namespace {

constexpr std::uint8_t kEasyHand = 1, kFormatByTemplate = 2, kMagnifyingGlass = 3;

}  // namespace

TCursorIndex ChooseCursor(const TCursorSituation& s) {
    if (s.MouseMode == kEasyHand) return s.Grabbing ? ciFist : ciHand;
    if (s.MouseMode == kMagnifyingGlass) return ciMagnifyingGlass;
    if (s.DraggingText) return s.Copying ? ciDuplicateText : ciDragText;
    const bool template_ = s.MouseMode == kFormatByTemplate;
    if (s.Block) return template_ ? ciTemplateArrow : ciArrow;
    if (s.Handle != 0) {
        constexpr TCursorIndex kSizing[] = {ciSizeDiagonalDown, ciSizeVertical, ciSizeDiagonalUp, ciSizeHorizontal,
                                            ciSizeHorizontal,   ciSizeDiagonalUp, ciSizeVertical,  ciSizeDiagonalDown};
        return kSizing[s.Handle - 1];
    }
    if (!s.InTextArea || s.Area == haOutsidePages) return ciArrow;
    if (s.OnURL && s.Ctrl) return ciFinger;
    if (s.Area == haSelectionBar) return template_ ? ciTemplateSelectLine : ciSelectLine;
    if (s.OnObject) return s.ObjectSelected ? ciArrow : ciSelectObject;
    // Italic adds 1 and bold 2, so both give 1 + 3 = 4, ciBoldItalicCaret; the template carets
    // repeat that order 8 higher, at 12.
    const int caret = ciNormalCaret + (s.Italic ? 1 : 0) + (s.Bold ? 2 : 0);
    return static_cast<TCursorIndex>(template_ ? caret + (ciTemplateNormalCaret - ciNormalCaret) : caret);
}
