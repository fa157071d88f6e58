/*
 * Manages a private folder for safe copies and finds those that no running instance holds. Ensure
 * has to succeed before NewCopyName can reserve a file there. The lock taken by HoldSafeCopy is
 * what separates a live copy from a leftover, so it must stay held as long as the copy is in use.
 */
#include "shell/safe_copy_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "formats/file_lock.h"
#include "foundation/user_folders.h"

namespace {
constexpr const char* kCopyExtension = ".aad";

std::string StateHome() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative value is passed over as if the variable were not set.
    if (state != nullptr && *state == '/') return state;
    return HomeFolder() + "/.local/state";
}

bool MakePrivateFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct stat info {};
    // lstat does not follow a link, so a link in place of the folder is refused, as is a folder of
    // another user. A failed creation shows up here too, which is why its error is not looked at.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}
}  // namespace

TSafeCopyFolder::TSafeCopyFolder() : Folder_(StateHome() + "/Kestova/Solvanta/SafeCopies") {}

TSafeCopyFolder::TSafeCopyFolder(std::string folder) : Folder_(std::move(folder)) {}

bool TSafeCopyFolder::Ensure() const { return MakePrivateFolder(Folder_); }

std::string TSafeCopyFolder::NewCopyName() const {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        std::string name = Folder_ + "/Copy" + std::to_string(::getpid()) + "_" + std::to_string(++counter) +
                           kCopyExtension;
        // Reserved at once, so that two documents never share a name.
        const int fd = ::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        // A taken name leads to the next number, such as Copy4211_2.aad after Copy4211_1.aad.
        // Another error, for example a missing folder, gives an empty name.
        if (errno != EEXIST) return {};
    }
}

std::vector<std::string> TSafeCopyFolder::FindLeftovers() const {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder_, error)) {
        if (entry.path().extension() != kCopyExtension || !entry.is_regular_file(error)) continue;
        const std::string name = entry.path().string();
        const int fd = HoldSafeCopy(name);
        // A copy whose lock cannot be had is left alone, as an instance may still be using it.
        if (fd < 0) continue;
        struct stat info {};
        const bool empty = ::fstat(fd, &info) == 0 && info.st_size == 0;
        if (empty) ::unlink(name.c_str());
        ::close(fd);
        // A copy whose size cannot be read counts as not empty, so it is reported and not deleted.
        // Its descriptor is closed by now, so whoever uses the name has to take the lock again.
        if (!empty) found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

int HoldSafeCopy(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (!LockForEditing(fd)) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor, and closing it gives up the lock.
    return fd;
}
