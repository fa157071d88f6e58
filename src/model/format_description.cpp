/*
 * Builds a readable list of the attributes that a character format and a paragraph format define.
 * A describer walks the character attributes first and the paragraph attributes second, collecting
 * one text part for each that applies, and then joins the parts with a separator. Undefined
 * attributes add nothing, so two wholly undefined formats give an empty string. Wording comes from
 * the string table, while font names and the user's measurement unit come from the context.
 */
#include "model/format_description.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/string_table.h"
#include "model/units.h"

namespace {

// Description texts: consecutive entries 20 apart.
constexpr int kFirstDescription = 5070;
// Text(2) is 5110 and its "no" form is Text(3), 5130. The numbers skipped in the list below are
// such second forms or further values of one attribute, so the spacing must match the string
// table.
constexpr int Text(int n) { return kFirstDescription + 20 * n; }
constexpr int sFont = Text(0), sFontSize = Text(1), sBold = Text(2), sItalic = Text(4), sStrike = Text(6),
              sUnderline = Text(8), sColor = Text(10), sNoScripts = Text(11), sExpansion = Text(14),
              sNoExpansion = Text(15), sOffsetUp = Text(16), sOffsetDown = Text(17), sNoOffset = Text(18),
              sKerning = Text(19), sNoKerning = Text(20), sFirstOutdent = Text(21), sFirstIndent = Text(22),
              sLeftIndent = Text(23), sSingleSpacing = Text(24), sOneAndHalfSpacing = Text(25),
              sDoubleSpacing = Text(26), sMultipleSpacing = Text(27), sExactSpacing = Text(28),
              sAtLeastSpacing = Text(29), sRightIndent = Text(30), sAlignment = Text(31),
              sKeepWithNext = Text(35), sKeepIntact = Text(37), sPageBreakBefore = Text(39),
              sWidowControl = Text(41), sSpaceBefore = Text(43), sSpaceAfter = Text(44),
              sSeparator = Text(45);
constexpr int sColorNames = 3060;
constexpr int sPoints = 3440;
// Bounds the offset added to sColorNames: colors 0 to 16 have a name, and any other value is left
// out of the description.
constexpr int kColorCount = 17;

// A 0/1 attribute: the "yes" text, and the "no" text right after it.
std::string Switch(int yesText, std::int32_t value) { return GetStr(value != 0 ? yesText : yesText + 20); }

// A point is 20 twips, so one twip is 5 hundredths of a point: 30 twips give 150, shown as "1.5".
// Widening first keeps the product from overflowing.
std::string PointsText(std::int32_t twips) { return HundredthsText(std::int64_t{twips} * 5); }

class TDescriber {
public:
    // Only a reference is kept, so the context must outlive the describer.
    explicit TDescriber(const TFormatDescriptionContext& context) : Context_(context) {}

    void Char(const TCharFormatingState& f) {
        if (f.IsDefined(caFont)) Add(FmtStr(sFont, Context_.FontName(f[caFont])));
        // Sizes count half points: 24 is shown as 12.
        if (f.IsDefined(caSize)) Add(FmtStr(sFontSize, f[caSize] / 2, GetStr(sPoints)));
        if (f.IsDefined(caBold)) Add(Switch(sBold, f[caBold]));
        if (f.IsDefined(caItalic)) Add(Switch(sItalic, f[caItalic]));
        if (f.IsDefined(caStrike)) Add(Switch(sStrike, f[caStrike]));
        if (f.IsDefined(caUnderline)) Add(Switch(sUnderline, f[caUnderline]));
        if (f.IsDefined(caColor) && f[caColor] >= 0 && f[caColor] < kColorCount)
            Add(FmtStr(sColor, GetStr(sColorNames + f[caColor])));
        // The value picks one of three consecutive texts, 20 ids apart: 0 gives 5290 and 2 gives
        // 5330. The range check keeps other values from reaching unrelated texts.
        if (f.IsDefined(caScript) && f[caScript] >= 0 && f[caScript] <= 2)
            Add(GetStr(sNoScripts + 20 * f[caScript]));
        // Zero has its own wording; any other value is shown in points with its sign, so -30 twips
        // read "-1.5".
        if (f.IsDefined(caExpansion))
            Add(f[caExpansion] == 0 ? GetStr(sNoExpansion)
                                    : FmtStr(sExpansion, PointsText(f[caExpansion]), GetStr(sPoints)));
        if (f.IsDefined(caVerticalOffset)) VerticalOffset(f[caVerticalOffset]);
        if (f.IsDefined(caKerning))
            Add(f[caKerning] == 0 ? GetStr(sNoKerning) : FmtStr(sKerning, f[caKerning] / 2, GetStr(sPoints)));
    }

    void Par(const TParFormatingState& f) {
        const std::int32_t first = f[paFirstIndent];
        if (f.IsDefined(paFirstIndent)) {
            // The outdent text carries the direction, so the amount is shown positive. It is
            // negated in 64 bits because the lowest 32-bit value has no positive counterpart.
            if (first < 0) Add(Measure(sFirstOutdent, -std::int64_t{first}));
            else Add(Measure(sFirstIndent, first));
        }
        if (f.IsDefined(paLeftIndent)) {
            // The left edge the user sees is where an outdented first line starts.
            const bool outdent = f.IsDefined(paFirstIndent) && first < 0;
            // A left indent of 720 with a first line of -360 is shown as 360 twips in the user's
            // unit. A positive first indent leaves it at 720. The sum is 64-bit, as two extreme
            // values could overflow 32.
            Add(Measure(sLeftIndent, std::int64_t{f[paLeftIndent]} + (outdent ? first : 0)));
        }
        // The number means a multiple or a distance depending on the second attribute, so neither
        // is described without the other.
        if (f.IsDefined(paLineSpacing) && f.IsDefined(paSpacingMultiple))
            LineSpacing(f[paLineSpacing], f[paSpacingMultiple] == 1);
        if (f.IsDefined(paRightIndent)) Add(Measure(sRightIndent, f[paRightIndent]));
        if (f.IsDefined(paAlignment) && f[paAlignment] >= 0 && f[paAlignment] <= 3)
            Add(GetStr(sAlignment + 20 * f[paAlignment]));
        if (f.IsDefined(paKeepWithNext)) Add(Switch(sKeepWithNext, f[paKeepWithNext]));
        if (f.IsDefined(paKeepIntact)) Add(Switch(sKeepIntact, f[paKeepIntact]));
        if (f.IsDefined(paPageBreakBefore)) Add(Switch(sPageBreakBefore, f[paPageBreakBefore]));
        if (f.IsDefined(paWidowControl)) Add(Switch(sWidowControl, f[paWidowControl]));
        if (f.IsDefined(paSpaceBefore)) Add(FmtStr(sSpaceBefore, PointsText(f[paSpaceBefore]), GetStr(sPoints)));
        if (f.IsDefined(paSpaceAfter)) Add(FmtStr(sSpaceAfter, PointsText(f[paSpaceAfter]), GetStr(sPoints)));
    }

    // Parts appear in the order they were added, with the separator between them and none at
    // either end.
    std::string Joined() const {
        std::string text;
        const std::string separator = GetStr(sSeparator);
        for (const auto& part : Parts_) {
            if (!text.empty()) text += separator;
            text += part;
        }
        return text;
    }

private:
    void Add(std::string part) { Parts_.push_back(std::move(part)); }

    std::string Measure(int id, std::int64_t twips) const {
        // Callers pass 64-bit values that may lie outside the range the context accepts, so they
        // are limited before narrowing.
        const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(twips, -2147483647, 2147483647));
        return FmtStr(id, HundredthsText(Context_.TwipsToUnitHundredths(clamped)), Context_.UnitSuffix());
    }

    // Takes whole points, not twips. The sign selects the raised or lowered text and the number is
    // shown without it.
    void VerticalOffset(std::int32_t points) {
        if (points == 0) Add(GetStr(sNoOffset));
        else if (points > 0) Add(FmtStr(sOffsetUp, points, GetStr(sPoints)));
        else Add(FmtStr(sOffsetDown, -std::int64_t{points}, GetStr(sPoints)));
    }

    void LineSpacing(std::int32_t value, bool multiple) {
        if (multiple) {
            // Multiples are counted in 240ths of a line: 240, 360 and 480 have names of their own.
            // Others become a factor, so 300 gives 30000 / 240 = 125, shown as "1.25".
            if (value == 240) Add(GetStr(sSingleSpacing));
            else if (value == 360) Add(GetStr(sOneAndHalfSpacing));
            else if (value == 480) Add(GetStr(sDoubleSpacing));
            else Add(FmtStr(sMultipleSpacing, HundredthsText(RoundHalfEvenDiv(std::int64_t{value} * 100, 240))));
        } else if (value < 1) {
            // Zero and negative values mean an exact height, stored negated: -240 gives 1200
            // hundredths, shown as "12". Positive values are a minimum height instead.
            Add(FmtStr(sExactSpacing, HundredthsText(-std::int64_t{value} * 5), GetStr(sPoints)));
        } else {
            Add(FmtStr(sAtLeastSpacing, PointsText(value), GetStr(sPoints)));
        }
    }

    const TFormatDescriptionContext& Context_;
    std::vector<std::string> Parts_;
};

}  // namespace

std::string HundredthsText(std::int64_t hundredths) {
    const bool negative = hundredths < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value. The sign is written
    // separately because the whole part can be zero: -5 becomes "-0.05".
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(hundredths)
                                             : static_cast<std::uint64_t>(hundredths);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100);
    const std::uint64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += '.';
        // The tens digit is written even when it is 0, so 105 gives "1.05" and not "1.5"; a zero
        // in the last place is dropped.
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string DescribeFormats(const TCharFormatingState& charFormat, const TParFormatingState& parFormat,
                            const TFormatDescriptionContext& context) {
    TDescriber describer(context);
    describer.Char(charFormat);
    describer.Par(parFormat);
    return describer.Joined();
}
