/*
 * Plays both ends of a local socket channel: a TInstanceListener accepts conversations, and
 * SendInstanceRequest connects to its path and returns the answer code, or nothing if there is
 * none. The sender waits for the other side, so tests that need both run it on a second thread, or
 * in a child process, while the main thread accepts. Tests that use InstanceFolder first set up a
 * temporary XDG_RUNTIME_DIR, which keeps their endpoints apart from those of programs in use.
 */
#include "platform/instance_channel.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <filesystem>
#include <future>
#include <thread>

#include "foundation/errors.h"
#include "support/temp_folder.h"

namespace {

// Waits for the next conversation that gets through the listener's check.
std::unique_ptr<TInstanceConversation> AcceptWithin(TInstanceListener& listener, int milliseconds) {
    pollfd watch {listener.Handle(), POLLIN, 0};
    // Accept gives null for a peer that fails the check, and the loop then waits again with the
    // full time, so the total may exceed the limit given. Null is returned on a timeout or a poll
    // error.
    while (poll(&watch, 1, milliseconds) == 1)
        if (auto conversation = listener.Accept()) return conversation;
    return nullptr;
}

TEST(InstanceChannel, RequestAndAnswerTravel) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TInstanceListener listener(InstanceFolder("1.x Vessa"));
    // The payload holds a two-byte UTF-8 letter, spaces and an ampersand, which must arrive byte
    // for byte. The escape \xa9 ends before the s because that is no hex digit.
    const std::string payload = "/home/u/Br\xc3\xa9sil & co.rtf";
    auto answer = std::async(std::launch::async, [&] { return SendInstanceRequest(listener.Path(), 3, payload); });

    auto conversation = AcceptWithin(listener, 5000);
    ASSERT_NE(conversation, nullptr);
    auto request = conversation->ReadRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->Code, 3);
    EXPECT_EQ(request->Payload, payload);
    conversation->Answer(7);
    EXPECT_EQ(answer.get(), 7);
}

TEST(InstanceChannel, NoAnswerWhenTheReceiverHangsUp) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TInstanceListener listener(InstanceFolder("1.x Vessa"));
    auto answer = std::async(std::launch::async, [&] { return SendInstanceRequest(listener.Path(), 2, ""); });
    // Dropping the conversation unread closes it, and the waiting sender must then return without
    // an answer instead of blocking.
    AcceptWithin(listener, 5000).reset();
    EXPECT_EQ(answer.get(), std::nullopt);
}

TEST(InstanceChannel, FoldersArePrivateAndSeparatePerName) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    const std::string one = InstanceFolder("1.x Vessa");
    const std::string two = InstanceFolder("2.x Vessa");
    const std::string odd = InstanceFolder("../x");
    EXPECT_NE(one, two);
    // Folder names end in a slash, so the first parent_path removes only that and the second gives
    // the shared parent. The name "../x" must not climb out of it.
    EXPECT_EQ(std::filesystem::path(odd).parent_path().parent_path(), std::filesystem::path(one).parent_path().parent_path());
    for (const std::string& folder : {one, two, odd}) {
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: access for the owner only.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    TInstanceListener listener(one);
    EXPECT_EQ(ListInstanceEndpoints(one), std::vector<std::string>{listener.Path()});
    EXPECT_TRUE(ListInstanceEndpoints(two).empty());
}

TEST(InstanceChannel, UnsafeFolderIsRefused) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TTempFolder elsewhere;
    const std::string base = InstanceFolder("1.x Vessa");
    const std::string instances = std::filesystem::path(base).parent_path().parent_path().string();
    std::filesystem::remove_all(instances);
    // The folder that holds the instances is replaced by a link to another place, which
    // InstanceFolder must not follow.
    std::filesystem::create_directory_symlink(elsewhere.Path(), instances);
    EXPECT_THROW(InstanceFolder("1.x Vessa"), EGeneralError);
}

TEST(InstanceChannel, StaleEndpointsAreRemoved) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    const std::string folder = InstanceFolder("1.x Vessa");
    const std::string stale = folder + "0000000001";
    {
        // A socket file nobody listens on: what a killed instance leaves behind.
        int handle = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", stale.c_str());
        // Binding creates the socket file, and closing the handle does not remove it.
        ASSERT_EQ(bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(handle);
    }
    TInstanceListener live(folder);
    // Listing does not test whether anyone answers, so the dead endpoint is still there. The
    // failed request that follows is what removes it.
    EXPECT_EQ(ListInstanceEndpoints(folder), (std::vector<std::string>{stale, live.Path()}));
    EXPECT_EQ(SendInstanceRequest(stale, 2, ""), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(ListInstanceEndpoints(folder), std::vector<std::string>{live.Path()});
    EXPECT_EQ(SendInstanceRequest(folder + "0000000002", 2, ""), std::nullopt);
}

TEST(InstanceChannel, EndpointGoesWithTheListener) {
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    const std::string folder = InstanceFolder("1.x Vessa");
    std::string path;
    {
        TInstanceListener listener(folder);
        path = listener.Path();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(InstanceChannel, PeersOfOtherUsersAreTurnedAway) {
    // Only root can switch the child to another user.
    if (geteuid() != 0) GTEST_SKIP() << "needs to run a peer under another user";
    // A folder others can reach, so that only the check on the peer stands in the way.
    TTempFolder open;
    chmod(open.Path().c_str(), 0755);
    TInstanceListener listener(open.Path() + "/");
    // Connecting to a socket file needs write permission on it.
    chmod(listener.Path().c_str(), 0777);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. _exit
        // skips the destructors, which would otherwise remove the parent's folder and socket.
        // Status 0 means no answer, 1 an answer and 2 a failed switch.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        _exit(SendInstanceRequest(listener.Path(), 2, "").has_value() ? 1 : 0);
    }
    bool accepted = false;
    int status = 0;
    // WNOHANG returns 0 while the child runs. The parent has to keep accepting meanwhile, because
    // the child's request ends only when its connection is turned away.
    for (int waited = 0; waited < 5000 && waitpid(child, &status, WNOHANG) == 0; waited += 20) {
        pollfd watch {listener.Handle(), POLLIN, 0};
        if (poll(&watch, 1, 20) == 1 && listener.Accept()) accepted = true;
    }
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
