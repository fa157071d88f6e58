#pragma once
// Placing the caret: its shape from the font at the caret, its position on the
// desk from the caret's line, and scrolling the window so that it stays in view.
#include <cstdint>

#include "model/doc_position.h"
#include "platform/geometry.h"

class TDocument;

enum TSetCaretOption : int {
    scoSameLine = 1,       // only the x changes
    scoKeepAfterBreak = 2, // do not move the caret off a preceding hard break
    scoCollapse = 4,       // collapse a non-empty selection
};

void SetCaret(TDocument& doc, const TDocPosition& position, int options);
void SetCaretAt(TDocument& doc, std::int32_t parIndex, std::int32_t charIndex, int options, std::int32_t hint);

// The caret shape for the font at the selection Start or at the caret.
void UpdateCaretShape(TDocument& doc);
// CaretX and CaretY from the caret's located position.
void UpdateCaretPosition(TDocument& doc);
// The area around the caret that must be visible and is invalidated with it.
TRect CaretArea(const TDocument& doc);
// Mode 0: scroll only when the caret area is not fully visible; 1: also bring
// it to the middle of the window; 2: scroll a fifth of the width further (typing).
void ScrollToCaret(TDocument& doc, int mode);
