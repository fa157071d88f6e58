// The document window's scrolling: the scroll bars and the document's scroll
// position kept in step, more pages made as the vertical bar nears its end, the
// thumb's page hint, zooming at a point, and the idle work that finishes the
// layout and the pagination in slices.
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

#include "editing/document_editing.h"
#include "editing/sound_events.h"
#include "layout/page_desk.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "shell/ansi_text.h"
#include "view/straight_edge.h"
#include "view/document_form.h"
#include "view/qt_scroll_bar_95.h"
#include "view/track_hint.h"
#include "view/window_events.h"

namespace {

constexpr int kLayoutIdleMs = 300;
constexpr int kPaginationIdleMs = 500;

}  // namespace

void TDocumentForm::SyncScrollBars() {
    if (Doc_ == nullptr) return;
    // HorizontalChanged and VerticalChanged return at once while this is set, so filling the bars
    // from the document does not scroll the document again.
    UpdatingBars_ = true;
    const TRect& text = Layout_.TextArea;
    // A page step covers nine tenths of the view, so a tenth of the old view remains in sight: 600
    // pixels high gives a step of 540. It is at least 1 even for an empty text area.
    HorModel_.LargeChange = std::max(1, text.Width() * 9 / 10);
    VerModel_.LargeChange = std::max(1, text.Height() * 9 / 10);
    HorModel_.SetPageSize(text.Width());
    VerModel_.SetPageSize(text.Height());
    // Positions count from 0, so the last one is the desk's size less one; an empty desk gets the
    // range 0 to 0.
    HorModel_.SetParams(Scroll_.X, 0, std::max(0, Doc_->Desk.Width - 1));
    VerModel_.SetParams(Scroll_.Y, 0, std::max(0, Doc_->Desk.Height - 1));
    UpdatingBars_ = false;
}

void TDocumentForm::HorizontalChanged() {
    if (UpdatingBars_ || Doc_ == nullptr) return;
    ::ScrollTo(*Doc_, {HorModel_.Position(), Scroll_.Y});
    SyncScrollBars();
}

void TDocumentForm::VerticalChanged() {
    if (UpdatingBars_ || Doc_ == nullptr) return;
    // Kept in a local, so that whatever the bar does while pages are made, the document still
    // scrolls to the position asked for.
    const std::int32_t position = VerModel_.Position();
    // Pages are made before scrolling, so the desk can already have grown when the document moves.
    // Once dsPagesComplete is set there is nothing more to make.
    if (WantsMorePages(position, VerModel_.Max()) && !Doc_->HasDocState(dsPagesComplete)) {
        const std::int32_t count = Doc_->PageCount();
        CreatePages(*Doc_, count, PaginationTarget(count), count, [this](const std::string& text) {
            if (StatusText) StatusText(text);
        });
        // The shown count is also set when pagination has just completed without adding a page.
        if (Doc_->PageCount() > Doc_->ShownPageCount || Doc_->HasDocState(dsPagesComplete))
            SetShownPageCount(*Doc_, Doc_->PageCount());
        if (StatusText) StatusText({});
    }
    ::ScrollTo(*Doc_, {Scroll_.X, position});
    SyncScrollBars();
}

void TDocumentForm::ScrollByPage(bool down) {
    VerModel_.Scroll(down ? TScrollRequest::PageDown : TScrollRequest::PageUp);
}

void TDocumentForm::TrackHint(std::int32_t position) {
    if (Doc_ == nullptr || Doc_->PageCount() <= 1) return;
    // The hint names the page nearest the middle of the view the thumb stands for, not the page at
    // its top edge.
    const std::int32_t page = NearestPage(*Doc_, position + Layout_.TextArea.Height() / 2);
    // HintPage_ holds the page last shown, so the tooltip is rebuilt only when the thumb reaches
    // another page.
    if (page < 0 || page == HintPage_) return;
    HintPage_ = page;
    const QString text = QString::fromStdString(AnsiToUtf8(TrackHintText(*Doc_, page)));
    const int span = std::max(1, VerModel_.Max() - VerModel_.Min());
    // Places the hint beside the thumb in proportion: on a bar 400 pixels high, position 250 in a
    // range of 0 to 1000 gives 100. The product is taken in 64 bits because long documents could
    // overflow 32.
    const int y = static_cast<int>(std::int64_t{VerBar_->height()} * (position - VerModel_.Min()) / span);
    QToolTip::showText(VerBar_->mapToGlobal(QPoint(0, y)), text, VerBar_);
}

void TDocumentForm::ZoomAtPoint(std::optional<TPoint> client, Qt::KeyboardModifiers modifiers, bool enlarge) {
    if (Doc_ == nullptr) return;
    const TRect& text = Layout_.TextArea;
    // Without a mouse point the zoom holds on to the middle of the text area.
    const TPoint at = client.value_or(TPoint{text.Left + text.Width() / 2, text.Top + text.Height() / 2});
    // Ctrl is tested first, so with both keys held the step is 10, not 100.
    const std::int32_t step = modifiers.testFlag(Qt::ControlModifier) ? 10 : modifiers.testFlag(Qt::ShiftModifier) ? 100 : 25;
    // The view kind that fits the window would undo the step at once.
    Doc_->ViewKind = vkAsSet;
    // The point is converted to document coordinates before the call, thus still at the old zoom.
    ApplyZoom(*Doc_, Doc_->Zoom + (enlarge ? step : -step), ClientToDocument(at));
    SyncScrollBars();
    PlaySoundEvent(enlarge ? kEventMagnifierEnlarge : kEventMagnifierShrink);
}

void TDocumentForm::wheelEvent(QWheelEvent* event) {
    if (Doc_ == nullptr) return;
    const QPoint angle = event->angleDelta();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    event->accept();
    if (angle.y() == 0 && angle.x() != 0) {
        // A touchpad's sideways stroke scrolls sideways.
        const int notches = SideWheel_.Add(angle.x());
        // Turning the wheel to a positive angle lowers the position, hence the subtraction. The
        // sum stays in 64 bits until it is clamped to the bar's range, so narrowing it cannot
        // overflow.
        const std::int64_t target =
            std::int64_t{HorModel_.Position()} - std::int64_t{notches} * HorModel_.SmallChange * Options_.WheelScrollLines;
        HorModel_.SetPosition(static_cast<std::int32_t>(std::clamp<std::int64_t>(target, HorModel_.Min(), HorModel_.Max())));
        return;
    }
    const int delta = angle.y();
    if (modifiers.testFlag(Qt::ControlModifier)) {
        const int notches = Wheel_.Add(delta);
        // Only the direction counts here: several notches arriving in one event still make a
        // single step of 10.
        if (notches != 0) ZoomAtPoint(TPoint{static_cast<int>(event->position().x()), static_cast<int>(event->position().y())},
                                        Qt::ControlModifier, notches > 0);
        return;
    }
    const bool pages = modifiers.testFlag(Qt::ShiftModifier);
    // Shift has its own accumulator, so part of a notch gathered while paging is not carried over
    // into line scrolling or zooming.
    const int notches = (pages ? ShiftWheel_ : Wheel_).Add(delta);
    if (notches == 0) return;
    const std::int64_t step = pages ? VerModel_.LargeChange : std::int64_t{VerModel_.SmallChange} * Options_.WheelScrollLines;
    // With a line step of 10, three lines a notch and position 500, one notch up leads to 470.
    const std::int64_t target = std::int64_t{VerModel_.Position()} - notches * step;
    VerModel_.SetPosition(static_cast<std::int32_t>(std::clamp<std::int64_t>(target, VerModel_.Min(), VerModel_.Max())));
}

// Idle work: deferred re-layout, then pagination beyond what is shown, each in
// bounded slices, and nothing at all once both are done.

void TDocumentForm::AfterInput() {
    SyncScrollBars();
    Ruler_->Refresh();
    ScheduleIdleWork();
}

void TDocumentForm::ScheduleIdleWork() {
    if (Doc_ == nullptr) return;
    // Pending re-layout gets the shorter delay, since pagination waits for it in IdleWork anyway.
    Idle_.start(Editing_ != nullptr && Editing_->Reformat().HasPending() ? kLayoutIdleMs : kPaginationIdleMs);
}

void TDocumentForm::IdleWork() {
    // During a mouse gesture, such as the resizing begun by StartResize, neither layout nor
    // pagination runs, so the document does not shift under the drag.
    if (Doc_ == nullptr || Mouse_.Active) return;
    if (Editing_ != nullptr && Editing_->Reformat().HasPending()) {
        const TReformatClock clock = [] { return std::chrono::steady_clock::now(); };
        // Each slice has a budget of 8 milliseconds. A delay of 0 then asks for the next slice
        // while work is left, and input can be handled between slices; afterwards pagination gets
        // its turn after the usual pause.
        Editing_->ProcessPending(clock, std::chrono::milliseconds(8));
        Idle_.start(Editing_->Reformat().HasPending() ? 0 : kPaginationIdleMs);
        return;
    }
    const TBackgroundPaginationStep step = PaginateInBackground(*Doc_, {false, kBackgroundPaginationIdle});
    // A step that did not run starts no timer, which lets the idle work come to rest.
    if (!step.Ran) return;
    if (Doc_->PageCount() > Doc_->ShownPageCount || step.Complete) SetShownPageCount(*Doc_, Doc_->PageCount());
    SyncScrollBars();
    if (!step.Complete) Idle_.start(0);
}
