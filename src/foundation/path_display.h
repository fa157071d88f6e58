#pragma once
// File names as shown in menus, captions and the document bar.
#include <functional>
#include <string>

// Every '&' doubled, so that a menu caption shows it instead of taking it as the access key.
std::string DoubleAmpersands(const std::string& s);

using TMeasureWidth = std::function<int(const std::string& text)>;

// The name as it fits `maxWidth`: the bare name of a file in the current folder
// (unless `fullPaths`), else the full name, else the home folder shown as "~",
// and then the folders below the first one replaced by "..." one at a time
// until it fits or only the first folder and the file name are left.
std::string ShortenPathForDisplay(const std::string& fileName, const TMeasureWidth& measureWidth,
                                  int maxWidth, bool fullPaths);
