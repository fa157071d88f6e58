/*
 * Adds stepping to the numeric edit. Arrow clicks and the stepping keys end in Step, which has the
 * new value worked out from the limits and stores it through SetValue. The arrows are a sibling
 * widget, not a child, so the event handlers must repeat each move, resize, enabling, showing and
 * hiding for them.
 */
#include "platform/qt/up_down_edit.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/numeric_edit_text.h"

TUpDownEdit::TUpDownEdit(QWidget* parent) : TValidationEdit(parent), Arrows_(new QWidget(parent)) {
    auto* layout = new QVBoxLayout(Arrows_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(Arrows_);
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        // A click must not take the focus from the edit.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
        // Increment is read at each click, so a later change applies.
        connect(arrow, &QToolButton::clicked, this, [this, up] { Step(up ? Increment : -Increment); });
    }
    PlaceArrows();
}

// Two digits after the separator give 100, none gives 1.
std::int32_t TUpDownEdit::WholeUnit() const {
    std::int32_t unit = 1;
    for (int i = 0; i < NrOfDigitsAfterSeparator(); ++i) unit *= 10;
    return unit;
}

void TUpDownEdit::Step(std::int32_t step) {
    // Restored below rather than set to true, so a caller's false survives.
    const bool tracking = TrackChanges;
    TrackChanges = false;
    SetValue(SteppedValue(Value(), step, Min, Max));
    TrackChanges = tracking;
}

void TUpDownEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_PageUp: Step(WholeUnit()); return;
        case Qt::Key_PageDown: Step(-WholeUnit()); return;
        case Qt::Key_Up: Step(Increment); return;
        case Qt::Key_Down: Step(-Increment); return;
        default: TValidationEdit::keyPressEvent(event);
    }
}

void TUpDownEdit::PlaceArrows() {
    // A 24-pixel edit gets arrows 18 wide; 12 is the least.
    const int width = std::max(12, height() * 3 / 4);
    Arrows_->setGeometry(x() + this->width() + 1, y(), width, height());
    Arrows_->setEnabled(isEnabled());
}

void TUpDownEdit::moveEvent(QMoveEvent* event) {
    TValidationEdit::moveEvent(event);
    PlaceArrows();
}

void TUpDownEdit::resizeEvent(QResizeEvent* event) {
    TValidationEdit::resizeEvent(event);
    PlaceArrows();
}

void TUpDownEdit::changeEvent(QEvent* event) {
    TValidationEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) Arrows_->setEnabled(isEnabled());
}

void TUpDownEdit::showEvent(QShowEvent* event) {
    TValidationEdit::showEvent(event);
    Arrows_->show();
}

void TUpDownEdit::hideEvent(QHideEvent* event) {
    TValidationEdit::hideEvent(event);
    Arrows_->hide();
}
