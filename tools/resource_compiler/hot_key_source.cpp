/*
 * Compiles lines of a command id and a key text into two parallel arrays, first the key codes and
 * then the command ids. A key code holds the modifier bits in its low byte, the key in the next
 * byte and, for a chord, the second key in the third. For each line ParseKeyCode strips the
 * modifiers, then has VirtualKey look up what is left. Refuse is relied on not to return:
 * ParseKeyCode ends in it without a value.
 */
#include "compiler.h"

#include <map>
#include <optional>

namespace {

// Separate bits, so that modifiers combine by OR and stay below the key, which starts at bit 8.
constexpr std::uint32_t kShift = 1;
constexpr std::uint32_t kAlt = 2;
constexpr std::uint32_t kCtrl = 4;

// Windows virtual-key codes, which the key codes of the table are made of.
std::optional<std::uint32_t> VirtualKey(std::string_view name) {
    // Names match exactly, including case: "Esc" is known, "ESC" is not.
    static const std::map<std::string_view, std::uint32_t> kNamed = {
        {"Backspace", 0x08}, {"Tab", 0x09}, {"Enter", 0x0D}, {"Pause", 0x13}, {"Esc", 0x1B},
        {"Space", 0x20}, {"PgUp", 0x21}, {"PgDn", 0x22}, {"End", 0x23}, {"Home", 0x24},
        {"Left", 0x25}, {"Up", 0x26}, {"Right", 0x27}, {"Down", 0x28}, {"Ins", 0x2D}, {"Del", 0x2E},
        {"Num*", 0x6A}, {"Num+", 0x6B}, {"Num-", 0x6D}, {"Num.", 0x6E}, {"Num/", 0x6F},
        {";", 186}, {"=", 187}, {",", 188}, {"-", 189}, {".", 190}, {"/", 191}, {"`", 192},
        {"[", 219}, {"\\", 220}, {"]", 221}, {"'", 222},
    };
    if (const auto named = kNamed.find(name); named != kNamed.end()) return named->second;
    // For capital letters and digits the virtual-key code equals the ASCII code.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<std::uint32_t>(name[0]);
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9')
        return 0x60u + static_cast<std::uint32_t>(name[3] - '0');
    // A lone "F" was already taken as a letter above. "F12" gives 0x70 + 11 = 0x7B; a leading zero
    // as in "F05" is turned down, so each function key has one spelling.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int number = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 24 && name[1] != '0') return 0x70u + static_cast<std::uint32_t>(number - 1);
    }
    return std::nullopt;
}

// Takes "Shift+", "Ctrl+", "Alt+" off the front, in any order, each at most once.
std::uint32_t TakeModifiers(const TSourceFile& file, int line, std::string_view& key) {
    static constexpr std::pair<std::string_view, std::uint32_t> kModifiers[] = {
        {"Shift+", kShift}, {"Ctrl+", kCtrl}, {"Alt+", kAlt}};
    std::uint32_t shiftState = 0;
    // Passes repeat until one finds nothing, which is what allows any order: "Alt+Shift+Tab" loses
    // "Alt+" in the first pass and "Shift+" in the second.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] : kModifiers) {
            // A prefix with nothing after it is left in place, so "Ctrl+" alone ends up refused as
            // an unknown key.
            if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) continue;
            if (shiftState & bit) Refuse(file, line, "modifier repeated in \"" + std::string(key) + "\"");
            shiftState |= bit;
            key.remove_prefix(prefix.size());
            found = true;
        }
    }
    return shiftState;
}

// "Ctrl+Shift+A" gives 4 | 1 | 0x41 << 8 = 0x4105, and the chord "Ctrl+K, B" gives 4 | 0x4B << 8 |
// 0x42 << 16 = 0x424B04.
std::uint32_t ParseKeyCode(const TSourceFile& file, int line, std::string_view text) {
    std::string_view key = text;
    const std::uint32_t shiftState = TakeModifiers(file, line, key);
    if (const auto vk = VirtualKey(key)) return shiftState | (*vk << 8);
    // A chord: the first key, ", ", then a second key without modifiers. The
    // split is tried at every ", " so that "," itself can be either key.
    for (auto comma = key.find(", "); comma != std::string_view::npos; comma = key.find(", ", comma + 1)) {
        const auto first = VirtualKey(key.substr(0, comma));
        const auto second = VirtualKey(key.substr(comma + 2));
        if (first && second) return shiftState | (*first << 8) | (*second << 16);
    }
    Refuse(file, line, "unknown key \"" + std::string(text) + "\"");
}

}  // namespace

TBytes CompileHotKeyTable(const TSourceFile& file) {
    std::vector<std::uint32_t> keys;
    std::vector<std::int32_t> commands;
    std::map<std::uint32_t, int> lineOfKey;
    for (const TSourceLine& line : file.Lines) {
        if (IsCommentOrBlank(line.Text)) continue;
        const auto [command, rest] = SplitKeyedLine(file, line);
        // Looking a command's key up is a binary search over the command ids.
        if (!commands.empty() && command < commands.back())
            Refuse(file, line.Number, "command id " + std::to_string(command) + " does not ascend (after " +
                                          std::to_string(commands.back()) + ")");
        const std::uint32_t key = ParseKeyCode(file, line.Number, rest);
        // The whole code is compared, so the same key with other modifiers, or as the start of a
        // chord, is a different binding. The map keeps the line that bound the key first, for the
        // message.
        if (const auto [at, added] = lineOfKey.try_emplace(key, line.Number); !added)
            Refuse(file, line.Number, "key \"" + std::string(rest) + "\" is already bound on line " +
                                          std::to_string(at->second));
        keys.push_back(key);
        commands.push_back(command);
    }
    // No count is written: both halves have one 4-byte entry per binding, so the ids begin exactly
    // in the middle. A file without bindings gives an empty table.
    TBytes out;
    for (std::uint32_t key : keys) AppendUInt32(out, key);
    for (std::int32_t command : commands) AppendInt32(out, command);
    return out;
}
