/*
 * Finds the user's home folder, account name and documents folder from the environment, the
 * account database and the user-dirs.dirs file. A source that yields nothing gives way to the next
 * one or to an empty string, so callers must be ready for an empty result.
 */
#include "foundation/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
// The strings in the returned entry point into buffer, so both arguments must outlive its use.
// Null means either an error or no account for this user id.
const passwd* OwnAccount(std::vector<char>& buffer, passwd& entry) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no limit.
    buffer.resize(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0) return nullptr;
    return found;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The documents folder named in user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/..." or an absolute path.
std::string XdgDocumentsFolder(const std::string& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        // The prefix test comes first, so back() is never called on an empty line.
        if (!line.starts_with(key) || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME" is five characters long: with home "/home/u", "$HOME/Papers" gives
        // "/home/u/Papers".
        if (value.starts_with("$HOME")) return home + value.substr(5);
        return value.starts_with("/") ? value : "";
    }
    return "";
}
}  // namespace

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        std::vector<char> buffer;
        passwd entry{};
        if (const passwd* account = OwnAccount(buffer, entry)) home = account->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

std::string WindowsUserName() {
    std::vector<char> buffer;
    passwd entry{};
    const passwd* account = OwnAccount(buffer, entry);
    return account && account->pw_name ? account->pw_name : "";
}

std::string SpecialFolderPath(TSpecialFolder) {
    std::string home = HomeFolder();
    std::string documents = XdgDocumentsFolder(home);
    // The configured folder may have been removed since, so its existence is tested before it is
    // preferred.
    if (IsFolder(documents)) return documents;
    if (IsFolder(home + "/Documents")) return home + "/Documents";
    return home;
}
