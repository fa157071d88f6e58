// When a command may run: the rules of its id's range.
#include "shell/command_manager.h"

namespace {

// Both ends belong to the range.
bool In(std::int32_t id, std::int32_t first, std::int32_t last) { return id >= first && id <= last; }

// File commands that need no open document; FileRuleAllows asks for one for the rest of its range.
bool AlwaysFileCommand(std::int32_t id) {
    switch (id) {
        case 100: case 105: case 120: case 125: case 340: case 343: case 351: case 352: case 360:
        case 640: case 641: case 643: case 650: case 660:
            return true;
        default:
            return In(id, 345, 348) || In(id, 1000, 1099);
    }
}

bool ToolbarCommand(std::int32_t id) {
    switch (id) {
        case 6220: case 6240: case 6250: case 6260: case 6261: case 6263: case 6270: case 6280:
            return true;
        default:
            return In(id, 6040, 6042);
    }
}

// Counts the toolbars set to visible, 0 to 3; HideAll is not considered here, so callers test it
// themselves.
int ShownToolbarCount(const TToolbarFacts& toolbars) {
    int count = 0;
    for (bool visible : toolbars.Visible) count += visible ? 1 : 0;
    return count;
}

}  // namespace

// Keeps the last answer and asks the clipboard again only while ClipboardDirty_ is set. During our
// own write the old answer is returned and the flag stays set, so a later call asks again.
bool TCommandManager::PasteAvailable() {
    if (ClipboardDirty_) {
        bool writing = false;
        const bool pasteable = Context_.ClipboardPasteable(writing);
        if (writing) {
            // Our own write is not finished: ask again once it is.
            Context_.RequestUpdate();
        } else {
            PasteAvailable_ = pasteable;
            ClipboardDirty_ = false;
        }
    }
    return PasteAvailable_;
}

bool TCommandManager::FileRuleAllows(std::int32_t id, const TDocument* doc) const {
    if (AlwaysFileCommand(id)) return true;
    if (id == 750) return doc && Context_.InPreview(*doc);
    return doc != nullptr;
}

// Testing doc first guards the dereference that follows. Not const, since the paste commands may
// refresh the cached clipboard answer.
bool TCommandManager::EditRuleAllows(std::int32_t id, const TDocument* doc) {
    switch (id) {
        case 3340: case 3420: return doc && Context_.HasSelection(*doc);
        case 3360: case 3380: case 3400: return doc && PasteAvailable();
        case 3440: case 3445: return doc && Context_.HasSelection(*doc) && !Context_.IsClippyBank(*doc);
        case 3460: return Context_.ClippyBankExists() && !Context_.ClippyBankEmpty();
        case 3480:
            // As 3460, but also refused while the bank itself is the current document; having no
            // document is no obstacle.
            return Context_.ClippyBankExists() && !Context_.ClippyBankEmpty() && !(doc && Context_.IsClippyBank(*doc));
        // Needs both stored formats, paragraph and font: it is enabled only when the two commands
        // that depend on them are.
        case 3511: return IsEnabled(9040) && IsEnabled(12040);
        case 3840: case 3880: return doc && Context_.CanUndo(*doc);
        case 3860: case 3900: return doc && Context_.CanRedo(*doc);
        default: return doc != nullptr;
    }
}

bool TCommandManager::ViewRuleAllows(std::int32_t id, const TDocument* doc) const {
    const TViewFacts view = Context_.View();
    if (ToolbarCommand(id)) return !view.HideAll;
    switch (id) {
        case 6060: case 6080: case 6081: case 6100: case 6140: return doc && !view.HideAll;
        case 6400: case 7000: return true;
        case 6265: return !view.HideAll && ShownToolbarCount(Context_.Toolbars()) >= 1;
        // Refused once all three toolbars show, as 6265 is when none does.
        case 6266: return !view.HideAll && ShownToolbarCount(Context_.Toolbars()) <= 2;
        default: break;
    }
    if (In(id, 6086, 6091)) {
        if (!doc || view.HideAll) return false;
        const TVerticalScrollFacts bar = Context_.VerticalScroll(*doc);
        // The furthest position is Maximum - PageSize: with 100 and 20, an odd id is allowed at 79
        // and refused at 80.
        if (!bar.Shown) return false;
        // Even ids move towards the top, odd ones towards the bottom.
        return id % 2 == 0 ? bar.Position > 0 : bar.Position < bar.Maximum - bar.PageSize;
    }
    return doc != nullptr;
}

bool TCommandManager::FormatRuleAllows(std::int32_t id, const TDocument* doc) {
    if (id == 9040) return doc && Context_.HasStoredParFormat();
    if (id == 12040) return doc && Context_.HasStoredFontFormat();
    return doc != nullptr;
}

bool TCommandManager::WindowRuleAllows(std::int32_t id, const TDocument* doc) const {
    if (id == 90060) return doc && Context_.AnyWindowNotMinimised();
    if (id == 90080) return doc && Context_.AnyWindowMinimisedByMinimizeAll();
    // Each id stands for a place in the count of open documents: with 3 open, 90105 to 90107 are
    // allowed and 90108 is not.
    if (In(id, 90105, 90113)) return id - 90105 < Context_.OpenDocumentCount();
    if (id == 90120 || id == 90140) return true;
    // The offset from 90160 is a WindowState value, so the command for the state the window
    // already has is refused: 90162 when it is maximised.
    if (In(id, 90160, 90162)) return doc && Context_.WindowState(*doc) != id - 90160;
    return doc != nullptr;
}

bool TCommandManager::ArgumentRuleAllows(std::int32_t id, const TDocument* doc) {
    if (In(id, 200000, 202999) || In(id, 218000, 223999)) return true;
    // Shares the rule of 3360, so both paste commands follow the same cached clipboard answer.
    if (id == 203500) return EditRuleAllows(3360, doc);
    return doc != nullptr;
}

// Picks the rule by the id's range, with the current document fetched once for all of them. The
// ranges do not overlap, so their order is free; an id in a gap, such as 95000, is refused. A new
// range of commands stays disabled until it gets a line here.
bool TCommandManager::RulesAllow(std::int32_t id) {
    const TDocument* doc = CurrentDocument();
    if (In(id, 100, 2999)) return FileRuleAllows(id, doc);
    if (In(id, 3000, 5999)) return EditRuleAllows(id, doc);
    if (In(id, 6000, 8999)) return ViewRuleAllows(id, doc);
    if (In(id, 9000, 17999)) return FormatRuleAllows(id, doc);
    if (In(id, 90000, 92999)) return WindowRuleAllows(id, doc);
    if (In(id, 100000, 102999)) return true;
    if (In(id, 200000, 223999)) return ArgumentRuleAllows(id, doc);
    return false;
}
