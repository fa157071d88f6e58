// The main window's tray, its close query, the end of the session and dropped files.
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <algorithm>
#include <filesystem>

#include "foundation/picture_extensions.h"
#include "layout/service_bitmap.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/qt_menus.h"

void TMainForm::MinimizeToTray(bool closeDocuments) {
    if (FormFlags & kMainFormInTray) return;
    if (closeDocuments) {
        const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
        for (auto window = windows.rbegin(); window != windows.rend(); ++window) delete *window;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Where the desktop has no notification area the window is only minimised.
        showMinimized();
        return;
    }
    UpdateUI();
    if (!Tray) {
        Tray = std::make_unique<QSystemTrayIcon>(windowIcon(), this);
        Tray->setToolTip(windowTitle().left(63));
        Tray->setContextMenu(&GetPopupMenu("SYSTRAYMENU").Popup());
        connect(Tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) RestoreFromTray();
        });
    }
    Tray->show();
    hide();
    FormFlags |= kMainFormInTray;
}

void TMainForm::RestoreFromTray() {
    if (!(FormFlags & kMainFormInTray)) return;
    if (Tray) Tray->hide();
    FormFlags &= ~kMainFormInTray;
    showNormal();
    raise();
    activateWindow();
}

bool TMainForm::CloseAllDocuments() {
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (!(*window)->close()) return false;
    return true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    FormFlags |= kMainFormClosing;
    // Every document window agrees first; a modified document asks to be saved.
    const bool mayClose = CloseAllDocuments();
    FormFlags &= ~(kMainFormClosing | kMainFormEndingSession);
    if (!mayClose) {
        event->ignore();
        return;
    }
    Terminating = true;
    event->accept();
}

void TMainForm::CommitSession(QSessionManager& manager) {
    FormFlags |= kMainFormEndingSession;
    // Without a chance to ask, the documents are left as they are: their safe copies
    // come with the emergency saving of the dispatcher.
    if (manager.allowsInteraction()) {
        const bool agreed = CloseAllDocuments();
        manager.release();
        if (!agreed) manager.cancel();
    }
    FormFlags &= ~kMainFormEndingSession;
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    // The drawing image never needs to be larger than the main window.
    ServiceBitmap().SetMaxSize(width(), height());
    QMainWindow::resizeEvent(event);
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) RequestUpdate();
    QMainWindow::changeEvent(event);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::string> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    // Finished outside the drop, which the source waits for.
    QMetaObject::invokeMethod(this, [this, files] { DropFiles(files); }, Qt::QueuedConnection);
}

void TMainForm::DropFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    // Windows that cannot take a file into their text open each dropped file as a document.
    if (!Entry->WindowsTakeDroppedFiles()) {
        for (const std::string& file : files) OpenDocumentFile(file);
        return;
    }
    if (DocumentCount() == 0) Manager->Execute(100);
    for (const std::string& file : files) {
        std::string extension = std::filesystem::path(file).extension().string();
        if (!extension.empty()) extension.erase(0, 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (TDocumentWindowLink* link = ActiveLink()) link->InsertDroppedFile(file, IsPictureExtension(extension));
    }
    RequestUpdate();
}
