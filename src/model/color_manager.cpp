/*
 * Holds the fixed colours that character formats index and turns the colour roles of the user
 * interface into RGB values. A scheme goes through RoleColor once per role into a palette, and
 * drawing colours are read from that stored copy, so a stored palette follows a change of desktop
 * colours only after ApplyUserScheme. Active picks between the user and the standard palette, and
 * TextColor joins both halves.
 */
#include "model/color_manager.h"

#include <cstdlib>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"

namespace {

constexpr TColorRef kPalette[kPaletteSize] = {
    RGBColor(0, 0, 0),       RGBColor(0, 0, 0),       RGBColor(0, 0, 255),   RGBColor(0, 255, 255),
    RGBColor(0, 255, 0),     RGBColor(255, 0, 255),   RGBColor(255, 0, 0),   RGBColor(255, 255, 0),
    RGBColor(255, 255, 255), RGBColor(0, 0, 128),     RGBColor(0, 128, 128), RGBColor(0, 128, 0),
    RGBColor(128, 0, 128),   RGBColor(128, 0, 0),     RGBColor(128, 128, 0), RGBColor(128, 128, 128),
    RGBColor(192, 192, 192),
};

int Distance(TColorRef a, TColorRef b) {
    return std::abs(ColorRefRed(a) - ColorRefRed(b)) + std::abs(ColorRefGreen(a) - ColorRefGreen(b)) + std::abs(ColorRefBlue(a) - ColorRefBlue(b));
}

}  // namespace

TColorRef PaletteRGB(int index) {
    CheckIndex(index, kPaletteSize, "Palette color", "TColorManager", "PaletteRGB");
    return kPalette[index];
}

std::string PaletteColorName(int index) {
    CheckIndex(index, kPaletteSize, "Palette color", "TColorManager", "PaletteColorName");
    return GetStr(kStrPaletteColorNames + index);
}

int NearestPaletteIndex(TColorRef rgb) {
    // 765 is 3 * 255, the largest distance there is. The search starts at 1 so that index 0, Auto,
    // is not chosen for a real colour, and a tie keeps the lower index. RGB (0, 0, 200) is 55 from
    // entry 2 and 72 from entry 9, so it gives 2.
    int best = 765, result = 16;
    for (int i = 1; i < kPaletteSize; ++i) {
        const int d = Distance(rgb, kPalette[i]);
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return result;
}

void MapDocColors(std::vector<TDocColorInfo>& colors) {
    for (TDocColorInfo& c : colors) c.Index = c.IsAuto ? kAutoColor : NearestPaletteIndex(c.RGB);
}

const std::vector<TColorScheme>& TColorManager::PredefinedSchemes() {
    if (!Predefined_) {
        // The count is itself a string table entry; text that does not start with a number gives 0
        // and so an empty list.
        const int count = std::atoi(GetStr(kStrPredefinedSchemeCount).c_str());
        Predefined_.emplace();
        for (int i = 0; i < count; ++i) Predefined_->push_back(ParseColorScheme(GetStr(kStrPredefinedSchemes + i)));
    }
    return *Predefined_;
}

const TColorScheme& TColorManager::GetPredefinedColorSchemes(int index) {
    const auto& schemes = PredefinedSchemes();
    CheckIndex(index, static_cast<std::int64_t>(schemes.size()), "Predefined color scheme", "TColorManager",
               "GetPredefinedColorSchemes");
    return schemes[static_cast<std::size_t>(index)];
}

TColorScheme TColorManager::StandardScheme() {
    TColorScheme scheme;
    scheme.Colors[crAutoText] = RGBColor(0, 0, 0);
    return scheme;
}

TColorPalette TColorManager::BuildPalette(const TColorScheme& scheme) {
    TColorPalette palette;
    for (int role = 0; role < kColorRoleCount; ++role) palette.Colors[role] = RoleColor(scheme.Colors, role);
    return palette;
}

void TColorManager::ApplyUserScheme(const TColorScheme& scheme) {
    User_ = BuildPalette(scheme);
    // The standard palette also holds desktop colours, so one already made is refreshed here;
    // otherwise Standard reads them on first use.
    if (Standard_) Standard_ = BuildPalette(StandardScheme());
}

const TColorPalette& TColorManager::Standard() {
    if (!Standard_) Standard_ = BuildPalette(StandardScheme());
    return *Standard_;
}

const TColorPalette& TColorManager::Active() { return UsingStandard_ ? Standard() : User_; }

TColorRef TColorManager::ActiveColor(int role) {
    CheckIndex(role, kColorRoleCount, "Color role", "TColorManager", "ActiveColor");
    return Active().Colors[role];
}

// Only Auto depends on the active palette; indices 1 to 16 give the same colour whichever one is
// in use.
TColorRef TColorManager::TextColor(int paletteIndex) {
    return paletteIndex == kAutoColor ? ActiveColor(crAutoText) : PaletteRGB(paletteIndex);
}

TColorManager& ColorManager() {
    static TColorManager manager;
    return manager;
}
