#pragma once
// The running instances as seen through their endpoints in the instance folder.
#include <string>

#include "shell/instance_protocol.h"

class TEndpointInstanceDirectory : public TInstanceDirectory {
public:
    // `ownEndpoint` is never listed: asking ourselves from the one thread that would
    // answer could only wait forever.
    TEndpointInstanceDirectory(std::string folder, std::string ownEndpoint);
    std::vector<std::unique_ptr<TInstancePeer>> Peers() override;

private:
    std::string Folder;
    std::string OwnEndpoint;
};
