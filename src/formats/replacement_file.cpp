/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. Create
 * follows links to the real target and opens the temporary file, the caller writes through Fd(),
 * and Commit flushes, closes and renames. Both files share a folder because a rename can't cross
 * file systems. Discard closes and removes whatever was not committed; it also runs at the start
 * of Create, after a failed Commit and on destruction.
 */
#include "formats/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {

// Bounds the walk along symbolic links, which would not end for links that point at each other.
constexpr int kMaxLinkDepth = 40;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For "/notes" the part before the slash is empty, so the root has to be named explicitly.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link's content is relative to the folder holding the link.
std::string ReadLinkTarget(const std::string& link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
    // readlink writes no terminating NUL, so its count sets the length. Failure gives an empty
    // string, at which ResolveSaveTarget stops.
    if (n <= 0) return {};
    target.resize(static_cast<std::size_t>(n));
    return target.front() == '/' ? target : FolderOf(link) + "/" + target;
}

int CreateExclusive(const std::string& path, mode_t mode) {
    int fd;
    do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // EINVAL means that this kind of file can't be synced, which is not counted as a failure.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

std::string ResolveSaveTarget(const std::string& name) {
    std::string path = name;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        // lstat looks at the link itself, not at what it leads to. A path that doesn't exist is
        // returned as it is, so a dangling link yields the file to create.
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        const std::string next = ReadLinkTarget(path);
        if (next.empty()) return path;
        path = next;
    }
    return path;
}

bool SameFileName(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    const auto ra = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto rb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    // When either path can't be resolved, the names are compared as given.
    if (ea || eb) return a == b;
    return ra == rb;
}

TReplacementFile::~TReplacementFile() { Discard(); }

bool TReplacementFile::Create(const std::string& name) {
    Discard();
    Committed_ = false;
    Target_ = ResolveSaveTarget(name);
    struct stat original {};
    const bool replacing = ::stat(Target_.c_str(), &original) == 0;
    const std::string stem = FolderOf(Target_) + "/." + BaseNameOf(Target_) + ".";
    // The temporary file starts private and takes the original's mode once it exists.
    for (unsigned n = static_cast<unsigned>(::getpid());; ++n) {
        const std::string candidate = stem + std::to_string(n) + ".saving";
        // O_EXCL makes an existing file an error instead of opening it. A new file asks for 0666,
        // which the process's umask reduces.
        Fd_ = CreateExclusive(candidate, replacing ? S_IRUSR | S_IWUSR : 0666);
        if (Fd_ >= 0) {
            TempName_ = candidate;
            break;
        }
        // A name already in use moves on to the next number, for example from ".a.rtf.812.saving"
        // to ".a.rtf.813.saving"; other errors end the search.
        if (errno != EEXIST) return false;
    }
    if (replacing && ::fchmod(Fd_, original.st_mode & 07777) != 0) {
        const int error = errno;
        Discard();
        errno = error;
        return false;
    }
    return true;
}

bool TReplacementFile::Commit() {
    if (Fd_ < 0) return false;
    bool ok = ::fsync(Fd_) == 0;
    // Saved before close can change errno; it matters only when the flush failed.
    int error = errno;
    if (::close(Fd_) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // The descriptor is given up even if close failed, so that Discard doesn't close it a second
    // time.
    Fd_ = -1;
    if (ok && ::rename(TempName_.c_str(), Target_.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        Discard();
        errno = error;
        return false;
    }
    Committed_ = true;
    TempName_.clear();
    // Flushes the folder so that the rename itself reaches the disk. The result is ignored because
    // the target has already been replaced.
    SyncFolder(FolderOf(Target_));
    return true;
}

void TReplacementFile::Discard() noexcept {
    if (Fd_ >= 0) ::close(Fd_);
    Fd_ = -1;
    if (!Committed_ && !TempName_.empty()) ::unlink(TempName_.c_str());
    TempName_.clear();
}
