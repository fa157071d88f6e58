#pragma once
// Drawing an embedded object into its rectangle: the picture scaled into it,
// a placeholder when pictures are not shown, and the selection handles.
#include "model/object_draw_record.h"

class TCanvas;
class TDocument;

// Draws the record's object onto `canvas`, whose coordinates the record's
// rectangle is in. An image that cannot be made live is not drawn.
void DrawObject(const TDocument& doc, TCanvas& canvas, const TObjectDrawRecord& record);
