/*
 * Converts colour schemes to and from text and settles the colour of each role. Parsing fills a
 * scheme that starts with every role unset, formatting writes the same layout back, and RoleColor
 * replaces an unset role by its entry in the default table. Desktop colours are looked up at that
 * moment and not stored here, so a caller that keeps the result must ask again after they change.
 */
#include "model/color_scheme.h"

#include <cstdio>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"

namespace {

constexpr TRoleDefault System(TSystemColor c) { return {true, c, 0}; }
constexpr TRoleDefault Fixed(int r, int g, int b) { return {false, TSystemColor::WindowText, RGBColor(r, g, b)}; }

// Indexed by TColorRole, so the entries must keep the order of the enum. A missing last entry
// would still compile and read as fixed black.
constexpr TRoleDefault kRoleDefaults[kColorRoleCount] = {
    System(TSystemColor::WindowText),   System(TSystemColor::WindowText),   System(TSystemColor::Window),
    Fixed(0, 0, 255),                   System(TSystemColor::AppWorkspace), System(TSystemColor::WindowText),
    System(TSystemColor::ButtonFace),   System(TSystemColor::ButtonShadow), System(TSystemColor::Window),
    System(TSystemColor::WindowText),   System(TSystemColor::WindowText),   System(TSystemColor::ButtonFace),
    Fixed(255, 0, 0),                   Fixed(0, 0, 255),     Fixed(255, 255, 255), Fixed(0, 0, 0),
    Fixed(0, 0, 255),                   Fixed(255, 255, 255), Fixed(0, 0, 0),       Fixed(0, 208, 0),
    Fixed(255, 255, 255),               Fixed(0, 0, 0),       Fixed(255, 255, 0),   Fixed(255, 255, 255),
    Fixed(0, 0, 0),                     Fixed(128, 128, 128), Fixed(255, 255, 255), Fixed(0, 0, 255),
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// `value` is written only after all 8 digits are read, so a bad or cut group leaves the role
// unset.
bool ReadGroup(const std::string& text, std::size_t at, TColorRef& value) {
    if (at + 8 > text.size()) return false;
    std::uint32_t v = 0;
    for (std::size_t i = at; i < at + 8; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return false;
        v = v << 4 | static_cast<std::uint32_t>(digit);
    }
    value = static_cast<TColorRef>(v);
    return true;
}

}  // namespace

const TRoleDefault& RoleDefault(int role) {
    CheckIndex(role, kColorRoleCount, "Color role", "TColorManager", "RoleDefault");
    return kRoleDefaults[role];
}

std::string ColorRoleName(int role) {
    CheckIndex(role, kColorRoleCount, "Color role", "TColorManager", "ColorRoleName");
    return GetStr(kStrColorRoleNames + role);
}

TColorScheme ParseColorScheme(const std::string& text) {
    TColorScheme scheme;
    // The last underscore separates, so a name may hold others; without one, the whole text is the
    // name. "A_B_000000FF" gives the name "A_B", 255 for role 0, and the rest unset since no
    // further 8 characters remain.
    const std::size_t separator = text.rfind('_');
    scheme.Name = text.substr(0, separator);
    if (separator == std::string::npos) return scheme;
    std::size_t at = separator + 1;
    for (int role = 0; role < kColorRoleCount && ReadGroup(text, at, scheme.Colors[role]); ++role) at += 8;
    return scheme;
}

std::string FormatColorScheme(const TColorScheme& scheme) {
    std::string text = scheme.Name + "_";
    // Room for eight digits and the closing null. An unset role prints as FFFFFFFF, which
    // ParseColorScheme reads back as unset.
    char group[9];
    for (const TColorRef color : scheme.Colors) {
        std::snprintf(group, sizeof group, "%08X", static_cast<unsigned>(color));
        text += group;
    }
    return text;
}

bool SameColors(const TColorScheme& a, const TColorScheme& b) { return a.Colors == b.Colors; }

TColorRef RoleColor(const std::array<TColorRef, kColorRoleCount>& colors, int role) {
    CheckIndex(role, kColorRoleCount, "Color role", "TColorManager", "RoleColor");
    if (colors[role] != kUnsetColor) return colors[role];
    const TRoleDefault& fallback = kRoleDefaults[role];
    return fallback.IsSystem ? SystemColor(fallback.System) : fallback.Color;
}
