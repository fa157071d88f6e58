#pragma once
// The channel between running instances of the program: each instance listens on its
// own endpoint in a folder private to the user; another instance sends it one request
// (a code and a text) per conversation and waits for a one-byte answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The folder where instances that carry `instancePropName` listen; instances with
// another name (another major version) use another folder and never see each other.
// Created with mode 0700 below PrivateRuntimeFolder(); trailing '/'.
std::string InstanceFolder(const std::string& instancePropName);

struct TInstanceRequestFrame {
    std::uint8_t Code = 0;
    std::string Payload;  // UTF-8
};

// One accepted conversation on the receiver's side.
class TInstanceConversation {
public:
    explicit TInstanceConversation(int handle);
    ~TInstanceConversation();
    TInstanceConversation(const TInstanceConversation&) = delete;
    TInstanceConversation& operator=(const TInstanceConversation&) = delete;

    // The request, or nothing when the peer sent no complete, well-formed one in time.
    std::optional<TInstanceRequestFrame> ReadRequest();
    void Answer(std::uint8_t answer);

private:
    int Handle;
};

// The receiver's endpoint, removed again when the listener goes away.
class TInstanceListener {
public:
    explicit TInstanceListener(const std::string& folder);
    ~TInstanceListener();
    TInstanceListener(const TInstanceListener&) = delete;
    TInstanceListener& operator=(const TInstanceListener&) = delete;

    // For the event loop to watch: readable when a conversation is waiting.
    int Handle() const { return Listening; }
    const std::string& Path() const { return EndpointPath; }

    // The next waiting conversation with a peer of the same user; nothing when none waits.
    // Peers of other users are turned away here.
    std::unique_ptr<TInstanceConversation> Accept();

private:
    int Listening = -1;
    std::string EndpointPath;
};

// The endpoints in `folder`, in a stable order.
std::vector<std::string> ListInstanceEndpoints(const std::string& folder);

// Sends one request and waits for the answer; nothing when the instance does not exist
// or closed the conversation without answering. An endpoint nobody listens on any more
// is removed.
std::optional<std::uint8_t> SendInstanceRequest(const std::string& endpoint, std::uint8_t code,
                                                const std::string& payload);

// Largest payload a receiver reads: a path and then some.
inline constexpr std::uint32_t kMaxInstancePayload = 64 * 1024;
