/*
 * Tests the sending side of a hand-over without sockets or a second process. A table of peer
 * states stands for the running instances, and the peers made from it write each request into one
 * shared log before giving their fixed answer. Comparing the log with the expected list checks the
 * order of the requests and where the conversation stops, not only the result. The log is held by
 * reference and must outlive the directory and its peers.
 */
#include <gtest/gtest.h>

#include "shell/instance_protocol.h"

namespace {

// Indexed directly by the request code, so the order here must follow the values of
// TInstanceRequest.
const char* const kRequestNames[] = {"Activate", "NewDocument", "CanOpen",  "OpenFile", "PrintFile",
                                     "GetState", "CheckName",   "Minimize", "BackToTray"};

// What another instance answers; nothing for an instance that has gone away.
struct PeerState {
    std::optional<std::uint8_t> CanOpen;
    // Also decides whether the peer is there at all: when this is empty, Send gives no answer to
    // any request, whatever the other fields hold.
    std::optional<std::uint8_t> State;
    bool NameMatches = true;
};
constexpr PeerState kCanOpen = {1, kStateNormal};
constexpr PeerState kFull = {0, kStateNormal};  // 50 documents open
constexpr PeerState kInTray = {1, kStateInTray};
constexpr PeerState kMinimized = {1, kStateMinimized};
constexpr PeerState kOtherName = {1, kStateNormal, false};
constexpr PeerState kGone = {std::nullopt, std::nullopt, false};

class RecordingPeer : public TInstancePeer {
public:
    RecordingPeer(int index, PeerState state, std::vector<std::string>& log)
        : Index(index), State(state), Log(log) {}
    // Logs before it looks at the state, so a peer that has gone still leaves an entry. An entry
    // is the peer's index, the request and the payload if there is one, as in "1:OpenFile
    // /abs/b.rtf".
    std::optional<std::uint8_t> Send(TInstanceRequest code, const std::string& payload) override {
        std::string entry = std::to_string(Index) + ":" + kRequestNames[code];
        if (!payload.empty()) entry += " " + payload;
        Log.push_back(entry);
        if (!State.State) return std::nullopt;
        switch (code) {
        case irCanOpen: return State.CanOpen;
        case irGetState: return State.State;
        // A check that carries a name never matches here; the cases hand over with an empty one,
        // which is why the log shows CheckName without a payload.
        case irCheckName: return State.NameMatches && payload.empty() ? 1 : 0;
        case irOpenFile:
        case irPrintFile: return 1;
        // Zero is still an answer: it tells the sender that the peer is alive, unlike the empty
        // result above.
        default: return 0;
        }
    }

private:
    int Index;
    PeerState State;
    std::vector<std::string>& Log;
};

class TableDirectory : public TInstanceDirectory {
public:
    TableDirectory(std::vector<PeerState> states, std::vector<std::string>& log) : States(std::move(states)), Log(log) {}
    std::vector<std::unique_ptr<TInstancePeer>> Peers() override {
        std::vector<std::unique_ptr<TInstancePeer>> peers;
        // The position in the table becomes the number before the colon in the log.
        for (std::size_t i = 0; i < States.size(); ++i)
            peers.push_back(std::make_unique<RecordingPeer>(static_cast<int>(i), States[i], Log));
        return peers;
    }

private:
    std::vector<PeerState> States;
    std::vector<std::string>& Log;
};

struct HandOverCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::vector<PeerState> Peers;
    bool HandedOver;
    std::vector<std::string> Sent;
};

// Without files the search asks GetState and wants an instance in the tray; with files it asks
// CanOpen and passes over a full one. The chosen peer is then asked for its name and its state
// before Activate. That state has to be read first, since activating changes the window: after
// printing, a minimised instance gets Minimize and one from the tray gets BackToTray.
const HandOverCase kCases[] = {
    {"no instance", {"a.rtf"}, {}, false, {}},
    {"no file, instance visible: start anew", {}, {kCanOpen}, false, {"0:GetState"}},
    {"no file, instance in the tray",
     {},
     {kCanOpen, kInTray},
     true,
     {"0:GetState", "1:GetState", "1:CheckName", "1:GetState", "1:Activate", "1:NewDocument"}},
    {"no file, in the tray, -n",
     {"-n"},
     {kInTray},
     true,
     {"0:GetState", "0:CheckName", "0:GetState", "0:Activate"}},
    {"files, first instance full",
     {"a.rtf", "/abs/b.rtf", "sub/../c.rtf"},
     {kFull, kCanOpen},
     true,
     {"0:CanOpen", "1:CanOpen", "1:CheckName", "1:GetState", "1:Activate", "1:OpenFile /start/a.rtf",
      "1:OpenFile /abs/b.rtf", "1:OpenFile /start/c.rtf"}},
    {"files, every instance full", {"a.rtf"}, {kFull, kFull}, false, {"0:CanOpen", "1:CanOpen"}},
    {"files, another name", {"a.rtf"}, {kOtherName}, false, {"0:CanOpen", "0:CheckName"}},
    {"files, instance gone", {"a.rtf"}, {kGone}, false, {"0:CanOpen"}},
    {"print, visible instance",
     {"-p", "a.rtf"},
     {kCanOpen},
     true,
     {"0:CanOpen", "0:CheckName", "0:GetState", "0:Activate", "0:PrintFile /start/a.rtf"}},
    {"print, minimised instance",
     {"-p", "a.rtf"},
     {kMinimized},
     true,
     {"0:CanOpen", "0:CheckName", "0:GetState", "0:Activate", "0:PrintFile /start/a.rtf", "0:Minimize"}},
    {"print, instance in the tray",
     {"a.rtf", "-p"},
     {kInTray},
     true,
     {"0:CanOpen", "0:CheckName", "0:GetState", "0:Activate", "0:PrintFile /start/a.rtf", "0:BackToTray"}},
};

TEST(HandOver, FollowsTheSequenceForEachPeerState) {
    for (const HandOverCase& c : kCases) {
        std::vector<std::string> log;
        TableDirectory directory(c.Peers, log);
        TCommandLine line(c.Arguments);
        EXPECT_EQ(HandOverToRunningInstance(directory, {line, "/start", ""}), c.HandedOver) << c.Name;
        EXPECT_EQ(log, c.Sent) << c.Name;
    }
}

TEST(HandOver, FindInstanceWindowKinds) {
    std::vector<std::string> log;
    TableDirectory directory({kGone, kFull, kInTray}, log);
    EXPECT_NE(FindInstanceWindow(directory, kFindAny), nullptr);
    EXPECT_NE(FindInstanceWindow(directory, kFindInTray), nullptr);
    // Both searches above have written to the log as well.
    log.clear();
    FindInstanceWindow(directory, kFindCanOpenForPrint);
    // The search goes on past the peer that is gone and the full one, which answers 0, and ends at
    // the third, which answers 1.
    EXPECT_EQ(log, (std::vector<std::string>{"0:CanOpen", "1:CanOpen", "2:CanOpen"}));
    TableDirectory gone({kGone}, log);
    EXPECT_EQ(FindInstanceWindow(gone, kFindAny), nullptr);
}

TEST(HandOver, AbsoluteFileName) {
    EXPECT_EQ(AbsoluteFileName("a.rtf", "/home/u"), "/home/u/a.rtf");
    EXPECT_EQ(AbsoluteFileName("./x/../a.rtf", "/home/u"), "/home/u/a.rtf");
    EXPECT_EQ(AbsoluteFileName("/etc/a.rtf", "/home/u"), "/etc/a.rtf");
    // The root already ends in a slash, so joining must not add a second one.
    EXPECT_EQ(AbsoluteFileName("b c.rtf", "/"), "/b c.rtf");
}

}  // namespace
