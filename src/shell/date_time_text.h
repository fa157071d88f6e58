#pragma once
// The current date and time as the Date, Time and Date & Time commands type them.
#include <cstdint>
#include <string>

#include "foundation/date_time_format.h"

// The machine's local time now.
TDateTimeValue LocalDateTime();

// `LocalDateTime` in the insertion format `formatIndex` (0..27, clamped).
std::string DateTimeText(std::int32_t formatIndex);
