// Check states: on, off, or mixed where the selection holds different values.
#include "shell/command_manager.h"

namespace {

bool In(std::int32_t id, std::int32_t first, std::int32_t last) { return id >= first && id <= last; }

int OnOff(bool on) { return on ? kStateOn : kStateOff; }

// A flag attribute of the caret's format: set, clear or mixed.
int FlagState(std::int32_t value) {
    // Tested first, because the value that marks differing settings in the selection must not be
    // read as a set flag.
    if (!IsDefinedAttribute(value)) return kStateMixed;
    return OnOff(value != 0);
}

int ValueState(std::int32_t value, std::int32_t wanted) {
    if (!IsDefinedAttribute(value)) return kStateMixed;
    return OnOff(value == wanted);
}

int LineSpacingState(const TCaretFormatFacts& format, std::int32_t wanted) {
    if (!IsDefinedAttribute(format.LineSpacing)) return kStateMixed;
    // The number alone is not enough: a spacing of 360 that is not a multiple leaves 9200 off.
    return OnOff(format.LineSpacingIsMultiple && format.LineSpacing == wanted);
}

int ViewState(std::int32_t id, const TViewFacts& view) {
    switch (id) {
        case 6020: return OnOff(view.MarginBorders);
        case 6060: return OnOff(view.Ruler);
        // ScrollBars is a bit mask, one bit for each bar: 3 checks both 6080 and 6081, 2 only the
        // latter.
        case 6080: return OnOff(view.ScrollBars & 1);
        case 6081: return OnOff(view.ScrollBars & 2);
        case 6100: return OnOff(view.DocBtnBar);
        case 6130: return OnOff(view.FlatDocBtnBar);
        case 6140: return OnOff(view.StatusBar);
        case 7000: return OnOff(view.HideAll);
        // The ids 6121..6124 stand for alignments 1..4, so 6123 is on when the alignment is 3. Any
        // other id that gets here is off.
        default: return OnOff(In(id, 6121, 6124) && view.DocBtnBarAlign == id - 6120);
    }
}

int ToolbarState(std::int32_t id, const TToolbarFacts& toolbars) {
    switch (id) {
        case 6240: return OnOff(toolbars.FlatButtons);
        case 6250: return OnOff(toolbars.LargeButtons);
        case 6270: return OnOff(toolbars.DropDownMenus);
        case 6280: return OnOff(toolbars.ComboBoxHints);
        case 6260: case 6261: return OnOff(toolbars.CommandSet == id - 6260);
        // The range test guards the index: 6040..6042 become 0..2, and other ids never reach the
        // array.
        default: return OnOff(In(id, 6040, 6042) && toolbars.Visible[id - 6040]);
    }
}

}  // namespace

// The ids 6170..6174 give view kinds 1..5 with no zoom of their own, so 6172 gives kind 3; 6175 is
// plain zoom at 100, kind 0. Ids outside 6170..6175 have no meaning here.
TZoomEntry ZoomEntryForCommand(std::int32_t id) {
    if (id == 6175) return {100, 0};
    return {0, static_cast<std::uint8_t>(id - 6170 + 1)};
}

int TCommandManager::DocumentState(std::int32_t id, const TDocument& doc) const {
    if (id == 290) return OnOff(Context_.InPreview(doc));
    if (In(id, 6170, 6175)) {
        const TZoomEntry entry = ZoomEntryForCommand(id);
        const bool kind = Context_.ViewKind(doc) == entry.ViewKind;
        // The zoom is compared only for kind 0; for the other kinds a matching kind is enough,
        // whatever zoom results from it.
        return OnOff(kind && (entry.ViewKind != 0 || Context_.Zoom(doc) == entry.Zoom));
    }
    // Fetched only after the ids that do not depend on the caret have been answered.
    const TCaretFormatFacts format = Context_.CaretFormat(doc);
    switch (id) {
        case 9180: return LineSpacingState(format, 240);
        case 9200: return LineSpacingState(format, 360);
        case 9220: return LineSpacingState(format, 480);
        case 9320: return FlagState(format.Bullet);
        case 12120: return FlagState(format.Bold);
        case 12140: return FlagState(format.Italic);
        case 12160: return FlagState(format.Underline);
        case 12170: return FlagState(format.Strikeout);
        case 12180: return ValueState(format.Script, 1);
        case 12200: return ValueState(format.Script, 2);
        default: return In(id, 9080, 9083) ? ValueState(format.Alignment, id - 9080) : kStateOff;
    }
}

// States that need no document are settled first, so they are right with no window open; the rest
// are off without one. The order of the tests is part of the result, since the id ranges overlap.
int TCommandManager::GetState(std::int32_t id) const {
    const TDocument* doc = CurrentDocument();
    if (In(id, 700, 703)) return OnOff(Context_.MouseMode() == id - 700);
    // With no document open, the setting for new documents is shown instead.
    if (id == 6000) return OnOff(doc ? Context_.ShowsSpecialSymbols(*doc) : Context_.View().NewDocSpecSymbols);
    // The toolbar ids 6040..6042 lie inside this range and must be left for ToolbarState.
    // 6086..6091 are left out as well and end up off.
    if (In(id, 6020, 6140) && !In(id, 6040, 6042) && !In(id, 6086, 6091)) return ViewState(id, Context_.View());
    if (id == 7000) return ViewState(id, Context_.View());
    if (In(id, 6040, 6042) || In(id, 6240, 6280)) return ToolbarState(id, Context_.Toolbars());
    if (id == 6400) return OnOff(Context_.ClippyBankExists() && Context_.ClippyBankVisible());
    if (!doc) return kStateOff;
    return DocumentState(id, *doc);
}
