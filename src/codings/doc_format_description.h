#pragma once
// One document format the program can open, and perhaps save.
#include <string>

struct TDocFormatDescription {
    int Index = 0;
    std::string Description;  // shown in dialogs, menus and messages
    std::string ShortName;    // written into safe copies and matched when they are read back
    std::string DefaultExtension;
};

// The built-in formats; formats from kFirstCodingFormat on are text codings.
inline constexpr int kFormatRtf = 0;
inline constexpr int kFormatWord = 1;
inline constexpr int kFormatWrite = 2;
inline constexpr int kFormatAnsiText = 3;
inline constexpr int kFirstCodingFormat = kFormatAnsiText;
// The package formats (Office Open XML, then OpenDocument text) follow the last
// coding, so that adding them moves neither a coding's format index nor the
// open dialog's rule that its entry i is format i - 1.
inline constexpr int kPackageFormatCount = 2;
