#include "platform/instance_channel.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/errors.h"
#include "foundation/temp_files.h"

namespace {

// A receiver waits this long for the rest of a request, so that a peer that stalls
// cannot hold up the instance it talks to.
constexpr int kRequestTimeoutSeconds = 2;

void EnsurePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw EGeneralError("Cannot create the folder " + path + ": " + std::strerror(errno));
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
        throw EGeneralError("The folder " + path + " is not private to this user");
}

// The property name becomes one folder name; anything that could leave the folder or
// hide it is replaced.
std::string FolderNameFor(const std::string& instancePropName) {
    std::string name;
    for (char c : instancePropName) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == ' ' || c == '.' || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.empty() || name.front() == '.') name.insert(0, "_");
    return name;
}

sockaddr_un AddressOf(const std::string& path) {
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        throw EGeneralError("The instance endpoint path is too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

class TSocket {
public:
    explicit TSocket(int handle) : Handle(handle) {}
    ~TSocket() {
        if (Handle >= 0) close(Handle);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Get() const { return Handle; }
    int Release() { return std::exchange(Handle, -1); }

private:
    int Handle;
};

bool WriteAll(int handle, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = send(handle, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReadAll(int handle, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t got = recv(handle, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

void SetTimeouts(int handle, int seconds) {
    timeval limit {};
    limit.tv_sec = seconds;
    setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(handle, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool PeerIsSameUser(int handle) {
    ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(handle, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Request frame: code byte, payload length as 4 bytes little-endian, payload.
std::string EncodeRequest(std::uint8_t code, const std::string& payload) {
    const auto size = static_cast<std::uint32_t>(payload.size());
    std::string frame(1, static_cast<char>(code));
    for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>((size >> shift) & 0xFF);
    return frame + payload;
}

// Endpoint names sort by process id, so the order does not change while instances run;
// the count keeps two listeners of one process apart.
std::string EndpointName() {
    static int count = 0;
    std::array<char, 32> name {};
    std::snprintf(name.data(), name.size(), "%010d-%d", static_cast<int>(getpid()), count++);
    return name.data();
}

}  // namespace

std::string InstanceFolder(const std::string& instancePropName) {
    std::string instances = PrivateRuntimeFolder() + "instances";
    EnsurePrivateFolder(instances);
    std::string folder = instances + "/" + FolderNameFor(instancePropName);
    EnsurePrivateFolder(folder);
    return folder + "/";
}

TInstanceConversation::TInstanceConversation(int handle) : Handle(handle) {}

TInstanceConversation::~TInstanceConversation() { close(Handle); }

std::optional<TInstanceRequestFrame> TInstanceConversation::ReadRequest() {
    std::array<unsigned char, 5> header {};
    if (!ReadAll(Handle, header.data(), header.size())) return std::nullopt;
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<std::uint32_t>(header[1 + i]) << (8 * i);
    if (size > kMaxInstancePayload) return std::nullopt;
    TInstanceRequestFrame frame;
    frame.Code = header[0];
    frame.Payload.resize(size);
    if (!ReadAll(Handle, frame.Payload.data(), size)) return std::nullopt;
    return frame;
}

void TInstanceConversation::Answer(std::uint8_t answer) {
    // A sender that gave up no longer needs its answer.
    WriteAll(Handle, &answer, 1);
}

TInstanceListener::TInstanceListener(const std::string& folder) {
    TSocket listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listening.Get() < 0) throw EGeneralError(std::string("Cannot create a socket: ") + std::strerror(errno));
    const std::string name = EndpointName();
    const std::string finalPath = folder + name;
    // Bound under a hidden name and renamed once listening: a sender must never find the
    // endpoint before it accepts, or it would take it for a stale one and remove it.
    const std::string bindPath = folder + "." + name;
    sockaddr_un address = AddressOf(bindPath);
    AddressOf(finalPath);  // refuses a final path too long to connect to
    unlink(bindPath.c_str());
    if (bind(listening.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening.Get(), 16) != 0 || rename(bindPath.c_str(), finalPath.c_str()) != 0) {
        int error = errno;
        unlink(bindPath.c_str());
        throw EGeneralError("Cannot listen on " + finalPath + ": " + std::strerror(error));
    }
    Listening = listening.Release();
    EndpointPath = finalPath;
}

TInstanceListener::~TInstanceListener() {
    unlink(EndpointPath.c_str());
    close(Listening);
}

std::unique_ptr<TInstanceConversation> TInstanceListener::Accept() {
    for (;;) {
        int handle = accept4(Listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (handle < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return nullptr;
        }
        if (!PeerIsSameUser(handle)) {
            close(handle);
            continue;
        }
        SetTimeouts(handle, kRequestTimeoutSeconds);
        return std::make_unique<TInstanceConversation>(handle);
    }
}

std::vector<std::string> ListInstanceEndpoints(const std::string& folder) {
    std::vector<std::string> endpoints;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return endpoints;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::string path = folder + entry->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) endpoints.push_back(path);
    }
    closedir(dir);
    std::sort(endpoints.begin(), endpoints.end());
    return endpoints;
}

std::optional<std::uint8_t> SendInstanceRequest(const std::string& endpoint, std::uint8_t code,
                                                const std::string& payload) {
    if (payload.size() > kMaxInstancePayload) return std::nullopt;
    TSocket connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.Get() < 0) return std::nullopt;
    sockaddr_un address = AddressOf(endpoint);
    int connected;
    do {
        connected = connect(connection.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (connected != 0 && errno == EINTR);
    if (connected != 0) {
        // Nobody listens there: an instance that ended without removing its endpoint.
        if (errno == ECONNREFUSED) unlink(endpoint.c_str());
        return std::nullopt;
    }
    const std::string frame = EncodeRequest(code, payload);
    if (!WriteAll(connection.Get(), frame.data(), frame.size())) return std::nullopt;
    // No time limit: the receiver answers once it has opened or printed the file, which
    // may take as long as the user keeps a message box open there.
    std::uint8_t answer = 0;
    if (!ReadAll(connection.Get(), &answer, 1)) return std::nullopt;
    return answer;
}
