#include "layout/object_painting.h"

#include <vector>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "layout/draw_options.h"
#include "model/color_manager.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/image_budget.h"
#include "model/object_drawing.h"
#include "model/paragraph_tags.h"
#include "platform/canvas.h"
#include "platform/image_canvas.h"
#include "platform/metafile_player.h"
#include "platform/picture_source.h"

namespace {

constexpr int kHandleSize = 6;
constexpr std::int32_t kPictureLabel = 1100;
constexpr std::int32_t kObjectLabel = 1120;
constexpr std::int32_t kLabelFontSize = 16;  // half-points

TColor Role(int role) { return TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(role))); }

TRect RectOf(const TObjectDrawRecord& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

// Eight squares at the corners and edge midpoints and a frame, inverted as one region.
void DrawHandles(TCanvas& canvas, const TRect& r) {
    TRegion region(r);
    region.Subtract(r.Inflated(-1, -1));
    const int xs[3] = {r.Left, (r.Left + r.Right - kHandleSize) / 2, r.Right - kHandleSize};
    const int ys[3] = {r.Top, (r.Top + r.Bottom - kHandleSize) / 2, r.Bottom - kHandleSize};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1) region.Union(TRect::FromSize(xs[i], ys[j], kHandleSize, kHandleSize));
    for (const TRect& part : region.Rects()) canvas.InvertRect(part);
}

// A frame standing in for the picture, with what it is written in it.
void DrawPlaceholder(const TDocument& doc, TCanvas& canvas, const TObjectDrawRecord& record, bool framed) {
    const TRect r = RectOf(record);
    if (framed) canvas.FrameRect(r, Role(crPageBorderAndShadow));
    const TSharedFont& font = FontManager().SelectFont(
        BoldMarkCharFormat(), doc.HalfPointsToScreenFontHeight(kLabelFontSize), doc.HasDocState(dsPrinting));
    const std::string label = GetStr(record.Object->TagKind() == tkPicture ? kPictureLabel : kObjectLabel);
    int width = 0;
    for (unsigned char c : label) width += font.Widths[c];
    const TPoint origin{(r.Left + r.Right - width) / 2,
                        (r.Top + r.Bottom - font.Metrics.Height) / 2 + font.Metrics.Ascent};
    TClipScope clip(canvas, r);
    canvas.DrawText(*font.Font, origin, label, Role(crAutoText));
}

// A raster picture as the canvas wants it: decoded at the size the canvas
// asks for, and kept live at that size for the next paint.
class TObjectPicture : public TPictureSource {
public:
    TObjectPicture(TDocObjectImage& image, bool onScreen) : Image_(image), OnScreen_(onScreen) {}
    TPixelSize PixelSize() const override { return Image_.PixelSize(); }
    std::span<const std::uint8_t> JpegFile() const override { return Image_.JpegData(); }
    std::span<const std::uint8_t> Identity() const override { return Image_.PackedBytes(); }
    const TDecodedPicture& PixelsFor(TPixelSize drawn) override {
        Image_.SetLiveFor(OnScreen_ ? WithinImageBudget(drawn) : drawn, true);
        return *Image_.Bitmap();
    }

private:
    TDocObjectImage& Image_;
    bool OnScreen_;
};

// A metafile this large holds bitmaps (a photo saved as a metafile, say),
// which cost far more to play than a copy of what they gave last time.
constexpr std::size_t kKeptMetafileBytes = 262144;

// On the screen every line is drawn on the page background, so a large
// metafile is played once on that background at the size it is shown and
// copied from then on.
void DrawLargeMetafile(TCanvas& canvas, TDocObjectImage& image, const std::vector<std::uint8_t>& metafile,
                       const TRect& r) {
    const TPixelSize size{r.Width(), r.Height()};
    TImageCanvas surface(size.Width, size.Height);
    surface.FillRect(surface.Bounds(), Role(crPageBackground));
    PlayMetafile(surface, metafile, surface.Bounds());
    canvas.CopyImage(surface, surface.Bounds(), {r.Left, r.Top});
    // From here on `metafile` may be gone.
    image.KeepDrawnMetafile(surface.ToPicture());
}

// The picture into its rectangle; false when there is nothing it could draw.
bool DrawImage(TCanvas& canvas, TDocObjectImage& image, const TRect& r, bool onScreen) {
    if (image.Kind() == ikBitmap) {
        TObjectPicture picture(image, onScreen);
        canvas.DrawPictureSource(picture, r);
        return true;
    }
    if (const TDecodedPicture* drawn = onScreen ? image.DrawnMetafile({r.Width(), r.Height()}) : nullptr) {
        canvas.CopyPicture(*drawn, {0, 0, drawn->Width, drawn->Height}, r, TRasterOp::Copy);
        return true;
    }
    const std::vector<std::uint8_t>* metafile = image.ExpandedMetafile();
    if (metafile == nullptr || !IsPlayableMetafile(*metafile)) return false;
    if (onScreen && metafile->size() >= kKeptMetafileBytes)
        DrawLargeMetafile(canvas, image, *metafile, r);
    else
        PlayMetafile(canvas, *metafile, r);
    return true;
}

}  // namespace

void DrawObject(const TDocument& doc, TCanvas& canvas, const TObjectDrawRecord& record) {
    TDocObject& object = *record.Object;
    const TRect r = RectOf(record);
    if (r.IsEmpty()) return;
    const bool selected = (record.Flags & odSelected) != 0;
    const bool onScreen = (record.Flags & odPrinting) == 0;
    TObjectDrawPath path = TObjectDrawPath::Nothing;
    bool drawn = false;
    try {
        const TPixelSize size{r.Width(), r.Height()};
        path = PrepareObjectDraw(object, record.Flags, DrawOptions().PictDrawing,
                                 onScreen ? WithinImageBudget(size) : size);
        if (path != TObjectDrawPath::Nothing && path != TObjectDrawPath::Placeholder)
            drawn = DrawImage(canvas, object.Image, r, onScreen);
    } catch (const EGeneralError&) {
        // Damaged picture data from a file must not stop the page from being drawn.
        DrawPlaceholder(doc, canvas, record, true);
        if (onScreen && selected) DrawHandles(canvas, r);
        return;
    }
    switch (path) {
    case TObjectDrawPath::Nothing: return;
    case TObjectDrawPath::Placeholder:
        DrawPlaceholder(doc, canvas, record, !selected);
        if (selected) DrawHandles(canvas, r);
        return;
    default: break;
    }
    if (!drawn) DrawPlaceholder(doc, canvas, record, true);
    if (onScreen) {
        if ((record.Flags & odInverted) != 0) canvas.InvertRect(r);
        if (selected) DrawHandles(canvas, r);
    }
    FinishObjectDraw(object);
}
