#pragma once
// Makes this program the user's handler of its file types: a desktop entry with "Open"
// and "Print" actions, the file types for the shared MIME database, and the user's
// default applications, all below the user's data folder.
#include <string>
#include <vector>

// `list` is the value of the associate switch: extensions separated by "_"; empty for the
// program's own three. `programPath` is the program's own absolute path.
void RegisterAssociations(const std::string& list, const std::string& programPath);

// The extensions `list` names, lower case, with their dot, in order and each once,
// always ending with ".ats" and ".acc".
std::vector<std::string> AssociatedExtensions(const std::string& list);

// The file type an extension is registered under.
const char* MimeTypeForExtension(const std::string& extension);

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute; no trailing '/'.
std::string XdgDataHome();

// One argument of a desktop entry's Exec key, quoted and escaped so that the desktop
// passes exactly `argument` to the program.
std::string DesktopExecArgument(const std::string& argument);

// The texts of the files RegisterAssociations writes.
std::string DesktopEntryText(const std::string& programPath);
std::string MimePackageText(const std::vector<std::string>& extensions);
// `current` with the default application of every type of `extensions` set to this
// program; all other lines are kept.
std::string MergeDefaultApplications(const std::string& current, const std::vector<std::string>& extensions);
