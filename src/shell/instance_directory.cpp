/*
 * Lists the endpoints in the instance folder and wraps each one but our own in a peer, whose Send
 * passes the request to SendInstanceRequest.
 */
#include "shell/instance_directory.h"

#include "platform/instance_channel.h"

namespace {

class TEndpointPeer : public TInstancePeer {
public:
    explicit TEndpointPeer(std::string endpoint) : Endpoint(std::move(endpoint)) {}
    std::optional<std::uint8_t> Send(TInstanceRequest code, const std::string& payload) override {
        return SendInstanceRequest(Endpoint, code, payload);
    }

private:
    std::string Endpoint;
};

}  // namespace

TEndpointInstanceDirectory::TEndpointInstanceDirectory(std::string folder, std::string ownEndpoint)
    : Folder(std::move(folder)), OwnEndpoint(std::move(ownEndpoint)) {}

std::vector<std::unique_ptr<TInstancePeer>> TEndpointInstanceDirectory::Peers() {
    std::vector<std::unique_ptr<TInstancePeer>> peers;
    // The folder is listed anew on each call. The name is compared before it is moved into the
    // peer, since a moved-from string no longer holds it.
    for (std::string& endpoint : ListInstanceEndpoints(Folder))
        if (endpoint != OwnEndpoint) peers.push_back(std::make_unique<TEndpointPeer>(std::move(endpoint)));
    return peers;
}
