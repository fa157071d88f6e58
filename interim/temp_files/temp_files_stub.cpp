// Interim stand-in; the real module replaces it.
#include "foundation/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "foundation/errors.h"

namespace {
// Accepts a folder that already exists, and returns the path with a trailing slash because callers
// append names to it directly.
std::string EnsureFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) throw EGeneralError("Cannot create " + path);
    struct stat st {};
    // lstat does not follow a symbolic link, so a link in the folder's place fails the directory
    // test. Group and others may have no rights: mode 0700 passes, 0750 leaves 050 and throws.
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
        throw EGeneralError("Unsafe folder " + path);
    return path + "/";
}
}  // namespace

std::string PrivateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return EnsureFolder(std::string(runtime) + "/solvanta");
    return EnsureFolder("/tmp/solvanta-" + std::to_string(geteuid()));
}

std::string TempFolder() {
    std::string base = PrivateRuntimeFolder();
    return EnsureFolder(base + "tmp");
}

std::string MakeTempFileNameWithExt(const std::string& extensionWithDot) {
    std::string folder = TempFolder();
    // Takes the first free number, counting from 0 on each call. O_EXCL makes the check and the
    // creation one step, so two processes cannot get the same name. The file is left behind empty,
    // for the caller to remove.
    for (int i = 0;; ++i) {
        std::string path = folder + kTempFilePrefix + std::to_string(i) + extensionWithDot;
        int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        // Only a taken name is worth another number; another error would repeat for ever.
        if (errno != EEXIST) throw EGeneralError("Cannot create " + path);
    }
}

std::string MakeTempFileName(int kind) {
    // The kind indexes this table directly, so it must be 0 to 4; 2 gives ".rtf".
    static const char* const kExt[] = {".tmp", ".aad", ".rtf", ".bmp", ".htm"};
    return MakeTempFileNameWithExt(kExt[kind]);
}

std::vector<std::string> ListTempFiles() {
    std::string folder = TempFolder();
    std::vector<std::string> files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* e = readdir(dir))
        if (std::strncmp(e->d_name, kTempFilePrefix, std::strlen(kTempFilePrefix)) == 0)
            files.push_back(folder + e->d_name);
    closedir(dir);
    return files;
}
