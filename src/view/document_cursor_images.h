#pragma once
// The document window's own cursors, drawn here at 1x and at 2x for screens with
// more pixels to a design pixel; the hand shapes are the platform's.
#include <QCursor>
#include <QImage>

#include "view/document_cursors.h"

const QCursor& DocumentCursor(TCursorIndex index);
// The drawn image at `ratio` (1 or 2) times the design size; empty for the platform's shapes.
QImage DocumentCursorImage(TCursorIndex index, int ratio);
