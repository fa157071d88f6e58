/*
 * Replaces files by way of a temporary file beside the target, and reads whole files. Both
 * replacing functions create the file, get it filled, flush it, give it the mode the target should
 * have and rename it last, so the target is untouched until everything before has succeeded. On
 * failure the temporary file is removed and the result carries the message.
 */
#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
// Gives "." for "a.txt", "/" for "/a" and "/x" for "/x/a".
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    // A write may take only part of the bytes or be interrupted by a signal, so the loop goes on
    // with what is left.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The mode the replaced file had, so that replacing it changes nothing else; a new
// file gets what creating it directly would have given (0666 less the umask), not
// the private mode of the temporary file.
mode_t ModeToKeep(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    // The umask can be read only by setting it, so it is set to zero and put straight back. With a
    // mask of 022 a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
}  // namespace

TAtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::string tmpl = FolderOf(path) + "/.solvanta-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return {false, SystemError("cannot create a file beside " + path)};
    std::string error;
    if (::fchmod(fd, ModeToKeep(path)) != 0) error = SystemError("cannot set the mode of " + path);
    else if (!WriteAll(fd, bytes)) error = SystemError("cannot write " + path);
    else if (::fsync(fd) != 0) error = SystemError("cannot flush " + path);
    // A failed close can report a late write error, but it must not hide an earlier message.
    if (::close(fd) != 0 && error.empty()) error = SystemError("cannot write " + path);
    if (error.empty() && ::rename(tmpl.c_str(), path.c_str()) != 0) error = SystemError("cannot replace " + path);
    if (!error.empty()) {
        ::unlink(tmpl.c_str());
        return {false, error};
    }
    return {true, {}};
}

TAtomicWriteResult ReplaceFileByWriting(const std::string& path, const std::function<void(const std::string&)>& write) {
    std::string tmpl = FolderOf(path) + "/.solvanta-XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return {false, SystemError("cannot create a file beside " + path)};
    ::close(fd);
    try {
        write(tmpl);
    } catch (...) {
        ::unlink(tmpl.c_str());
        throw;
    }
    std::string error;
    // The writer worked by name through its own handle, so the file is opened again just to flush
    // it.
    fd = ::open(tmpl.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) error = SystemError("cannot flush " + path);
    if (fd >= 0) ::close(fd);
    if (error.empty() && ::chmod(tmpl.c_str(), ModeToKeep(path)) != 0) error = SystemError("cannot set the mode of " + path);
    if (error.empty() && ::rename(tmpl.c_str(), path.c_str()) != 0) error = SystemError("cannot replace " + path);
    if (!error.empty()) {
        ::unlink(tmpl.c_str());
        return {false, error};
    }
    return {true, {}};
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
