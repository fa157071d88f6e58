#pragma once
// The user's own folders and name.
#include <string>

// $HOME, else the home folder of the user's account; no trailing '/'.
std::string HomeFolder();
// The name of the user running the program; empty when it cannot be found.
std::string WindowsUserName();

enum class TSpecialFolder { Documents };
// The documents folder: the XDG user folder when it exists, else ~/Documents
// when it exists, else the home folder. No trailing '/'.
std::string SpecialFolderPath(TSpecialFolder folder);
