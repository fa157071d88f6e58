#pragma once
// The document palette that character formats index, and the colour
// palettes the user interface and drawing take their role colours from.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/color_scheme.h"

inline constexpr int kPaletteSize = 17;  // 0 = Auto, 1..16 fixed colours
inline constexpr int kAutoColor = 0;

TColorRef PaletteRGB(int index);  // 0..16; Auto reads as black here
std::string PaletteColorName(int index);  // 0..16
// The palette colour 1..16 nearest by the sum of the component differences.
int NearestPaletteIndex(TColorRef rgb);

// A colour of a document being read, to be mapped onto the palette.
struct TDocColorInfo {
    bool IsAuto = false;
    TColorRef RGB = 0;
    int Index = 0;
};
void MapDocColors(std::vector<TDocColorInfo>& colors);

// The role colours drawing uses, one per role.
struct TColorPalette {
    std::array<TColorRef, kColorRoleCount> Colors{};
};

class TColorManager {
public:
    const std::vector<TColorScheme>& PredefinedSchemes();
    const TColorScheme& GetPredefinedColorSchemes(int index);
    // The scheme every role of which is its default, except black automatic text.
    static TColorScheme StandardScheme();

    // Rebuilds the user palette (and the standard one, when made) from the
    // scheme the options hold; desktop colours are read again.
    void ApplyUserScheme(const TColorScheme& scheme);
    void UseStandardPalette() { UsingStandard_ = true; }
    void UseUserPalette() { UsingStandard_ = false; }
    bool UsingStandardPalette() const { return UsingStandard_; }

    const TColorPalette& Active();
    TColorRef ActiveColor(int role);
    // The RGB colour of a character colour attribute: Auto is the role "Auto Text".
    TColorRef TextColor(int paletteIndex);

private:
    const TColorPalette& Standard();
    static TColorPalette BuildPalette(const TColorScheme& scheme);

    std::optional<std::vector<TColorScheme>> Predefined_;
    std::optional<TColorPalette> Standard_;
    TColorPalette User_ = BuildPalette(TColorScheme());
    bool UsingStandard_ = false;
};

TColorManager& ColorManager();
