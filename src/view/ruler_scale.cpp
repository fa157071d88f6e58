/*
 * Holds one row of scale data for each measurement unit and derives from it the snapping grid, the
 * density of numbers and ticks, and the printed values. Each table lookup goes through Checked, so
 * an unknown unit is read as centimetres and cannot index past the tables.
 */
#include "view/ruler_scale.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<TRulerScale, 4> kScales{{
    {100, 16, 4, 6},   // 1 cm
    {100, 16, 8, 6},   // 1 inch
    {3600, 20, 6, 6},  // 36 points
    {600, 16, 6, 6},   // 6 picas
}};

// Twips in one whole unit: 1440 / 2.54, 1440, 20, 240.
constexpr std::array<double, 4> kTwipsPerUnit{1440.0 / 2.54, 1440.0, 20.0, 240.0};
constexpr std::array<const char*, 4> kSuffixes{" cm", "''", " pt", " pi"};

int Checked(int unit) { return unit >= 0 && unit < 4 ? unit : muCentimetres; }

}  // namespace

const TRulerScale& RulerScale(int unit) { return kScales[static_cast<std::size_t>(Checked(unit))]; }

double TwipsPerHundredth(int unit) { return kTwipsPerUnit[static_cast<std::size_t>(Checked(unit))] / 100.0; }

double ScaleUnitTwips(int unit) { return RulerScale(unit).Unit * TwipsPerHundredth(unit); }

std::int32_t SnapToScale(std::int32_t x, int unit, std::optional<std::int32_t> magnet) {
    // Half a subdivision: for inches 1440 / 8 * 0.5 = 90 twips, so x = 100 snaps to 90, but a
    // magnet at 105 is nearer and wins. On a tie the grid is kept.
    const double step = ScaleUnitTwips(unit) / RulerScale(unit).Subdivisions * 0.5;
    const auto grid = static_cast<std::int32_t>(std::lround(std::round(x / step) * step));
    if (magnet && std::abs(std::int64_t{x} - *magnet) < std::abs(std::int64_t{x} - grid)) return *magnet;
    return grid;
}

TScaleSteps ScaleStepsFor(int unit, double pixelsPerTwip) {
    const TRulerScale& scale = RulerScale(unit);
    const double unitPixels = ScaleUnitTwips(unit) * pixelsPerTwip;
    TScaleSteps steps{1, scale.Subdivisions};
    if (unitPixels <= 0) return steps;
    while (unitPixels * steps.NumberStep < scale.MinNumberGap && steps.NumberStep < (1 << 20)) steps.NumberStep *= 2;
    const double numberPixels = unitPixels * steps.NumberStep;
    while (steps.Subdivisions > 1 && numberPixels / steps.Subdivisions < scale.MinTickGap) {
        // An inch 24 pixels wide would put eight ticks 3 pixels apart, so they drop to four at 6
        // pixels. Six goes straight to two, which keeps the middle tick.
        steps.Subdivisions = steps.Subdivisions == 8 ? 4 : (steps.Subdivisions == 6 || steps.Subdivisions == 4) ? 2 : steps.Subdivisions / 2;
    }
    return steps;
}

std::string RulerValueText(std::int32_t twips, int unit) {
    // Hundredths worked out in whole numbers, so that 3.175 cm shows as 3.18 and not as 3.17.
    constexpr std::array<std::int64_t, 4> kNumerators{254, 100, 100, 100};
    constexpr std::array<std::int64_t, 4> kDenominators{1440, 1440, 20, 240};
    const auto u = static_cast<std::size_t>(Checked(unit));
    const std::int64_t scaled = 2 * std::int64_t{std::abs(twips)} * kNumerators[u];
    // Adding one denominator to the doubled value rounds halves up: 1800 twips in centimetres is
    // 914400, and (914400 + 1440) / 2880 gives 318.
    const std::int64_t hundredths = (scaled + kDenominators[u]) / (2 * kDenominators[u]);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", twips < 0 ? "-" : "", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    std::string s = text;
    // "1.50" reads as "1.5" and "2.00" as "2".
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value, such as -1 twip in centimetres, rounds to -0.00 and would keep its
    // sign.
    if (s == "-0") s = "0";
    return s;
}

const char* RulerUnitSuffix(int unit) { return kSuffixes[static_cast<std::size_t>(Checked(unit))]; }

std::string ScaleNumberText(int index, int unit) {
    return std::to_string(index * RulerScale(unit).Unit / 100);
}
