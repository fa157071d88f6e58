/*
 * Tests the receiving side of the instance protocol by writing request bytes into one end of a
 * socket pair and reading the answer there. Queries are answered inside HandleConversation.
 * Requests that act on the window are queued, a callback asks for a later run, and RunQueued
 * carries them out and answers. The tests call RunQueued themselves in place of an event loop,
 * which lets them look at the host and the sockets between the two steps.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include "platform/instance_channel.h"
#include "shell/instance_protocol.h"
#include "support/instance_frames.h"

namespace {

class RecordingHost : public TInstanceHost {
public:
    bool RefusesInstanceRequests() const override { return Refuses; }
    bool CanOpenDocuments() const override { return CanOpen; }
    std::uint8_t WindowState() const override { return State; }
    const std::string& InstanceName() const override { return Name; }
    void ActivateInstance() override { Actions.push_back("activate"); }
    void NewDocumentRequested() override { Actions.push_back("new"); }
    bool OpenDocumentFile(const std::string& fileName) override {
        Actions.push_back("open " + fileName);
        // A single name fails, so one host can show both answers to an open request.
        return fileName != "/missing.rtf";
    }
    void PrintAndCloseActiveDocument() override { Actions.push_back("print"); }
    void MinimizeInstance() override { Actions.push_back("minimize"); }
    void BackToTray() override { Actions.push_back("tray"); }

    bool Refuses = false;
    bool CanOpen = true;
    std::uint8_t State = kStateMinimized;
    std::string Name;
    std::vector<std::string> Actions;
};

// One conversation over a socket pair: the test plays the sender.
struct Conversation {
    Conversation() {
        int handles[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, handles), 0);
        Sender = handles[0];
        Receiving = std::make_unique<TInstanceConversation>(handles[1]);
    }
    // Closes the sender's end only; the other handle was given to TInstanceConversation.
    ~Conversation() { close(Sender); }
    int Sender;
    // Empty once the receiver has taken the conversation over; only Sender may be used after that.
    std::unique_ptr<TInstanceConversation> Receiving;
};

class InstanceReceiverTest : public ::testing::Test {
protected:
    // Sends one request and hands the conversation to the receiver; the sender's end.
    std::unique_ptr<Conversation> Receive(std::uint8_t code, const std::string& payload) {
        // Held by pointer because a Conversation can be neither copied nor moved: it owns an open
        // handle.
        auto conversation = std::make_unique<Conversation>();
        // Everything runs on one thread, so the request has to be in the socket before the
        // receiver starts reading.
        WriteBytes(conversation->Sender, InstanceRequestBytes(code, payload));
        Receiver.HandleConversation(std::move(conversation->Receiving));
        return conversation;
    }

    RecordingHost Host;
    int Posts = 0;
    // Declared after Host and Posts, which it uses, so that it is destroyed before them.
    TInstanceReceiver Receiver{Host, [this] { ++Posts; }};
};

struct QueryCase {
    std::uint8_t Code;
    std::string Payload;
    bool CanOpen;
    std::uint8_t Answer;
};

TEST_F(InstanceReceiverTest, QueriesAnswerAtOnce) {
    const QueryCase cases[] = {
        {irCanOpen, "", true, 1},       {irCanOpen, "", false, 0}, {irGetState, "", true, kStateMinimized},
        {irCheckName, "", true, 1},     {irCheckName, "other", true, 0},
    };
    for (const QueryCase& c : cases) {
        Host.CanOpen = c.CanOpen;
        auto conversation = Receive(c.Code, c.Payload);
        EXPECT_EQ(ReadAnswerNow(conversation->Sender), c.Answer) << int(c.Code) << " " << c.Payload;
    }
    EXPECT_EQ(Posts, 0);
    EXPECT_TRUE(Host.Actions.empty());
}

TEST_F(InstanceReceiverTest, ActingRequestsRunInOrderFromTheEventLoop) {
    // The conversations stay in variables because destroying one closes the sender's end, and the
    // answers are read only after the run.
    auto activate = Receive(irActivate, "");
    auto open = Receive(irOpenFile, "/a.rtf");
    auto missing = Receive(irOpenFile, "/missing.rtf");
    auto print = Receive(irPrintFile, "/b.rtf");
    auto minimize = Receive(irMinimize, "");
    EXPECT_TRUE(Host.Actions.empty());
    EXPECT_EQ(ReadAnswerNow(open->Sender), std::nullopt);
    // Five requests are waiting, but a run was asked for only once, by the first.
    EXPECT_EQ(Posts, 1);

    Receiver.RunQueued();
    // A print request first opens its file, hence "open /b.rtf" before "print". The file that
    // fails to open does not stop the requests behind it.
    EXPECT_EQ(Host.Actions, (std::vector<std::string>{"activate", "open /a.rtf", "open /missing.rtf", "open /b.rtf",
                                                      "print", "minimize"}));
    // Activate and Minimize answer 0 although they were carried out; for these requests it is no
    // sign of failure.
    EXPECT_EQ(ReadAnswerNow(activate->Sender), 0);
    EXPECT_EQ(ReadAnswerNow(open->Sender), 1);
    EXPECT_EQ(ReadAnswerNow(missing->Sender), 0);
    EXPECT_EQ(ReadAnswerNow(print->Sender), 1);
    EXPECT_EQ(ReadAnswerNow(minimize->Sender), 0);

    auto next = Receive(irNewDocument, "");
    // The run emptied the queue, so the next request has to ask for a new one.
    EXPECT_EQ(Posts, 2);
}

TEST_F(InstanceReceiverTest, RelativeNamesAreNotOpened) {
    auto open = Receive(irOpenFile, "a.rtf");
    Receiver.RunQueued();
    // A relative name would be resolved against the receiver's folder, not the sender's, so the
    // host is not even asked.
    EXPECT_EQ(ReadAnswerNow(open->Sender), 0);
    EXPECT_TRUE(Host.Actions.empty());
}

TEST_F(InstanceReceiverTest, RefusingReceiverAnswersZeroAndDoesNothing) {
    Host.Refuses = true;
    auto canOpen = Receive(irCanOpen, "");
    auto open = Receive(irOpenFile, "/a.rtf");
    EXPECT_EQ(ReadAnswerNow(canOpen->Sender), 0);
    EXPECT_EQ(ReadAnswerNow(open->Sender), 0);
    // The refusal comes on receipt: nothing is queued and no run is asked for.
    EXPECT_EQ(Posts, 0);
    EXPECT_TRUE(Host.Actions.empty());
}

TEST_F(InstanceReceiverTest, TerminatingWhileQueuedAnswersZero) {
    auto open = Receive(irOpenFile, "/a.rtf");
    // The host begins to refuse after the request was queued, so the receiver has to ask again
    // when it runs the queue.
    Host.Refuses = true;
    Receiver.RunQueued();
    EXPECT_EQ(ReadAnswerNow(open->Sender), 0);
    EXPECT_TRUE(Host.Actions.empty());
}

TEST_F(InstanceReceiverTest, MalformedRequestsGetNoAnswer) {
    // The third argument is the length the frame declares: one over the limit, then 10 for a
    // payload of two bytes. The last frame ends after the request code.
    const std::string frames[] = {
        InstanceRequestBytes(irOpenFile, "/a", kMaxInstancePayload + 1),
        InstanceRequestBytes(irOpenFile, "/a", 10),  // shorter than declared
        std::string(1, static_cast<char>(irCanOpen)),
    };
    for (const std::string& frame : frames) {
        Conversation conversation;
        WriteBytes(conversation.Sender, frame);
        // Ends the sending half, so the receiver meets the end of the input instead of waiting for
        // the missing bytes. The reading half stays open for a possible answer.
        shutdown(conversation.Sender, SHUT_WR);
        Receiver.HandleConversation(std::move(conversation.Receiving));
        EXPECT_EQ(ReadAnswerNow(conversation.Sender), std::nullopt);
    }
    EXPECT_EQ(Posts, 0);
}

}  // namespace
