/*
 * Wraps the process's current folder and splits file names by their text alone, without looking at
 * the disk. The splitting functions rest on NameStart, and folders are compared in the form with a
 * trailing '/', which CurrentFolder and ExtractFolder both use. Push and pop share one static
 * stack, so their calls must be paired across the whole process.
 */
#include "foundation/paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "foundation/ansi_case.h"
#include "foundation/errors.h"

namespace {
std::vector<std::string>& FolderStack() {
    static std::vector<std::string> stack;
    return stack;
}

// An empty folder becomes "/", so IsInFolder has to rule out "" before calling this.
std::string WithTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::size_t NameStart(const std::string& fileName) {
    std::size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}
}  // namespace

std::string CurrentFolder() {
    std::vector<char> buffer(256);
    // ERANGE means the path did not fit: the buffer is doubled and the call repeated. Other errors
    // give up.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    return WithTrailingSlash(buffer.data());
}

bool SetCurrentFolder(const std::string& folder) { return !folder.empty() && chdir(folder.c_str()) == 0; }

void PushCurrentFolder() { FolderStack().push_back(CurrentFolder()); }

void PopCurrentFolder() {
    auto& stack = FolderStack();
    if (stack.empty()) throw EGeneralError("Attempt to pop current folder from empty folder stack - PopCurrentFolder");
    SetCurrentFolder(stack.back());
    stack.pop_back();
}

std::string ExtractFolder(const std::string& fileName) { return fileName.substr(0, NameStart(fileName)); }

std::string ExtractFileName(const std::string& fileName) { return fileName.substr(NameStart(fileName)); }

std::string ExtractExtension(const std::string& fileName) {
    std::string name = ExtractFileName(fileName);
    std::size_t dot = name.rfind('.');
    // "a.tar.gz" gives ".gz" and ".profile" gives "".
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

std::string ExtractBaseName(const std::string& fileName) {
    std::string name = ExtractFileName(fileName);
    return name.substr(0, name.size() - ExtractExtension(name).size());
}

// Direct members only: "/a/b/x" is in "/a/b" or "/a/b/" but not in "/a". A bare name is in no
// folder.
bool IsInFolder(const std::string& fileName, const std::string& folder) {
    return !folder.empty() && ExtractFolder(fileName) == WithTrailingSlash(folder);
}

bool IsInCurrentFolder(const std::string& fileName) { return IsInFolder(fileName, CurrentFolder()); }

bool IsShellLink(const std::string& fileName) { return SameTextAnsi(ExtractExtension(fileName), ".LNK"); }

std::string ResolveShellLink(const std::string& fileName) { return fileName; }
