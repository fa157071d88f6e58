#pragma once
// File and folder names. Paths are POSIX: '/' separates folders and the case
// of a name is kept and significant.
#include <string>

// The current folder with a trailing '/'; "" when it has been deleted or cannot be read.
std::string CurrentFolder();
// Makes `folder` current; false when it cannot be entered.
bool SetCurrentFolder(const std::string& folder);
// A process-wide stack: pop makes the pushed folder current again.
void PushCurrentFolder();
void PopCurrentFolder();

// The folder part of `fileName` including its trailing '/', or "" for a bare name.
std::string ExtractFolder(const std::string& fileName);
// The last component of `fileName`.
std::string ExtractFileName(const std::string& fileName);
// The last component without its extension.
std::string ExtractBaseName(const std::string& fileName);
// The extension with its dot, or "" (a leading dot marks a hidden name, not an extension).
std::string ExtractExtension(const std::string& fileName);

bool IsInFolder(const std::string& fileName, const std::string& folder);
bool IsInCurrentFolder(const std::string& fileName);

// A Windows shell link (".lnk" in any case), as dropped from a shared Windows folder.
bool IsShellLink(const std::string& fileName);
// Windows links name Windows paths, which mean nothing here: the name is kept.
std::string ResolveShellLink(const std::string& fileName);
