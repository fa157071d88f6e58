/*
 * Holds one table of colours for the whole process, indexed by TSystemColor and starting as a copy
 * of the classic set, which the reset restores.
 */
#include "platform/system_colors.h"

#include <array>

namespace {

// In the order of TSystemColor.
constexpr std::array<TColorRef, kSystemColorCount> kClassic = {
    RGBColor(255, 255, 255), RGBColor(0, 0, 0), RGBColor(171, 171, 171), RGBColor(240, 240, 240), RGBColor(160, 160, 160)};

std::array<TColorRef, kSystemColorCount>& Colors() {
    static std::array<TColorRef, kSystemColorCount> colors = kClassic;
    return colors;
}

}  // namespace

TColorRef SystemColor(TSystemColor which) { return Colors()[static_cast<int>(which)]; }
void SetSystemColor(TSystemColor which, TColorRef color) { Colors()[static_cast<int>(which)] = color; }
void ResetSystemColors() { Colors() = kClassic; }
