// Resizing a picture by its handles: the new frame follows the mouse as a dotted
// rectangle, corners keep the picture's proportions, and each side stays within
// 5 % and 1000 % of the picture's own size; releasing applies the new scale.
#include <algorithm>
#include <cmath>

#include "editing/edit_dispatcher.h"
#include "foundation/string_table.h"
#include "layout/doc_positions.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "view/doc_hit_test.h"
#include "view/document_form.h"

namespace {

constexpr int kStrScaling = 1300;
// Percent of the picture's own size; ResizeTo limits the dragged frame with these and FinishResize
// limits the final scale with them again.
constexpr std::int32_t kMinScale = 5, kMaxScale = 1000;

// Whole percent, rounded to the nearest: 150 pixels of an unscaled 200 give 75. The divisor is at
// least 1, so a picture that measures zero pixels on screen does not divide by zero.
std::int32_t ScaleOf(std::int32_t size, std::int32_t unscaled) {
    return static_cast<std::int32_t>(std::lround(100.0 * size / std::max(1, unscaled)));
}

struct TSides {
    bool Left, Right, Top, Bottom;
};

// Handles count from the top left, row by row: 1 to 3 along the top, 4 and 5 at the left and right
// middle, 6 to 8 along the bottom. So 1 moves left and top, 7 only the bottom.
TSides SidesOf(int handle) {
    return {handle == 1 || handle == 4 || handle == 6, handle == 3 || handle == 5 || handle == 8, handle <= 3,
            handle >= 6};
}

}  // namespace

bool TDocumentForm::StartResize(const TDocHitInfo& hit) {
    const TDocObject* object = Doc_->Objects().ObjectById(hit.Object);
    if (object == nullptr || hit.ObjectRect.IsEmpty()) return false;
    Mouse_.Active = Mouse_.Resizing = true;
    Mouse_.Handle = hit.Handle;
    Mouse_.StartRect = Mouse_.NewRect = hit.ObjectRect;
    // Taken in screen pixels, like the frame, so that ResizeTo and FinishResize can divide one by
    // the other directly.
    Mouse_.UnscaledSize = {Doc_->TwipsToScreenX(object->Width), Doc_->TwipsToScreenY(object->Height)};
    DestroyCaret();
    return true;
}

void TDocumentForm::ResizeTo(TPoint client) {
    const TPoint desk = ClientToDocument(client);
    const TRect& from = Mouse_.StartRect;
    const TSides sides = SidesOf(Mouse_.Handle);
    const TPoint unscaled = Mouse_.UnscaledSize;
    // The limits are in pixels: an unscaled width of 200 may run from 10 to 2000. The lower one
    // never falls below a pixel, however small the picture.
    const double minW = std::max(1.0, unscaled.X * kMinScale / 100.0), maxW = unscaled.X * kMaxScale / 100.0;
    const double minH = std::max(1.0, unscaled.Y * kMinScale / 100.0), maxH = unscaled.Y * kMaxScale / 100.0;
    double w = from.Width(), h = from.Height();
    // Each size is measured from the opposite edge of the starting frame, so rounding does not add
    // up over many moves. Past that edge it turns negative, and the limits below bring it back.
    if (sides.Left) w = from.Right - desk.X;
    if (sides.Right) w = desk.X - from.Left;
    if (sides.Top) h = from.Bottom - desk.Y;
    if (sides.Bottom) h = desk.Y - from.Top;
    if ((sides.Left || sides.Right) && (sides.Top || sides.Bottom) && from.Width() > 0 && from.Height() > 0) {
        // A corner keeps the proportions: the side that moved further sets the factor.
        const double fw = w / from.Width(), fh = h / from.Height();
        // From 200 by 100, a mouse at 300 by 110 gives factors 1.5 and 1.1; 1.5 is further from 1,
        // so the frame becomes 300 by 150.
        double factor = std::abs(fw - 1) > std::abs(fh - 1) ? fw : fh;
        factor = std::clamp(factor, std::max(minW / from.Width(), minH / from.Height()),
                            std::min(maxW / from.Width(), maxH / from.Height()));
        w = from.Width() * factor;
        h = from.Height() * factor;
    } else {
        // The upper limit is raised to the lower one where needed, because std::clamp requires
        // them in order.
        w = std::clamp(w, minW, std::max(minW, maxW));
        h = std::clamp(h, minH, std::max(minH, maxH));
    }
    const auto width = static_cast<std::int32_t>(std::lround(w)), height = static_cast<std::int32_t>(std::lround(h));
    RemoveFeedback();
    TRect& r = Mouse_.NewRect;
    // The edge opposite the handle stays put, and the dragged edge is placed from it by the
    // rounded size.
    r.Left = sides.Left ? from.Right - width : from.Left;
    r.Right = r.Left + width;
    r.Top = sides.Top ? from.Bottom - height : from.Top;
    r.Bottom = r.Top + height;
    RemoveFeedback();
    if (StatusText) StatusText(FmtStr(kStrScaling, ScaleOf(width, unscaled.X), ScaleOf(height, unscaled.Y)));
}

void TDocumentForm::FinishResize() {
    RemoveFeedback();
    if (StatusText) StatusText({});
    TDocument& doc = *Doc_;
    const std::int32_t id = ObjectAt(doc, doc.Selection.Start);
    const TDocObject* object = id < 0 ? nullptr : doc.Objects().ObjectById(id);
    if (object == nullptr) return;
    // Rounding to pixels can step outside the limits: at 29 unscaled pixels the smallest width,
    // 1.45, becomes 1 pixel, which reads as 3 percent and is raised to 5 here.
    const std::int32_t scaleX = std::clamp(ScaleOf(Mouse_.NewRect.Width(), Mouse_.UnscaledSize.X), kMinScale, kMaxScale);
    const std::int32_t scaleY = std::clamp(ScaleOf(Mouse_.NewRect.Height(), Mouse_.UnscaledSize.Y), kMinScale, kMaxScale);
    if (scaleX == object->ScaleX && scaleY == object->ScaleY) return;
    TEditArgs args;
    args.From = {doc.Selection.Start.ParIndex, doc.Selection.Start.CharIndex};
    // Width and height go along unchanged; only the two scales are new.
    args.ObjectSize = {object->Width, object->Height, scaleX, scaleY};
    Edit(ecFormatPicture, args);
}
