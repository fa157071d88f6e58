#pragma once
// Lengths shown to the user: twips converted to hundredths of the chosen
// unit and back, exactly and with round-half-even, and their suffixes.
#include <cstdint>
#include <string>

enum class TMeasureUnit : std::uint8_t { Centimetres = 0, Inches = 1, Points = 2, Picas = 3 };

class TMeasurementsManager {
public:
    // The unit is the option "measurement unit"; the options set it.
    TMeasureUnit Unit() const { return Unit_; }
    void SetUnit(TMeasureUnit unit) { Unit_ = unit; }

    static std::int64_t TwipsToHundredths(std::int64_t twips, TMeasureUnit unit);
    static std::int64_t HundredthsToTwips(std::int64_t hundredths, TMeasureUnit unit);
    std::int64_t TwipsToHundredths(std::int64_t twips) const { return TwipsToHundredths(twips, Unit_); }
    std::int64_t HundredthsToTwips(std::int64_t hundredths) const { return HundredthsToTwips(hundredths, Unit_); }

    static std::string Suffix(TMeasureUnit unit);  // " cm", "''", " pt", " pi"
    static std::string PercentSuffix();            // "%"
    // "2.54 cm" for 1440 twips in centimetres.
    static std::string FormatMeasure(std::int64_t twips, TMeasureUnit unit);
    std::string FormatMeasure(std::int64_t twips) const { return FormatMeasure(twips, Unit_); }
    // Hundredths in their shortest decimal form: 254 -> "2.54", 250 -> "2.5", 200 -> "2".
    static std::string FormatHundredths(std::int64_t hundredths);

private:
    TMeasureUnit Unit_ = TMeasureUnit::Centimetres;
};

TMeasurementsManager& MeasurementsManager();
