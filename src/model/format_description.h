#pragma once
// The text that describes a set of formats in the style dialogs, e.g.
// "font: Arial; font size: 12 pt; bold; left alignment".
#include <cstdint>
#include <string>

#include "model/char_format.h"

// What the description needs from the font and measurement registries.
class TFormatDescriptionContext {
public:
    virtual ~TFormatDescriptionContext() = default;
    // The font's name; for a member of a family, the family's name.
    virtual std::string FontName(std::int32_t registeredFont) const = 0;
    // A length in hundredths of the user's measurement unit, and that unit's suffix (" cm", ...).
    virtual std::int64_t TwipsToUnitHundredths(std::int32_t twips) const = 0;
    virtual std::string UnitSuffix() const = 0;
};

// Every defined attribute except language, style, tab table and bullet, joined with "; ".
std::string DescribeFormats(const TCharFormatingState& charFormat, const TParFormatingState& parFormat,
                            const TFormatDescriptionContext& context);

// Hundredths as a shortest decimal: 125 -> "1.25", 120 -> "1.2", 100 -> "1".
std::string HundredthsText(std::int64_t hundredths);
