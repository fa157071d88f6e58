#pragma once
// The hint the ruler shows for the part under the mouse, in the measurement unit.
#include <string>

#include "view/ruler_drag.h"

// Empty when the part has no hint (or the core already has a stop there).
std::string RulerHintText(const TRulerModel& ruler, const TRulerHitResult& hit, int x, int unit);
