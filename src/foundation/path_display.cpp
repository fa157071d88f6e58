/*
 * Shortens file names to a width measured by the caller's callback, and doubles ampersands for
 * captions. ShortenPathForDisplay works down from the full name and measures after each step:
 * first the home folder becomes "~", then more and more middle folders give way to "...". The last
 * form is returned even when it is still too wide.
 */
#include "foundation/path_display.h"

#include <vector>

#include "foundation/paths.h"
#include "foundation/user_folders.h"

namespace {
// The match must end at a folder border: with home "/home/ann", "/home/ann/a.txt" gives "~/a.txt"
// but "/home/anna/a.txt" stays whole. A home of "/" or "" changes nothing.
std::string AbbreviateHome(const std::string& fileName) {
    std::string home = HomeFolder();
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    if (home.size() <= 1 || fileName.compare(0, home.size(), home) != 0) return fileName;
    if (fileName.size() != home.size() && fileName[home.size()] != '/') return fileName;
    return "~" + fileName.substr(home.size());
}

// The text after the last '/' is left out: "a/b/x.txt" gives "a" and "b".
std::vector<std::string> SplitFolders(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    return parts;
}

// For "~/a/b/c/x.txt", removedUpTo 1 gives "~/a/.../c/x.txt" and 2 gives "~/a/.../x.txt".
// `folders` must not be empty.
std::string ElideFolders(const std::string& root, const std::vector<std::string>& folders,
                         std::size_t removedUpTo, const std::string& name) {
    std::string shown = root + folders[0] + "/.../";
    for (std::size_t k = removedUpTo + 1; k < folders.size(); ++k) shown += folders[k] + "/";
    return shown + name;
}
}  // namespace

std::string DoubleAmpersands(const std::string& s) {
    std::string doubled;
    doubled.reserve(s.size());
    for (char c : s) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    return doubled;
}

std::string ShortenPathForDisplay(const std::string& fileName, const TMeasureWidth& measureWidth,
                                  int maxWidth, bool fullPaths) {
    if (!fullPaths && IsInCurrentFolder(fileName)) return ExtractFileName(fileName);
    if (measureWidth(fileName) <= maxWidth) return fileName;
    std::string shown = AbbreviateHome(fileName);
    if (measureWidth(shown) <= maxWidth) return shown;

    std::string root = shown.starts_with("~/") ? "~/" : (shown.starts_with("/") ? "/" : "");
    if (root.empty()) return shown;
    std::string below = shown.substr(root.size());
    std::vector<std::string> folders = SplitFolders(below);
    // With a single folder there is nothing between it and the name to replace.
    if (folders.size() < 2) return shown;
    std::string name = ExtractFileName(below);
    for (std::size_t removedUpTo = 1; removedUpTo < folders.size(); ++removedUpTo) {
        shown = ElideFolders(root, folders, removedUpTo, name);
        if (measureWidth(shown) <= maxWidth) break;
    }
    return shown;
}
