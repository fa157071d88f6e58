#pragma once
// What happens around drawing an embedded object: which images are decoded
// for it, which way it is drawn, and the bookkeeping once it has been drawn.
// The drawing itself belongs to the canvas.
#include <cstdint>

#include "platform/picture_resampling.h"

class TDocObject;

// The "PictDrawing" option.
enum TPictDrawing : std::int32_t { pdNormal = 0, pdOnIdle = 1, pdPlaceholders = 2 };

enum class TObjectDrawPath {
    Nothing,      // the image could not be made live
    Printed,      // through a device-independent bitmap, stretched to the target
    Direct,       // played or copied straight into the target
    OffScreen,    // through the off-screen service bitmap, then copied
    Placeholder,  // a frame and a label, no picture
};

// Makes the image live when it is to be drawn `drawn` pixels large (a raster
// picture is decoded at that size) and says how to draw it, given the record's
// flags (TObjectDrawFlag) and the "PictDrawing" option. A printed raster picture
// with bytes is left packed: the printer's canvas decides at what size it
// wants it, and may take a JPEG file as it is. Bad picture data fails with an
// EGeneralError, the image staying packed.
TObjectDrawPath PrepareObjectDraw(TDocObject& object, std::uint8_t flags, std::int32_t pictDrawing,
                                  TPixelSize drawn = {});

// After the image was drawn: counts the use, packs it again when the image
// budget will not keep it, and remembers it as the last one drawn.
void FinishObjectDraw(TDocObject& object);
