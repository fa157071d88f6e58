#pragma once
// The program's MDI frame. For now it holds the document windows and answers the
// requests of other instances; menus, bars and the tray follow.
#include <QMainWindow>
#include <memory>
#include <string>

#include "shell/command_line.h"
#include "shell/document_open_entry.h"
#include "shell/instance_protocol.h"

class QMdiArea;
class QSocketNotifier;
class TInstanceListener;

// Documents a main window holds at most.
inline constexpr int kMaxOpenDocuments = 50;

// Bits of TMainForm's Flags.
inline constexpr unsigned kMainFormStarting = 0x1;

class TMainForm : public QMainWindow, public TInstanceHost {
public:
    // Listens for other instances in `instanceFolder` from here on.
    TMainForm(const std::string& title, const std::string& instanceFolder, TLaunchMode launchMode);
    ~TMainForm() override;

    void SetOpenEntry(std::unique_ptr<TDocumentOpenEntry> entry);
    TDocumentOpenEntry& OpenEntry() { return *Entry; }
    int DocumentCount() const;
    const std::string& InstanceEndpoint() const;
    unsigned Flags() const { return FormFlags; }

    // The end of start-up, posted once by the start-up sequence.
    void StartupDone();

    bool RefusesInstanceRequests() const override;
    bool CanOpenDocuments() const override;
    std::uint8_t WindowState() const override;
    const std::string& InstanceName() const override;
    void ActivateInstance() override;
    void NewDocumentRequested() override;
    bool OpenDocumentFile(const std::string& fileName) override;
    void PrintAndCloseActiveDocument() override;
    void MinimizeInstance() override;
    void BackToTray() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AcceptConversations();

    QMdiArea* Area;
    std::string Folder;
    TLaunchMode Mode;
    unsigned FormFlags = kMainFormStarting;
    bool Terminating = false;
    std::unique_ptr<TDocumentOpenEntry> Entry;
    std::unique_ptr<TInstanceReceiver> Receiver;
    std::unique_ptr<TInstanceListener> Listener;
    // Declared last so that it stops watching before the listener closes.
    std::unique_ptr<QSocketNotifier> Notifier;
};
