/*
 * Turns the result of a ruler hit test into the text of a hint. Margins, indents and tab stops
 * show a value in the given unit, while the selector and the margin edges show a fixed string. An
 * empty result tells the caller to show nothing.
 */
#include "view/ruler_hints.h"

#include "foundation/string_table.h"
#include "view/ruler_scale.h"

namespace {

enum : int {
    kStrSelector = 47860,
    kStrLeftMargin = 47861,
    kStrLeftMarginEdge = 47862,
    kStrRightMarginEdge = 47863,
    kStrRightMargin = 47864,
    kStrFirstIndent = 47865,
    kStrFirstOutdent = 47866,
    kStrFirstDiffers = 47867,
    kStrLeftIndent = 47868,
    kStrLeftDiffers = 47869,
    kStrRightIndent = 47870,
    kStrRightDiffers = 47871,
    kStrTabPosition = 47872,
    kStrNewTab = 47873,
};

std::string Valued(int id, std::int32_t twips, int unit) {
    return FmtStr(id, RulerValueText(twips, unit), std::string(RulerUnitSuffix(unit)));
}

std::string WithDifference(std::string text, bool differs, int suffixId) {
    // The suffix tells the user that the paragraphs disagree, because Shown then falls back to the
    // first paragraph's value.
    if (differs) text += " " + GetStr(suffixId);
    return text;
}

}  // namespace

std::string RulerHintText(const TRulerModel& ruler, const TRulerHitResult& hit, int x, int unit) {
    const TRulerValues& v = ruler.Values();
    switch (hit.Kind) {
    case rhSelector: return GetStr(kStrSelector);
    case rhLeftMargin: return Valued(kStrLeftMargin, v.LeftMargin, unit);
    case rhLeftMarginEdge: return GetStr(kStrLeftMarginEdge);
    case rhRightMarginEdge: return GetStr(kStrRightMarginEdge);
    case rhRightMargin: return Valued(kStrRightMargin, v.RightMargin, unit);
    case rhFirstLineIndent: {
        const std::int32_t first = v.FirstIndent();
        // A negative indent is worded as an outdent and shown without its sign: -360 twips in
        // inches gives 0.25.
        return WithDifference(Valued(first < 0 ? kStrFirstOutdent : kStrFirstIndent, first < 0 ? -first : first, unit),
                              v.Differs(paFirstIndent), kStrFirstDiffers);
    }
    case rhLeftIndent:
    case rhAdvancedLeftIndent:
        return WithDifference(Valued(kStrLeftIndent, v.LeftIndent(), unit), v.Differs(paLeftIndent), kStrLeftDiffers);
    case rhRightIndent:
        return WithDifference(Valued(kStrRightIndent, v.RightIndent(), unit), v.Differs(paRightIndent),
                              kStrRightDiffers);
    // The index must come from a hit test against these same stops.
    case rhTabStop: return Valued(kStrTabPosition, v.Tabs.GetTabStops(hit.TabIndex).Position(), unit);
    case rhCore:
        if (const auto stop = ruler.NewStopAt(x, unit)) return Valued(kStrNewTab, *stop, unit);
        return {};
    default: return {};
    }
}
