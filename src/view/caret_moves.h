#pragma once
// The navigation keys of a document window: where each key takes the caret,
// and extending the selection from the anchor with Shift.
#include <cstdint>
#include <optional>

#include "model/doc_position.h"

class TDocument;

enum class TNavigationKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The x (screen pixels from the text area's left edge) that a series of
// Up, Down, Page Up and Page Down keeps to; reset by any other key.
struct TDesiredX {
    std::optional<std::int32_t> X;
};

void NavigateByKey(TDocument& doc, TNavigationKey key, bool ctrl, bool shift, TDesiredX& desired);

// Moves the caret to `position` or, with `extend`, makes the selection run
// from the anchor to it.
void MoveCaretTo(TDocument& doc, const TDocPosition& position, bool extend);
