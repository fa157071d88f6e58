#pragma once
// A Qt scroll bar that shows a TScrollBar95 and hands the user's requests to it.
// Qt's range ends where the thumb's top can go: the model's maximum less the
// page size plus one.
#include <QScrollBar>

#include "view/scroll_bar_95.h"

class TQtScrollBar95 : public QScrollBar {
public:
    TQtScrollBar95(Qt::Orientation orientation, TScrollBar95& model, QWidget* parent);

    // Shows the model's range, page size and position without feedback.
    void ShowModel();

private:
    void Action(int action);

    TScrollBar95& Model;
};
