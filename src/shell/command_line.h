#pragma once
// The program's command line: switches in the table below and file names, in any order.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

enum TLaunchMode { lmNone = 0, lmOpen = 1, lmPrint = 2 };

struct TSwitchNames {
    const char* Short;
    const char* Long;
};

// Index into this table is the switch number FindSwitch and GetSwitchArgument take.
inline constexpr TSwitchNames kSwitchTable[] = {
    {"p", "Print"},           {"st", "SystemTray"},         {"n", "DontCreateNewDoc"},
    {"r", "Restored"},        {"m", "Maximized"},           {"nsp", "NoSplash"},
    {"dls", "DontLoadSettings"}, {"lsi", "LoadSettingsFromIni"}, {"lsr", "LoadSettingsFromReg"},
    {"dss", "DontSaveSettings"}, {"ssi", "SaveSettingsToIni"},   {"ssr", "SaveSettingsToReg"},
    {"assoc", "Associate"},
};
inline constexpr int kSwitchCount = static_cast<int>(std::size(kSwitchTable));
inline constexpr int kSwitchPrint = 0;
inline constexpr int kSwitchSystemTray = 1;
inline constexpr int kSwitchDontCreateNewDoc = 2;
inline constexpr int kSwitchRestored = 3;
inline constexpr int kSwitchMaximized = 4;
inline constexpr int kSwitchNoSplash = 5;
inline constexpr int kSwitchDontLoadSettings = 6;
inline constexpr int kSwitchDontSaveSettings = 9;
inline constexpr int kSwitchAssociate = 12;
// Switches from this index on take the next argument as their value.
inline constexpr int kFirstSwitchWithValue = 12;
inline constexpr int kSwitchNotFound = 255;

// The switch table index of `argument`, or kSwitchNotFound.
int LookUpSwitch(std::string_view argument);

class TCommandLine {
public:
    // `arguments` excludes the program name.
    explicit TCommandLine(std::vector<std::string> arguments);

    bool FindSwitch(int index) const;
    std::string GetSwitchArgument(int index, const std::string& defaultValue) const;

    // Every argument that is not a switch or a switch's value, as typed.
    const std::vector<std::string>& CommandLineFiles() const { return Files; }
    TLaunchMode LaunchMode() const { return Mode; }

private:
    // Arguments before a lone "--"; only these can be switches.
    std::size_t SwitchArea() const;
    bool MatchesArgument(std::size_t position, const char* name) const;

    std::vector<std::string> Arguments;
    std::vector<std::string> Files;
    TLaunchMode Mode = lmNone;
};
