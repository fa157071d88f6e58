/*
 * Works out the size an object is shown at by applying its separate width and height percentages,
 * in twips here or through the document for layout and screen pixels. It also finds the scale that
 * fits a picture into an area and supplies the texts shown for an object.
 */
#include "model/object_sizes.h"

#include <algorithm>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "model/units.h"

std::int32_t ScaledObjectTwips(std::int32_t twips, std::int32_t percent) { return ConvertUnits(twips, percent, 100); }

TObjectExtent ObjectScaledTwips(const TDocObject& object) {
    return {ScaledObjectTwips(object.Width, object.ScaleX), ScaledObjectTwips(object.Height, object.ScaleY)};
}

TObjectExtent ObjectLayoutSize(const TDocObject& object, const TDocument& doc) {
    return {doc.ScaledTwipsToLayout(object.Width, object.ScaleX), doc.ScaledTwipsToLayout(object.Height, object.ScaleY)};
}

TObjectExtent ObjectScreenSize(const TDocObject& object, const TDocument& doc) {
    return {doc.ScaledTwipsToScreenX(object.Width, object.ScaleX),
            doc.ScaledTwipsToScreenY(object.Height, object.ScaleY)};
}

namespace {

std::int32_t FitRatio(std::int32_t area, std::int32_t size) {
    // Also keeps a zero size from becoming the divisor below.
    if (size <= 0) return 100;
    // An area of 3000 and a size of 4000 give 75; a ratio that rounds to 0 becomes 1.
    return std::clamp(ConvertUnits(area, 100, size), 1, 100);
}

}  // namespace

std::int32_t FitObjectScale(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t width,
                            std::int32_t height) {
    // The tighter side decides: 75 for the width and 50 for the height give 50.
    return std::min(FitRatio(areaWidth, width), FitRatio(areaHeight, height));
}

std::string ObjectScalingText(const TDocObject& object) {
    return FmtStr(kStrObjectScaling, object.ScaleX, object.ScaleY);
}

std::string ObjectPlaceholderLabel(const TDocObject& object) {
    return GetStr(object.TagKind() == tkOLEObject ? kStrOLEObject : kStrPicture);
}
