#include "view/qt_scroll_bar_95.h"

#include <QSignalBlocker>
#include <algorithm>

TQtScrollBar95::TQtScrollBar95(Qt::Orientation orientation, TScrollBar95& model, QWidget* parent)
    : QScrollBar(orientation, parent), Model(model) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
    // Releasing the thumb ends the interaction: whoever showed a hint for it closes it.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        Model.Scroll(TScrollRequest::ThumbPosition, sliderPosition());
        ShowModel();
        Model.CancelMode();
    });
    Model.OnDisplayChange = [this] { ShowModel(); };
    ShowModel();
}

void TQtScrollBar95::ShowModel() {
    const QSignalBlocker blocker(this);
    const int page = std::max(0, Model.PageSize());
    setRange(Model.Min(), std::max(Model.Min(), Model.Max() - page + 1));
    setPageStep(std::max(1, page));
    setSingleStep(std::max(1, Model.SmallChange));
    if (!isSliderDown()) setValue(Model.Position());
}

void TQtScrollBar95::Action(int action) {
    TScrollRequest request;
    switch (action) {
    case SliderSingleStepSub: request = TScrollRequest::LineUp; break;
    case SliderSingleStepAdd: request = TScrollRequest::LineDown; break;
    case SliderPageStepSub: request = TScrollRequest::PageUp; break;
    case SliderPageStepAdd: request = TScrollRequest::PageDown; break;
    case SliderToMinimum: request = TScrollRequest::Top; break;
    case SliderToMaximum: request = TScrollRequest::Bottom; break;
    case SliderMove:
        // The thumb follows the mouse whatever the model does with the position.
        Model.Scroll(TScrollRequest::ThumbTrack, sliderPosition());
        return;
    default: return;
    }
    Model.Scroll(request);
    // Qt has already stepped the slider by its own rule; the model's position wins.
    setSliderPosition(std::clamp(Model.Position(), minimum(), maximum()));
}
