#pragma once
// The ruler's scale in the user's measurement unit: where numbers and ticks go,
// and the grid that dragged and clicked positions snap to.
#include <cstdint>
#include <optional>
#include <string>

enum TMeasurementUnit : int { muCentimetres = 0, muInches = 1, muPoints = 2, muPicas = 3 };

struct TRulerScale {
    std::int32_t Unit = 100;   // hundredths of the measurement unit between numbers
    int MinNumberGap = 16;     // pixels
    int Subdivisions = 4;
    int MinTickGap = 6;        // pixels
};

// Any value outside 0..3 reads as centimetres.
const TRulerScale& RulerScale(int unit);
// Twips in one hundredth of the unit.
double TwipsPerHundredth(int unit);
// The scale unit in twips (1 cm, 1 inch, 36 points, 6 picas).
double ScaleUnitTwips(int unit);

// The nearest point of the grid of half subdivisions; a magnet nearer to x than
// that point wins, so a drag can always go back to where it started.
std::int32_t SnapToScale(std::int32_t x, int unit, std::optional<std::int32_t> magnet = std::nullopt);

// What the painter needs: numbers every NumberStep scale units, Subdivisions ticks between.
struct TScaleSteps {
    int NumberStep = 1;
    int Subdivisions = 4;
};
TScaleSteps ScaleStepsFor(int unit, double pixelsPerTwip);

// A value in the unit without its suffix, as hints show it ("1.25", "0.5").
std::string RulerValueText(std::int32_t twips, int unit);
// " cm", "''", " pt" or " pi".
const char* RulerUnitSuffix(int unit);
// The number drawn at `index` scale units: "1", "2" ... (points and picas count their own units).
std::string ScaleNumberText(int index, int unit);
