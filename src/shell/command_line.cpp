/*
 * Sorts a list of program arguments into switches, their values and file names, and derives the
 * launch mode from the result. The constructor does the sorting once; FindSwitch and
 * GetSwitchArgument search the stored arguments again on each call. All three first ask SwitchArea
 * where switches end, so they agree that nothing from the end marker on is a switch. An unknown
 * switch is passed over silently and does not become a file.
 */
#include "shell/command_line.h"

#include <algorithm>

namespace {

constexpr std::string_view kEndOfSwitches = "--";

// A file name never begins with '-' here: absolute paths begin with '/', so unlike
// the other platform's '/' switches, only '-' marks a switch.
bool IsSwitchArgument(std::string_view argument) {
    return !argument.empty() && argument.front() == '-';
}

// Only A to Z are folded, independent of the locale; other bytes must match exactly. The size test
// comes first because std::equal reads as many characters from b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

int LookUpSwitch(std::string_view argument) {
    if (!IsSwitchArgument(argument)) return kSwitchNotFound;
    // One dash is removed, so "-p" and "-PRINT" are found, while "--print" leaves "-print", which
    // matches no name.
    std::string_view name = argument.substr(1);
    for (int i = 0; i < kSwitchCount; ++i)
        if (EqualsIgnoringCase(name, kSwitchTable[i].Short) || EqualsIgnoringCase(name, kSwitchTable[i].Long))
            return i;
    return kSwitchNotFound;
}

TCommandLine::TCommandLine(std::vector<std::string> arguments) : Arguments(std::move(arguments)) {
    const std::size_t switchArea = SwitchArea();
    for (std::size_t i = 0; i < Arguments.size();) {
        if (i == switchArea) {
            ++i;
            continue;
        }
        if (i < switchArea && IsSwitchArgument(Arguments[i])) {
            int index = LookUpSwitch(Arguments[i]);
            // kSwitchNotFound is 255, above kFirstSwitchWithValue, so it must be ruled out first;
            // otherwise an unknown switch would swallow the argument after it. For "-assoc x y"
            // the step of 2 skips "x" and leaves "y" as a file.
            i += (index != kSwitchNotFound && index >= kFirstSwitchWithValue) ? 2 : 1;
            continue;
        }
        Files.push_back(Arguments[i++]);
    }
    // A print switch without a file still gives lmNone.
    if (Files.empty()) Mode = lmNone;
    else Mode = FindSwitch(kSwitchPrint) ? lmPrint : lmOpen;
}

std::size_t TCommandLine::SwitchArea() const {
    // A switch's value can be "--" itself ("-assoc --"), so the end marker is the first
    // "--" that is not taken as a value.
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        if (Arguments[i] == kEndOfSwitches) return i;
        int index = LookUpSwitch(Arguments[i]);
        // Steps over the value, so that a "--" there is not tested as the marker. When the switch
        // is the last argument, i passes the end and the size is returned.
        if (index != kSwitchNotFound && index >= kFirstSwitchWithValue) ++i;
    }
    return Arguments.size();
}

bool TCommandLine::MatchesArgument(std::size_t position, const char* name) const {
    const std::string& argument = Arguments[position];
    return IsSwitchArgument(argument) && EqualsIgnoringCase(std::string_view(argument).substr(1), name);
}

bool TCommandLine::FindSwitch(int index) const {
    // The range check also covers kSwitchNotFound, so a failed lookup can be passed straight in.
    if (index < 0 || index >= kSwitchCount) return false;
    const std::size_t switchArea = SwitchArea();
    for (std::size_t i = 0; i < switchArea; ++i)
        if (MatchesArgument(i, kSwitchTable[index].Short) || MatchesArgument(i, kSwitchTable[index].Long))
            return true;
    return false;
}

std::string TCommandLine::GetSwitchArgument(int index, const std::string& defaultValue) const {
    if (index < 0 || index >= kSwitchCount) return defaultValue;
    const std::size_t switchArea = SwitchArea();
    // The short name is tried over all the arguments before the long one: "-Associate x -assoc y"
    // gives "y". The value is bounded by the whole list, not the switch area.
    for (const char* name : {kSwitchTable[index].Short, kSwitchTable[index].Long})
        for (std::size_t i = 0; i < switchArea; ++i)
            if (MatchesArgument(i, name))
                return i + 1 < Arguments.size() ? Arguments[i + 1] : defaultValue;
    return defaultValue;
}
