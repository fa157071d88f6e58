/*
 * Connects a list and its buttons to a dialog's accept and reject and stacks them in it.
 */
#include "shell/list_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

void LayOutListDialog(QDialog& dialog, QListWidget* list, QDialogButtonBox* buttons) {
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // Built on the dialog, the layout makes it the parent of both widgets.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
}
