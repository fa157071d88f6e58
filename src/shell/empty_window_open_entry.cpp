/*
 * Answers each open request with a blank widget in a new MDI child titled with the file name; the
 * file itself is not read.
 */
#include "shell/empty_window_open_entry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

bool TEmptyWindowOpenEntry::OpenDocumentFile(const std::string& fileName) {
    auto document = std::make_unique<QWidget>();
    document->setAttribute(Qt::WA_DeleteOnClose);
    document->setWindowTitle(QString::fromStdString(fileName));
    QMdiSubWindow* window = Area.addSubWindow(document.release());
    window->show();
    return true;
}
