/*
 * Turns twips into hundredths of a unit and back by whole-number fractions, so each conversion
 * rounds just once. FormatMeasure chains the steps: convert, write the shortest decimal text,
 * append the unit's suffix.
 */
#include "model/measurements.h"

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "model/units.h"

namespace {

// Each unit as the exact fraction hundredths = twips * Num / Den: a
// centimetre is 1440 / 2.54 twips, a pica 240.
struct TUnitRatio { std::int64_t Num; std::int64_t Den; };
// The rows stand in the order of TMeasureUnit's values, which index them.
constexpr TUnitRatio kRatios[] = {{254, 1440}, {100, 1440}, {5, 1}, {600, 1440}};

// The mask keeps the index within the four rows.
const TUnitRatio& RatioOf(TMeasureUnit unit) { return kRatios[static_cast<int>(unit) & 3]; }

}  // namespace

std::int64_t TMeasurementsManager::TwipsToHundredths(std::int64_t twips, TMeasureUnit unit) {
    const TUnitRatio& ratio = RatioOf(unit);
    // Ties go to the even neighbour: 36 twips are 2.5 hundredths of an inch and give 2, while 108
    // are 7.5 and give 8.
    return RoundHalfEvenDiv(twips * ratio.Num, ratio.Den);
}

std::int64_t TMeasurementsManager::HundredthsToTwips(std::int64_t hundredths, TMeasureUnit unit) {
    const TUnitRatio& ratio = RatioOf(unit);
    return RoundHalfEvenDiv(hundredths * ratio.Den, ratio.Num);
}

std::string TMeasurementsManager::Suffix(TMeasureUnit unit) {
    return GetStr(kStrUnitSuffixCm + 20 * static_cast<int>(unit));
}

std::string TMeasurementsManager::PercentSuffix() { return GetStr(kStrPercentSuffix); }

std::string TMeasurementsManager::FormatHundredths(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        // The tens digit is written even when zero, a zero units digit is not: 5 gives "0.05", 50
        // gives "0.5".
        if (fraction % 10) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string TMeasurementsManager::FormatMeasure(std::int64_t twips, TMeasureUnit unit) {
    return FormatHundredths(TwipsToHundredths(twips, unit)) + Suffix(unit);
}

TMeasurementsManager& MeasurementsManager() {
    static TMeasurementsManager manager;
    return manager;
}
