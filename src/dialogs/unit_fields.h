#pragma once
// Lengths in the fields: twips shown as hundredths of the measurement unit, and points.
#include <cstdint>
#include <string>

#include "model/measurements.h"

inline std::int32_t TwipsToField(std::int64_t twips) {
    return static_cast<std::int32_t>(MeasurementsManager().TwipsToHundredths(twips));
}
inline std::int32_t FieldToTwips(std::int64_t hundredths) {
    return static_cast<std::int32_t>(MeasurementsManager().HundredthsToTwips(hundredths));
}
inline std::string UnitTail() { return TMeasurementsManager::Suffix(MeasurementsManager().Unit()); }
