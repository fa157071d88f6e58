/*
 * Compiles a named layout with xkbcommon into two lookup maps, character to key and key to
 * character, and finds out which layouts are configured. Compile copies all it needs into the
 * maps, so the xkb objects are released when it returns. ConfiguredLayouts passes text from the
 * environment or the system file to ParseKeyboardConfiguration, and each resulting layout and
 * variant has the form Compile takes.
 */
#include "platform/layout_keymap.h"

#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

struct TContextFree {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct TKeymapFree {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

// Looks only at the keymap's first layout (index 0). A key with no symbol or several at this level
// gives 0, as does a symbol that has no character.
char32_t CharAtLevel(xkb_keymap* keymap, xkb_keycode_t key, xkb_level_index_t level) {
    const xkb_keysym_t* symbols = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &symbols) != 1) return 0;
    return xkb_keysym_to_utf32(symbols[0]);
}

// Empty parts between commas are kept, so positions still match: ",dvorak" gives an empty part and
// then "dvorak". An empty part after the last comma is dropped.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

// The value of `NAME="value"` or `NAME=value`.
std::string ValueOf(const std::string& line) {
    std::string value = line.substr(line.find('=') + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) value = value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

std::optional<TLayoutKeymap> TLayoutKeymap::Compile(const std::string& layout, const std::string& variant) {
    // The environment must not choose other rules or layouts than the ones asked for.
    const std::unique_ptr<xkb_context, TContextFree> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context) return std::nullopt;
    const xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), ""};
    const std::unique_ptr<xkb_keymap, TKeymapFree> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) return std::nullopt;
    TLayoutKeymap result;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap.get()); key <= xkb_keymap_max_keycode(keymap.get()); ++key) {
        // Level 0 is taken as the plain key and level 1 as the key with Shift; characters on
        // higher levels are not recorded.
        for (const bool shift : {false, true}) {
            const char32_t ch = CharAtLevel(keymap.get(), key, shift ? 1 : 0);
            if (ch == 0) continue;
            const TLayoutKey at{key, shift};
            result.Chars_[at] = ch;
            // emplace keeps the first key found, so a character on several keys belongs to the
            // lowest key code, and on one key to the unshifted level. In "us", '1' is thus the
            // number row's key and not the keypad's, yet CharOf still knows both.
            result.Keys_.emplace(ch, at);
        }
    }
    return result;
}

std::optional<TLayoutKey> TLayoutKeymap::KeyOf(char32_t ch) const {
    const auto found = Keys_.find(ch);
    if (found == Keys_.end()) return std::nullopt;
    return found->second;
}

char32_t TLayoutKeymap::CharOf(TLayoutKey key) const {
    const auto found = Chars_.find(key);
    return found == Chars_.end() ? 0 : found->second;
}

std::vector<TConfiguredLayout> ParseKeyboardConfiguration(const std::string& text) {
    std::vector<std::string> layouts, variants;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The name must start the line, so a line commented out with '#' is passed over; when a
        // name is repeated, the last line wins.
        if (line.rfind("XKBLAYOUT=", 0) == 0) layouts = SplitCommas(ValueOf(line));
        if (line.rfind("XKBVARIANT=", 0) == 0) variants = SplitCommas(ValueOf(line));
    }
    std::vector<TConfiguredLayout> result;
    // Variants pair with layouts by position: "us,ru" with ",phonetic" gives us without a variant
    // and ru with phonetic. Empty layouts are skipped only here, after pairing, so later ones keep
    // their own variant.
    for (std::size_t i = 0; i < layouts.size(); ++i)
        if (!layouts[i].empty()) result.push_back({layouts[i], i < variants.size() ? variants[i] : ""});
    return result;
}

std::vector<TConfiguredLayout> ConfiguredLayouts() {
    // The variables xkbcommon itself reads come first, as a desktop session sets them.
    if (const char* layouts = std::getenv("XKB_DEFAULT_LAYOUT"); layouts != nullptr && *layouts != 0) {
        const char* variants = std::getenv("XKB_DEFAULT_VARIANT");
        // Written in the file's own format so that both sources go through one parser.
        return ParseKeyboardConfiguration(std::string("XKBLAYOUT=") + layouts + "\nXKBVARIANT=" +
                                          (variants != nullptr ? variants : "") + "\n");
    }
    // A file that cannot be opened leaves the text empty, which parses to no layouts.
    std::ifstream file("/etc/default/keyboard");
    std::stringstream text;
    text << file.rdbuf();
    return ParseKeyboardConfiguration(text.str());
}
