#pragma once
// The resource compiler: each source format becomes the byte layout the
// program reads, and the whole folder becomes one C++ table of resources.
#include "source_text.h"

#include <filesystem>
#include <string>
#include <vector>

struct TCompiledResource {
    std::string Name;
    std::string Type;
    TBytes Data;
};

// strings/*.txt -> entries of 16-bit id, text, 0, in ascending id order.
TBytes CompileStringTable(const std::vector<TSourceFile>& files);
// menus/NAME.menu -> length-prefixed captions with their ids, 0xFE/0xFF around child lists.
TBytes CompileMenu(const TSourceFile& file);
// hints.tsv, helpindex.tsv -> N, keys, locators (length | offset << 8), texts.
TBytes CompileIndexedTable(const TSourceFile& file);
// hotkeys.tsv -> N key codes, then N command ids.
TBytes CompileHotKeyTable(const TSourceFile& file);
// toolbar_images.tsv -> int32 command ids.
TBytes CompileToolbarImages(const TSourceFile& file);
// tips.txt -> the tips joined with CR LF.
TBytes CompileTips(const TSourceFile& file);

std::vector<TCompiledResource> CompileResourceFolder(const std::filesystem::path& folder);
std::string ResourceTableSource(const std::vector<TCompiledResource>& resources);
