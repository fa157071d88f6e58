/*
 * Exchanges an object's size and scales with the held values, so the same call serves undo and
 * redo: after each run the step holds what the object had before.
 */
#include "editing/format_object_operation.h"

#include <utility>

#include "foundation/errors.h"
#include "model/document.h"
#include "model/object_manager.h"

void TFormatObjectOperation::Toggle(TChangeSummary& summary) {
    summary = TChangeSummary{};
    TDocObject* object = Context_.Doc.Objects().ObjectById(ObjectId_);
    // Thrown before the first swap, so a failure leaves object and step as they were.
    if (object == nullptr) throw EGeneralError("Object is not in the document - TFormatObjectOperation.Toggle");
    std::swap(object->Width, Values_.Width);
    std::swap(object->Height, Values_.Height);
    std::swap(object->ScaleX, Values_.ScaleX);
    std::swap(object->ScaleY, Values_.ScaleY);
    Context_.Applier.ParagraphsChanged(Par_, Par_, summary);
}
