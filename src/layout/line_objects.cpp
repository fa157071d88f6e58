// An embedded object on a line: standing on the baseline at the x of its
// boundary, drawn now or queued for idle time.
#include "layout/draw_options.h"
#include "layout/doc_positions.h"
#include "layout/line_drawer.h"
#include "layout/object_painting.h"
#include "layout/page.h"
#include "layout/par_line.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/object_sizes.h"

// Builds one draw record in line coordinates, then either draws it through the surface or queues
// it in desk coordinates. An id without an object draws nothing.
void TLineDrawer::DrawObject(std::int32_t id) {
    TDocObject* object = Doc_.Objects().ObjectById(id);
    if (object == nullptr) return;
    const TObjectExtent size = ObjectScreenSize(*object, Doc_);
    // The height is subtracted from the baseline in layout pixels before scaling, so the two are
    // rounded together; Raise() is added afterwards because it is not scaled here.
    const std::int32_t top =
        Doc_.LayoutToScreen(Line_.SpaceBeforePx() + Line_.Ascent - Doc_.ScaledTwipsToLayout(object->Height, object->ScaleY)) +
        Raise();
    TObjectDrawRecord record;
    record.Object = object;
    const TRect r = TRect::FromSize(X(C_), top, size.Width, size.Height);
    record.PageIndex = Line_.Page != nullptr ? Line_.Page->PageIndex : -1;
    record.ParIndex = ParIndex_;
    record.LineIndex = Line_.LineIndex();
    record.Zoom = Doc_.Zoom;
    const auto place = [&record](const TRect& at) {
        record.Left = at.Left, record.Top = at.Top, record.Right = at.Right, record.Bottom = at.Bottom;
    };
    // Printing returns before the selection and visibility tests, so neither affects the printed
    // object.
    if (Printing_) {
        record.Flags = odPrinting;
        place(ToSurface(r));
        ::DrawObject(Doc_, Canvas_, record);
        return;
    }
    const TDocSelection& selection = Doc_.Selection;
    if (!selection.IsEmpty()) {
        const std::int32_t at = Line_.CharStart + C_;
        // An object selected alone gets odSelected; one inside a wider selection gets
        // odInSelection, with odInverted added only in idle drawing mode.
        if (IsSingleObjectSelected(Doc_) && selection.Start.ParIndex == ParIndex_ &&
            selection.Start.CharIndex == at)
            record.Flags = odSelected;
        else if (PositionInSelection(selection, TDocPosition{.ParIndex = ParIndex_, .CharIndex = at}))
            record.Flags = static_cast<std::uint8_t>(odInSelection | (DrawOptions().PictDrawing == pdOnIdle ? odInverted : 0));
    }
    if (DrawOptions().PictDrawing != pdOnIdle || Doc_.HasDocState(dsDrawPicturesAtOnce)) {
        // The visible part in line coordinates, to match r: a Skip.X of 10 and a width of 100
        // cover x from 10 to 110.
        const TRect visible{Surface_.Skip.X, Surface_.Skip.Y, Surface_.Skip.X + Surface_.VisibleWidth,
                            Surface_.Skip.Y + Surface_.VisibleHeight};
        if (!r.Intersects(visible)) return;
        place(ToSurface(r));
        ::DrawObject(Doc_, Canvas_, record);
        return;
    }
    if (Line_.Page == nullptr) return;
    const TRect& desk = Line_.Page->DeskRect;
    // A queued record is not tied to this surface, so the page's desk position and the line's top
    // are added. Without a page there is no such position, and nothing is queued.
    place(r.Offset(desk.Left, desk.Top + Doc_.LayoutToScreen(Line_.Top)));
    Doc_.Objects().QueueRepaint(record);
}
