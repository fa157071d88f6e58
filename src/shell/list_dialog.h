#pragma once
// The shape the program's small choose-one-from-a-list dialogs share: the list
// above its buttons, a double click choosing like the confirming button.
class QDialog;
class QDialogButtonBox;
class QListWidget;

void LayOutListDialog(QDialog& dialog, QListWidget* list, QDialogButtonBox* buttons);
