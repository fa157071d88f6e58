#pragma once
// Lengths in the fields: twips shown as hundredths of the measurement unit, and points.
#include <cstdint>
#include <string>

#include "model/measurements.h"
#include "platform/qt/dlg_form_manager.h"
#include "platform/qt/validation_edit.h"

inline std::int32_t TwipsToField(std::int64_t twips) {
    return static_cast<std::int32_t>(MeasurementsManager().TwipsToHundredths(twips));
}
inline std::int32_t FieldToTwips(std::int64_t hundredths) {
    return static_cast<std::int32_t>(MeasurementsManager().HundredthsToTwips(hundredths));
}
inline std::string UnitTail() { return TMeasurementsManager::Suffix(MeasurementsManager().Unit()); }

// A field read back only when it shows another length than `twips`, so that a
// length the field cannot show exactly is not rounded by merely confirming.
inline void ReadTwips(const TDlgFormManager& form, const TValidationEdit& edit, std::int32_t& twips) {
    if (form.CanRead(edit) && edit.Value() != TwipsToField(twips)) twips = FieldToTwips(edit.Value());
}
