/*
 * Opens files for editing, tests and takes their locks, and captures what identifies a file on
 * disk. OpenForEditing first tries to open for writing and locks what it gets; only a refused
 * write leads to a second, unlocked attempt for reading. IsLockedByAnother merely queries, through
 * a descriptor of its own, so it also reports a lock that this same process holds through another
 * descriptor.
 */
#include "formats/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// A length of 0 reaches to the end of the file however far it grows. The zero initialisation
// matters too: open-file-description locks require l_pid to be 0.
struct flock WholeFileWriteLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

int OpenRetrying(const std::string& path, int flags) {
    int fd;
    // O_CLOEXEC keeps the descriptor out of programs started later; an inherited copy would keep
    // the lock alive after this process closes its own.
    do fd = ::open(path.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return fd;
}

TFileIdentity IdentityOfStat(const struct stat& info) {
    TFileIdentity id;
    id.Device = static_cast<std::uint64_t>(info.st_dev);
    id.Inode = static_cast<std::uint64_t>(info.st_ino);
    id.Size = static_cast<std::int64_t>(info.st_size);
    id.ModifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    id.ModifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return id;
}

}  // namespace

bool LockForEditing(int fd) {
    struct flock lock = WholeFileWriteLock();
    int rc;
    // This command does not wait: a conflicting lock is reported at once as EAGAIN or EACCES.
    do rc = ::fcntl(fd, F_OFD_SETLK, &lock);
    while (rc < 0 && errno == EINTR);
    // A file system without locks cannot tell us about others: the file is ours.
    return rc == 0 || (errno != EAGAIN && errno != EACCES);
}

TOpenedFile OpenForEditing(const std::string& path) {
    TOpenedFile opened;
    opened.Fd = OpenRetrying(path, O_RDWR);
    if (opened.Fd < 0) {
        opened.Error = errno;
        // Other errors, such as a missing file, end here with Result still Failed. When the
        // read-only attempt succeeds, Error keeps the reason why writing was refused.
        if (opened.Error != EACCES && opened.Error != EROFS && opened.Error != EPERM) return opened;
        opened.Fd = OpenRetrying(path, O_RDONLY);
        if (opened.Fd < 0) {
            opened.Error = errno;
            return opened;
        }
        opened.Result = TOpenForEditing::ReadOnly;
        return opened;
    }
    if (!LockForEditing(opened.Fd)) {
        ::close(opened.Fd);
        opened.Fd = -1;
        opened.Result = TOpenForEditing::InUse;
        return opened;
    }
    opened.Result = TOpenForEditing::Opened;
    return opened;
}

bool IsLockedByAnother(const std::string& path) {
    const int fd = OpenRetrying(path, O_RDONLY);
    if (fd < 0) return false;
    struct flock lock = WholeFileWriteLock();
    // The query overwrites the lock's type with F_UNLCK when nothing stands in the way. Asking for
    // a write lock makes read locks count as conflicts as well; a failed query counts as not
    // locked.
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

TFileIdentity IdentityOfFile(int fd) {
    struct stat info {};
    // A failed call gives the default identity with size -1. Two such results compare equal, so
    // Known() is what tells them from a real match.
    return ::fstat(fd, &info) == 0 ? IdentityOfStat(info) : TFileIdentity{};
}

TFileIdentity IdentityOfPath(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? IdentityOfStat(info) : TFileIdentity{};
}
