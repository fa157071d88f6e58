#pragma once
// "Activate Window" (Window, Other...): every document window in a list, for
// the documents past the ninth, which have no numbered Window-menu item.
#include <QDialog>
#include <vector>

#include "shell/qt_menus.h"

class QListWidget;

class TWindowListForm : public QDialog {
public:
    TWindowListForm(const std::vector<TWindowListEntry>& windows, QWidget* parent);
    // The chosen window's place in the list; -1 when none is chosen.
    int Chosen() const;

private:
    QListWidget* List_;
};
