/*
 * Shows the given windows in a list whose rows keep the order of the vector, so the row Chosen
 * returns is also the index into it.
 */
#include "shell/window_list_form.h"

#include <QDialogButtonBox>
#include <QListWidget>

#include "platform/qt/qt_text.h"
#include "shell/list_dialog.h"

namespace {
constexpr int kStrCaption = 7733;
}  // namespace

TWindowListForm::TWindowListForm(const std::vector<TWindowListEntry>& windows, QWidget* parent)
    : QDialog(parent), List_(new QListWidget(this)) {
    setWindowTitle(StringTableText(kStrCaption));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        List_->addItem(QString::fromStdString(windows[i].Title));
        if (windows[i].Active) List_->setCurrentRow(static_cast<int>(i));
    }
    // With no active window the first row is chosen; an empty list stays at -1.
    if (List_->currentRow() < 0 && List_->count() > 0) List_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    LayOutListDialog(*this, List_, buttons);
    resize(420, 300);
}

int TWindowListForm::Chosen() const { return List_->currentRow(); }
