#pragma once
// A numeric edit with up and down arrows beside it. The arrows and the Up and
// Down keys step by Increment, Page Up and Page Down by one whole unit.
#include <QWidget>

#include "platform/qt/validation_edit.h"

class QToolButton;

class TUpDownEdit : public TValidationEdit {
public:
    explicit TUpDownEdit(QWidget* parent = nullptr);

    void Step(std::int32_t step);
    QWidget& Arrows() { return *Arrows_; }

    std::int32_t Increment = 10;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The arrows sit one pixel right of the edit, as high as it, and share its state.
    void PlaceArrows();
    std::int32_t WholeUnit() const;

    QWidget* Arrows_;
};
