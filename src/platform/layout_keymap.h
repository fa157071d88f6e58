#pragma once
// A keyboard layout's keys as the desktop's keymaps describe them, compiled
// without a display: which key (and Shift) types a character, and what a key types.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct TLayoutKey {
    std::uint32_t KeyCode = 0;
    bool Shift = false;
    auto operator<=>(const TLayoutKey&) const = default;
};

class TLayoutKeymap {
public:
    // Nothing when the keymaps know no such layout ("us", "ru", "de"; a variant may be empty).
    static std::optional<TLayoutKeymap> Compile(const std::string& layout, const std::string& variant);

    std::optional<TLayoutKey> KeyOf(char32_t ch) const;
    // 0 when the key types nothing (or only a dead key).
    char32_t CharOf(TLayoutKey key) const;

private:
    std::unordered_map<char32_t, TLayoutKey> Keys_;
    std::map<TLayoutKey, char32_t> Chars_;
};

struct TConfiguredLayout {
    std::string Layout;
    std::string Variant;
    bool operator==(const TConfiguredLayout&) const = default;
};

// The layouts of a keyboard configuration file's XKBLAYOUT and XKBVARIANT lines
// (as /etc/default/keyboard holds them), in order.
std::vector<TConfiguredLayout> ParseKeyboardConfiguration(const std::string& text);
// The desktop's configured layouts: those of XKB_DEFAULT_LAYOUT (and XKB_DEFAULT_VARIANT)
// when set, else those of /etc/default/keyboard, else none.
std::vector<TConfiguredLayout> ConfiguredLayouts();
