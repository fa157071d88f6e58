#pragma once
// The requests one instance of the program sends another: the sender's hand-over of its
// command line, the search for a suitable instance, and the receiver's answers.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"

class TInstanceConversation;

enum TInstanceRequest : std::uint8_t {
    irActivate = 0,
    irNewDocument = 1,
    irCanOpen = 2,
    irOpenFile = 3,
    irPrintFile = 4,
    irGetState = 5,
    irCheckName = 6,
    irMinimize = 7,
    irBackToTray = 8,
};

// Answers of irGetState.
inline constexpr std::uint8_t kStateNormal = 0;
inline constexpr std::uint8_t kStateMinimized = 1;
inline constexpr std::uint8_t kStateInTray = 2;

// Kinds of FindInstanceWindow.
inline constexpr int kFindAny = 0;
inline constexpr int kFindCanOpenForNone = 1;  // 1 and 3: able to open documents now
inline constexpr int kFindInTrayForNone = 2;   // 2 and 4: sitting in the system tray
inline constexpr int kFindCanOpenForPrint = 3;
inline constexpr int kFindInTray = 4;

// Queries are answered at once; all other requests act on the receiver.
bool IsInstanceQuery(std::uint8_t code);

// Another running instance, as the sender sees it.
class TInstancePeer {
public:
    virtual ~TInstancePeer() = default;
    // The answer, or nothing when the instance is gone or did not answer.
    virtual std::optional<std::uint8_t> Send(TInstanceRequest code, const std::string& payload) = 0;
};

// The other running instances, in a stable order; never this instance itself.
class TInstanceDirectory {
public:
    virtual ~TInstanceDirectory() = default;
    virtual std::vector<std::unique_ptr<TInstancePeer>> Peers() = 0;
};

// The first other instance that matches `kind`, or none.
std::unique_ptr<TInstancePeer> FindInstanceWindow(TInstanceDirectory& directory, int kind);

struct THandOver {
    const TCommandLine& CommandLine;
    std::string StartFolder;   // the folder that was current when this process started
    std::string InstanceName;
};

// Hands this start's command line to a running instance; true when one took it.
bool HandOverToRunningInstance(TInstanceDirectory& directory, const THandOver& handOver);

// `fileName` as an absolute path: the receiver's current folder is not ours.
std::string AbsoluteFileName(const std::string& fileName, const std::string& startFolder);

// The receiver's side: what the main window does for each request.
class TInstanceHost {
public:
    virtual ~TInstanceHost() = default;
    // While true every request is answered 0 and nothing is done.
    virtual bool RefusesInstanceRequests() const = 0;
    virtual bool CanOpenDocuments() const = 0;
    virtual std::uint8_t WindowState() const = 0;
    virtual const std::string& InstanceName() const = 0;
    virtual void ActivateInstance() = 0;
    virtual void NewDocumentRequested() = 0;
    virtual bool OpenDocumentFile(const std::string& fileName) = 0;
    virtual void PrintAndCloseActiveDocument() = 0;
    virtual void MinimizeInstance() = 0;
    virtual void BackToTray() = 0;
};

// Runs the requests that reach this instance. Acting requests wait in a queue and run in
// arrival order from the event loop (through `postToEventLoop`), so that one never runs
// inside another, even when opening a file shows a message box with its own loop.
class TInstanceReceiver {
public:
    TInstanceReceiver(TInstanceHost& host, std::function<void()> postToEventLoop);
    ~TInstanceReceiver();

    void HandleConversation(std::unique_ptr<TInstanceConversation> conversation);
    // Runs what is queued; called back through `postToEventLoop`.
    void RunQueued();

private:
    struct TPending;
    std::uint8_t Answer(std::uint8_t code, const std::string& payload);

    TInstanceHost& Host;
    std::function<void()> PostToEventLoop;
    std::deque<TPending> Queue;
    bool Running = false;
    bool Posted = false;
};
