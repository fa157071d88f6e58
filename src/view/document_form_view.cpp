// What the main window's view commands ask of a document window: its children as
// the options show them, a full repaint, and the vertical scroll bar's commands.
#include "view/document_form.h"

#include <iterator>

#include "platform/image_canvas.h"

TVerticalScrollFacts TDocumentForm::VerticalScroll() const {
    TVerticalScrollFacts facts;
    facts.Shown = !Layout_.VerScrollBar.IsEmpty();
    facts.Position = VerModel_.Position();
    // The bar's range ends one before the desk's height; the last view begins a page above it.
    facts.Maximum = VerModel_.Max() + 1;
    facts.PageSize = VerModel_.PageSize();
    return facts;
}

void TDocumentForm::ApplyView(const TViewFacts& view) {
    TFormControlsOptions& controls = Options_.Controls;
    if (controls.HideAll == view.HideAll && controls.Ruler == view.Ruler && controls.ScrollBars == view.ScrollBars)
        return;
    controls.HideAll = view.HideAll;
    controls.Ruler = view.Ruler;
    controls.ScrollBars = view.ScrollBars;
    ArrangeControls();
    update();
}

void TDocumentForm::Redraw() {
    if (Backing_) Pending_ = TRegion(Backing_->Bounds());
    update();
}

void TDocumentForm::ScrollVertically(std::int32_t command) {
    static constexpr TScrollRequest kRequests[] = {TScrollRequest::Top,      TScrollRequest::Bottom,
                                                   TScrollRequest::PageUp,   TScrollRequest::PageDown,
                                                   TScrollRequest::LineUp,   TScrollRequest::LineDown};
    const std::int32_t index = command - 6086;
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kRequests))) return;
    VerModel_.Scroll(kRequests[index]);
}

void TDocumentForm::MarkStatusForRefresh() {
    if (StatusListener_) StatusListener_();
}
