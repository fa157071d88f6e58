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
#include "editing/sound_events.h"
#include "layout/service_bitmap.h"
#include "shell/document_window_link.h"
#include "shell/instance_directory.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/qt_menus.h"

namespace {
// The sounds of leaving the program and of coming back from the tray.
constexpr std::int32_t kEventExit = 220;
constexpr std::int32_t kEventFromTray = 4440;
}  // namespace

void TMainForm::MinimizeToTray(bool closeDocuments) {
    if (FormFlags & kMainFormInTray) return;
    // The documents close through their windows, which hand them to the dispatcher.
    if (closeDocuments && !CloseAllDocuments()) return;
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
    PlaySoundEvent(kEventFromTray);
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
    const bool mayClose = CloseAllDocuments() && (GoesToTrayOnClose() || ClipboardMayClose());
    const bool toTray = mayClose && GoesToTrayOnClose();
    if (toTray) {
        MinimizeToTray(true);
        PlaySoundEvent(kEventExit);
    }
    FormFlags &= ~(kMainFormClosing | kMainFormEndingSession);
    if (!mayClose || toTray) {
        event->ignore();
        return;
    }
    Terminating = true;
    event->accept();
}

// With the option, closing the window sends the program to the tray instead, unless the
// session ends, "Close All" runs, it prints, it is there already or another instance is.
bool TMainForm::GoesToTrayOnClose() const {
    if (!Options || !Options->General.MoveToSysTray || Mode == lmPrint) return false;
    if (FormFlags & (kMainFormEndingSession | kMainFormInTray | kMainFormClosingAll)) return false;
    TEndpointInstanceDirectory others(Folder, InstanceEndpoint());
    return !FindInstanceWindow(others, kFindInTray);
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
