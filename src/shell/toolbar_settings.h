#pragma once
// What the three toolbars keep between runs: which are shown, in normal view
// and in preview, the button looks, and the image plug-in list; and the two
// built-in command sets of each bar.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kToolbarCount = 3;
inline constexpr std::int32_t kToolbarSeparator = 2147483647;
// The list is carried along for later use; a file cannot make it grow without end.
inline constexpr std::int32_t kMaxImagePlugins = 64;

struct TSingleToolbarSettings {
    bool Visible = true;
    bool VisiblePreview = false;
    std::vector<std::int32_t> MainCommands;
    std::vector<std::int32_t> AlternativeCommands;
    const std::vector<std::int32_t>& Commands(int commandSet) const {
        return commandSet == 0 ? MainCommands : AlternativeCommands;
    }
};

// "STANDARD", "FORMATTING", "EXTENDED".
const char* ToolbarSectionName(int toolbar);

struct TToolbarSettings {
    bool FlatButtons = true;
    bool LargeButtons = false;
    bool DropDownMenus = true;
    bool ComboBoxHints = true;
    std::vector<std::string> ImagePlugins;
    std::array<TSingleToolbarSettings, kToolbarCount> Toolbars;
    bool Changed = false;

    TToolbarSettings() { Reset(); }
    void Reset();
    // False (and the defaults) when the file is missing or unreadable.
    bool Load(const std::string& fileName);
    // False when the file could not be written; `error` says why.
    bool Save(const std::string& fileName, std::string& error) const;

    // "Solvanta.ats" in the program's settings folder.
    static std::string DefaultFileName();
};

// The toolbar's visibility flag for the view mode is set, Hide All is off and the list is not empty.
bool IsToolbarShown(const TToolbarSettings& settings, int toolbar, int commandSet, bool preview, bool hideAll);
