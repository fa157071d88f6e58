/*
 * Creates and lists temporary files inside a per-user folder whose type, owner and mode are
 * checked each time its path is requested. File creation and listing both go through TempFolder,
 * which builds on PrivateRuntimeFolder, so the parent is created and checked before the child and
 * both before a file path is formed. A folder that fails a check raises EGeneralError.
 */
#include "foundation/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"

namespace {
// A relative value counts as unset, since its meaning would change with the current directory. The
// result is empty or ends in '/', so callers can append a name directly.
std::string AbsoluteEnvironmentFolder(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return "";
    std::string folder = value;
    if (folder.back() != '/') folder += '/';
    return folder;
}

[[noreturn]] void RaiseUnsafeFolder(const std::string& folder, const char* reason) {
    throw EGeneralError("Temporary folder \"" + folder + "\" " + reason + " - PrivateRuntimeFolder");
}

// Creates `folder` when missing, then accepts it only as a real folder (not a
// link) owned by this user and closed to everyone else.
std::string EnsurePrivateFolder(const std::string& folder) {
    // EEXIST is no failure, as the folder may remain from an earlier run; the checks below then
    // decide.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) RaiseUnsafeFolder(folder, std::strerror(errno));
    // A trailing '/' would make lstat follow a link, so the name is checked without it.
    const std::string name = folder.substr(0, folder.find_last_not_of('/') + 1);
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0) RaiseUnsafeFolder(folder, std::strerror(errno));
    if (S_ISLNK(info.st_mode)) RaiseUnsafeFolder(folder, "is a link");
    if (!S_ISDIR(info.st_mode)) RaiseUnsafeFolder(folder, "is not a folder");
    if (info.st_uid != geteuid()) RaiseUnsafeFolder(folder, "belongs to another user");
    // Octal 077 covers the permission bits of group and others: 0700 passes, while 0750 leaves 050
    // and is refused.
    if ((info.st_mode & 077) != 0) RaiseUnsafeFolder(folder, "is open to other users");
    return folder;
}

std::string CreateFirstFreeName(const std::string& extensionWithDot) {
    std::string folder = TempFolder();
    for (long counter = 0;; ++counter) {
        std::string path = folder + kTempFilePrefix + std::to_string(counter) + extensionWithDot;
        // O_EXCL makes testing for the name and creating it one step, so two processes cannot both
        // get the same file. With 0 and 1 taken, the loop returns the path with 2.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The empty file stays behind to reserve the name for the caller.
            close(fd);
            return path;
        }
        // Other errors, such as a full disk, would recur for each following name and keep the loop
        // running forever.
        if (errno != EEXIST)
            throw EGeneralError("Cannot create temporary file \"" + path + "\": " + std::strerror(errno) +
                                " - MakeTempFileName");
    }
}
}  // namespace

std::string PrivateRuntimeFolder() {
    std::string runtime = AbsoluteEnvironmentFolder("XDG_RUNTIME_DIR");
    if (!runtime.empty()) return EnsurePrivateFolder(runtime + "solvanta/");
    std::string temp = AbsoluteEnvironmentFolder("TMPDIR");
    if (temp.empty()) temp = "/tmp/";
    // The user id keeps accounts apart in a shared folder: id 1000 gets "/tmp/solvanta-1000/".
    return EnsurePrivateFolder(temp + "solvanta-" + std::to_string(geteuid()) + "/");
}

std::string TempFolder() { return EnsurePrivateFolder(PrivateRuntimeFolder() + "tmp/"); }

std::string MakeTempFileName(int kind) {
    CheckIndex(kind, static_cast<std::int64_t>(kTempFileExtensions.size()), "Temporary file kind", "",
               "MakeTempFileName");
    return CreateFirstFreeName(std::string(".") + kTempFileExtensions[static_cast<std::size_t>(kind)]);
}

std::string MakeTempFileNameWithExt(const std::string& extensionWithDot) {
    // A '/' would turn part of the file name into a folder and lead the path out of TempFolder().
    if (extensionWithDot.find('/') != std::string::npos)
        throw EGeneralError("Invalid temporary file extension \"" + extensionWithDot + "\" - MakeTempFileNameWithExt");
    return CreateFirstFreeName(extensionWithDot);
}

std::vector<std::string> ListTempFiles() {
    std::string folder = TempFolder();
    std::vector<std::string> files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent* entry = readdir(dir)) {
        std::string path = folder + entry->d_name;
        // Filled by lstat, so a link is seen as a link and left out even when it points to a
        // regular file.
        struct stat info {};
        if (std::strncmp(entry->d_name, kTempFilePrefix, std::strlen(kTempFilePrefix)) == 0 &&
            lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            files.push_back(path);
    }
    closedir(dir);
    // readdir promises no order. The sort is by text, so number 10 comes before number 2.
    std::sort(files.begin(), files.end());
    return files;
}
