/*
 * Holds both ends of the talk between instances. The sender picks a peer by its state, checks its
 * name, activates it and then sends one request per file. On the receiving side HandleConversation
 * answers queries at once and queues the rest, and RunQueued works the queue off from the event
 * loop. Both paths end in Answer, which maps a request code to a host call.
 */
#include "shell/instance_protocol.h"

#include <filesystem>

#include "platform/instance_channel.h"

bool IsInstanceQuery(std::uint8_t code) {
    return code == irCanOpen || code == irGetState || code == irCheckName;
}

namespace {

bool MatchesKind(TInstancePeer& peer, int kind) {
    switch (kind) {
    case kFindCanOpenForNone:
    case kFindCanOpenForPrint:
        // No answer counts as 0, so an instance that is gone never matches.
        return peer.Send(irCanOpen, "").value_or(0) != 0;
    case kFindInTrayForNone:
    case kFindInTray:
        return peer.Send(irGetState, "").value_or(0) == kStateInTray;
    default:
        // Any instance that still answers counts.
        return peer.Send(irGetState, "").has_value();
    }
}

int SearchKindFor(TLaunchMode mode) {
    switch (mode) {
    case lmOpen: return kFindCanOpenForNone;
    case lmPrint: return kFindCanOpenForPrint;
    default: return kFindInTrayForNone;
    }
}

}  // namespace

std::unique_ptr<TInstancePeer> FindInstanceWindow(TInstanceDirectory& directory, int kind) {
    // Peers are asked one by one up to the first match; that one is moved out of the list and the
    // others are dropped.
    for (auto& peer : directory.Peers())
        if (MatchesKind(*peer, kind)) return std::move(peer);
    return nullptr;
}

std::string AbsoluteFileName(const std::string& fileName, const std::string& startFolder) {
    std::filesystem::path path(fileName);
    if (path.is_absolute()) return fileName;
    // "../a.txt" started from "/data/x" becomes "/data/a.txt".
    return (std::filesystem::path(startFolder) / path).lexically_normal().string();
}

bool HandOverToRunningInstance(TInstanceDirectory& directory, const THandOver& handOver) {
    const TLaunchMode mode = handOver.CommandLine.LaunchMode();
    std::unique_ptr<TInstancePeer> peer = FindInstanceWindow(directory, SearchKindFor(mode));
    if (!peer) return false;
    // Another name and a missing answer both mean no hand-over, and nothing has been changed in
    // the peer yet.
    if (peer->Send(irCheckName, handOver.InstanceName).value_or(0) == 0) return false;
    // Read before irActivate, which may change the window state; after printing it tells whether
    // to minimize the peer or send it back to the tray.
    const std::uint8_t state = peer->Send(irGetState, "").value_or(kStateNormal);
    peer->Send(irActivate, "");
    if (mode == lmNone) {
        if (!handOver.CommandLine.FindSwitch(kSwitchDontCreateNewDoc)) peer->Send(irNewDocument, "");
        return true;
    }
    const TInstanceRequest request = mode == lmPrint ? irPrintFile : irOpenFile;
    for (const std::string& file : handOver.CommandLine.CommandLineFiles())
        peer->Send(request, AbsoluteFileName(file, handOver.StartFolder));
    if (mode == lmPrint) {
        if (state == kStateMinimized) peer->Send(irMinimize, "");
        else if (state == kStateInTray) peer->Send(irBackToTray, "");
    }
    return true;
}

// Keeps the conversation together with its request, so that the sender can be answered once the
// request has run.
struct TInstanceReceiver::TPending {
    std::unique_ptr<TInstanceConversation> Conversation;
    TInstanceRequestFrame Request;
};

TInstanceReceiver::TInstanceReceiver(TInstanceHost& host, std::function<void()> postToEventLoop)
    : Host(host), PostToEventLoop(std::move(postToEventLoop)) {}

// Defined here because the header only declares TPending, and destroying the queue needs the
// complete type.
TInstanceReceiver::~TInstanceReceiver() = default;

void TInstanceReceiver::HandleConversation(std::unique_ptr<TInstanceConversation> conversation) {
    std::optional<TInstanceRequestFrame> request = conversation->ReadRequest();
    if (!request) return;
    if (IsInstanceQuery(request->Code) || Host.RefusesInstanceRequests()) {
        conversation->Answer(Answer(request->Code, request->Payload));
        return;
    }
    Queue.push_back({std::move(conversation), std::move(*request)});
    // One post serves all requests that arrive before RunQueued starts.
    if (!Posted) {
        Posted = true;
        PostToEventLoop();
    }
}

void TInstanceReceiver::RunQueued() {
    // Cleared first, so a request arriving during the run posts again. If that call comes from a
    // nested event loop, it returns at Running, and the outer loop picks the request up.
    Posted = false;
    if (Running) return;
    Running = true;
    while (!Queue.empty()) {
        // Taken off the queue before it runs, as the host may enter an event loop that adds new
        // requests.
        TPending pending = std::move(Queue.front());
        Queue.pop_front();
        pending.Conversation->Answer(Answer(pending.Request.Code, pending.Request.Payload));
    }
    Running = false;
}

std::uint8_t TInstanceReceiver::Answer(std::uint8_t code, const std::string& payload) {
    // Asked again because the host may have begun to refuse while the request was queued.
    if (Host.RefusesInstanceRequests()) return 0;
    switch (code) {
    case irActivate: Host.ActivateInstance(); return 0;
    case irNewDocument: Host.NewDocumentRequested(); return 0;
    case irCanOpen: return Host.CanOpenDocuments() ? 1 : 0;
    case irOpenFile:
    case irPrintFile: {
        // Senders resolve names against their own start folder; a relative name would
        // be resolved against ours and name the wrong file.
        if (!std::filesystem::path(payload).is_absolute()) return 0;
        bool opened = Host.OpenDocumentFile(payload);
        // Without the check on `opened`, a failed open would print and close whichever document
        // was active.
        if (opened && code == irPrintFile) Host.PrintAndCloseActiveDocument();
        return opened ? 1 : 0;
    }
    case irGetState: return Host.WindowState();
    case irCheckName: return payload == Host.InstanceName() ? 1 : 0;
    case irMinimize: Host.MinimizeInstance(); return 0;
    case irBackToTray: Host.BackToTray(); return 0;
    default: return 0;
    }
}
