/*
 * Brackets the drawing of an embedded object. PrepareObjectDraw runs first, makes the image live
 * where needed and picks the path; once the canvas has drawn, FinishObjectDraw counts the use and
 * lets the shared budget decide whether the image stays live.
 */
#include "model/object_drawing.h"

#include "model/doc_object.h"
#include "model/document.h"
#include "model/image_budget.h"
#include "model/object_draw_record.h"
#include "model/object_manager.h"

namespace {

bool InPreview(const TDocObject& object) { return object.Doc() != nullptr && object.Doc()->Preview; }

bool DrawsAtOnce(const TDocObject& object) {
    return object.Doc() != nullptr && object.Doc()->HasDocState(dsDrawPicturesAtOnce);
}

}  // namespace

TObjectDrawPath PrepareObjectDraw(TDocObject& object, std::uint8_t flags, std::int32_t pictDrawing,
                                  TPixelSize drawn) {
    const bool printing = (flags & odPrinting) != 0;
    const bool preview = InPreview(object);
    // A placeholder needs no picture, and a printed page always shows the real one.
    if (pictDrawing == pdPlaceholders && !preview && !printing) return TObjectDrawPath::Placeholder;
    TDocObjectImage& image = object.Image;
    // Tested before SetLiveFor, so that a printed bitmap is not decoded here; other printed images
    // go on and are made live.
    if (printing && image.Kind() == ikBitmap && image.HasPackedBytes()) {
        image.PixelSize();  // a header that cannot be read fails here, as decoding would
        return TObjectDrawPath::Printed;
    }
    image.SetLiveFor(drawn, true);
    if (image.IsPacked()) return TObjectDrawPath::Nothing;
    if (printing) return TObjectDrawPath::Printed;
    if (pictDrawing == pdOnIdle && !DrawsAtOnce(object)) return TObjectDrawPath::OffScreen;
    return TObjectDrawPath::Direct;
}

void FinishObjectDraw(TDocObject& object) {
    // Counted first, because ReleaseImageFor weighs this count against the others.
    ++object.Image.UseCount;
    TObjectManager* manager = object.Manager();
    if (manager == nullptr) return;
    TImageBudget& budget = manager->Budget();
    if (!budget.ReleaseImageFor(object)) object.Image.SetPacked(true);
    // Set last: ReleaseImageFor must still see the previously drawn object, or each image would
    // pass as drawn twice running.
    budget.SetLastPaintedImage(&object);
}
