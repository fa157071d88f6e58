#pragma once
// The dispatcher's host in the program: the main window's status bar and
// state, the document windows and the program's event sounds.
#include "shell/dispatcher_host.h"

class QMainWindow;
class TDocDispatcher;
class TDocumentWindows;

class TMainWindowHost : public TDispatcherHost {
public:
    explicit TMainWindowHost(QMainWindow& window) : Window_(window) {}
    // Both exist only after the dispatcher that this host serves.
    void SetDispatcher(TDocDispatcher* dispatcher) { Dispatcher_ = dispatcher; }
    void SetDocuments(TDocumentWindows* documents) { Documents_ = documents; }

    void ShowStatusText(const std::string& text, int seconds) override;
    void EndStatusText() override;
    void DocumentsChanged() override;
    TDocument* ActiveDocument() const override;
    void ActivateDocument(TDocument& document) override;
    bool IsMaximized(const TDocument& document) const override;
    void Maximize(TDocument& document) override;
    void MinimizeMainWindow() override;
    void RestoreMainWindow() override;
    void RaiseEvent(int eventId) override;

private:
    QMainWindow& Window_;
    TDocumentWindows* Documents_ = nullptr;
    TDocDispatcher* Dispatcher_ = nullptr;
    bool WasMaximized_ = false;
};
