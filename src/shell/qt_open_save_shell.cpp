/*
 * Answers the questions of opening and saving with the proposed format and the toolkit's save
 * dialog.
 */
#include "shell/qt_open_save_shell.h"

#include <QApplication>
#include <QFileDialog>

#include "foundation/paths.h"

bool TQtOpenSaveShell::ConfirmFormat(const TConfirmFormatInfo& info, int& format) {
    format = info.ProposedFormat;
    return true;
}

bool TQtOpenSaveShell::AskSaveName(TSaveDialogRequest& request) {
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return THeadlessOpenSaveShell::AskSaveName(request);
    // Folder and name are joined without adding a separator, so a folder that is not empty must
    // end with one.
    const std::string start = request.Folder.empty() ? request.FileName : request.Folder + ExtractFileName(request.FileName);
    const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString::fromStdString(request.Title),
                                                        QString::fromStdString(start));
    // On cancel the request keeps its old file name.
    if (chosen.isEmpty()) return false;
    request.FileName = chosen.toStdString();
    return true;
}
