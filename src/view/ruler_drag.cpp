/*
 * Turns presses, moves and releases on the ruler into changes of margins, indents and tab stops.
 * SetValues supplies the values and the geometry built from them; ButtonDown either adds a stop at
 * once or records a drag, MouseMove updates that record, and ButtonUp clears it and returns the
 * change. The shown values are not altered by a drag: a caller applies the returned change and
 * passes the new values to SetValues. Meanwhile GuideX derives the guide line from the drag
 * record.
 */
#include "view/ruler_drag.h"

#include <algorithm>

#include "view/ruler_scale.h"

namespace {

// Each margin stops at this share of the page width, so two margins at the limit still leave a
// fifth of the page for text.
constexpr int kMaxMarginPercent = 40;

}  // namespace

// Steps through the kinds and wraps: 4 leads to 0, and so does a number outside the range.
int NextTabKind(int kind) { return kind + 1 >= kRulerTabKinds || kind < 0 ? 0 : kind + 1; }

bool TRulerDrag::Moved() const {
    // Removal counts by itself, since a stop pulled off the ruler may still have its starting
    // position in Current.
    return Start != Current || First != StartFirst || Left != StartLeft || Right != StartRight || Remove;
}

void TRulerModel::SetValues(const TRulerValues& values, const TRulerFrame& frame) {
    Values_ = values;
    Geometry_ = TRulerGeometry(values, frame);
}

std::optional<std::int32_t> TRulerModel::NewStopAt(int x, int unit) const {
    // The same snapping and limit as for a press on the core in ButtonDown, so the position
    // offered is the one a click would use.
    const std::int32_t position = std::min(SnapToScale(Geometry_.CoreTwipsAt(x), unit), Values_.TextWidth());
    if (position <= 0 || Values_.Tabs.ContainsPosition(position)) return std::nullopt;
    return position;
}

TRulerChange TRulerModel::ButtonDown(TPoint p, int tabKind, int unit) {
    // A new press discards whatever drag was still recorded.
    Drag_ = {};
    const TRulerHitResult hit = HitTest(p);
    TRulerChange change;
    switch (hit.Kind) {
    case rhCore: {
        // A full table is reported before the position is looked at, so the answer is the same
        // wherever on the core the press falls.
        if (Values_.Tabs.Count() >= kMaxTabStops) {
            change.Kind = TRulerChange::TooManyStops;
            return change;
        }
        const std::int32_t position = std::min(SnapToScale(Geometry_.CoreTwipsAt(p.X), unit), Values_.TextWidth());
        if (position <= 0) return change;
        // When the stop cannot be added, the change stays None and the caller has nothing to
        // apply.
        if (auto table = WithStopAdded(Values_.Tabs, position, tabKind)) {
            change.Kind = TRulerChange::Tabs;
            change.Table = std::move(*table);
        }
        return change;
    }
    case rhLeftMarginEdge:
    case rhRightMarginEdge:
        Drag_.Kind = hit.Kind;
        Drag_.Start = Drag_.Current = hit.Kind == rhLeftMarginEdge ? Values_.LeftMargin : Values_.RightMargin;
        return change;
    case rhFirstLineIndent:
    case rhLeftIndent:
    case rhAdvancedLeftIndent:
    case rhRightIndent:
        Drag_.Kind = hit.Kind;
        // All three indents are recorded whichever marker is held, because moving the left one can
        // change the first line too.
        Drag_.StartFirst = Drag_.First = Values_.FirstIndent();
        Drag_.StartLeft = Drag_.Left = Values_.LeftIndent();
        Drag_.StartRight = Drag_.Right = Values_.RightIndent();
        return change;
    case rhTabStop:
        Drag_.Kind = rhTabStop;
        Drag_.TabIndex = hit.TabIndex;
        Drag_.Start = Drag_.Current = Values_.Tabs.GetTabStops(hit.TabIndex).Position();
        return change;
    default:
        return change;
    }
}

std::int32_t TRulerModel::MarginAt(int x, int unit) const {
    // Each margin is measured from its own edge of the page.
    const std::int32_t distance =
        Drag_.Kind == rhLeftMarginEdge ? Geometry_.PageTwipsAt(x) : Geometry_.RightTwipsAt(x);
    const std::int32_t snapped = SnapToScale(distance, unit, Drag_.Start);
    // On a page 12240 wide the limit is 4896. The product is taken in 64 bits before the division.
    return std::clamp(snapped, 0, static_cast<std::int32_t>(std::int64_t{Values_.PageWidth} * kMaxMarginPercent / 100));
}

void TRulerModel::MoveIndent(std::int32_t position, int unit) {
    const std::int32_t width = std::max(0, Values_.TextWidth());
    switch (Drag_.Kind) {
    case rhFirstLineIndent: {
        // The marker's position is the left indent plus the first-line indent, and it may go left
        // of the text as far as the page edge. With a left indent of 720, dropping it at 360
        // stores a first-line indent of -360.
        const std::int32_t line =
            std::clamp(SnapToScale(position, unit, Drag_.Left + Drag_.First), -Values_.LeftMargin, width);
        Drag_.First = line - Drag_.Left;
        break;
    }
    case rhLeftIndent:
    case rhAdvancedLeftIndent: {
        // With the plain marker, moving the left indent from 0 to 720 turns a first-line indent of
        // 360 into -360, so the first line still begins at 360.
        const std::int32_t left = std::clamp(SnapToScale(position, unit, Drag_.StartLeft), 0, width);
        Drag_.Left = left;
        // The plain marker leaves the first line where it was; the box moves both lines.
        if (Drag_.Kind == rhLeftIndent) Drag_.First = Drag_.StartFirst - (left - Drag_.StartLeft);
        break;
    }
    case rhRightIndent:
        // The right indent counts back from the right edge of the text: at a width of 9000, a
        // marker at 8280 means 720.
        Drag_.Right = width - std::clamp(SnapToScale(position, unit, width - Drag_.StartRight), 0, width);
        break;
    default:
        break;
    }
}

void TRulerModel::MoveTab(TPoint p, int unit) {
    // Recomputed on each move, so bringing the stop back into the tab area cancels its removal.
    Drag_.Remove = !Geometry_.TabArea.Contains(p);
    if (Drag_.Remove) return;
    const std::int32_t position = SnapToScale(Geometry_.CoreTwipsAt(p.X), unit, Drag_.Start);
    // A position at or before the text's left edge is ignored, and the stop keeps its last valid
    // place.
    if (position <= 0) return;
    // Unlike a new stop, a dragged one may pass the text's right edge, up to the edge of the page.
    const std::int32_t limited = std::min(position, Values_.PageWidth - Values_.LeftMargin);
    // Another stop's place is refused, so no two stops end up at one position; the dragged stop
    // itself is left out of the comparison.
    for (std::int32_t i = 0; i < Values_.Tabs.Count(); ++i)
        if (i != Drag_.TabIndex && Values_.Tabs.GetTabStops(i).Position() == limited) return;
    Drag_.Current = limited;
}

bool TRulerModel::MouseMove(TPoint p, int unit) {
    if (!Dragging()) return false;
    const TRulerDrag before = Drag_;
    switch (Drag_.Kind) {
    case rhLeftMarginEdge:
    case rhRightMarginEdge:
        Drag_.Current = MarginAt(p.X, unit);
        break;
    case rhTabStop:
        MoveTab(p, unit);
        break;
    default:
        MoveIndent(Geometry_.CoreTwipsAt(p.X), unit);
        break;
    }
    return before.Current != Drag_.Current || before.First != Drag_.First || before.Left != Drag_.Left ||
           before.Right != Drag_.Right || before.Remove != Drag_.Remove;
}

TRulerChange TRulerModel::ButtonUp() {
    const TRulerDrag drag = Drag_;
    // Cleared before anything is decided, so the drag is over even when no change results.
    Drag_ = {};
    TRulerChange change;
    if (drag.Kind == rhNothing || !drag.Moved()) return change;
    switch (drag.Kind) {
    case rhLeftMarginEdge:
    case rhRightMarginEdge:
        change.Kind = TRulerChange::Margins;
        change.LeftMargin = drag.Kind == rhLeftMarginEdge ? drag.Current : Values_.LeftMargin;
        change.RightMargin = drag.Kind == rhRightMarginEdge ? drag.Current : Values_.RightMargin;
        break;
    case rhTabStop:
        change.Kind = TRulerChange::Tabs;
        change.Table = WithStopMoved(Values_.Tabs, drag.TabIndex, drag.Current, drag.Remove);
        break;
    case rhRightIndent:
        change.Kind = TRulerChange::Indents;
        // Only the right indent is set, leaving the other paragraph values undefined in the
        // change.
        change.ParChanges[paRightIndent] = drag.Right;
        break;
    default:
        change.Kind = TRulerChange::Indents;
        // Both are sent together, since dragging the plain left marker changes the first-line
        // indent as well.
        change.ParChanges[paFirstIndent] = drag.First;
        change.ParChanges[paLeftIndent] = drag.Left;
        break;
    }
    return change;
}

std::optional<int> TRulerModel::GuideX() const {
    switch (Drag_.Kind) {
    case rhLeftMarginEdge: return Geometry_.PageX(Drag_.Current);
    // The right margin is measured from the page's right edge, so it is turned into a distance
    // from the left before conversion.
    case rhRightMarginEdge: return Geometry_.PageX(Values_.PageWidth - Drag_.Current);
    case rhFirstLineIndent: return Geometry_.CoreX(Drag_.Left + Drag_.First);
    case rhLeftIndent:
    case rhAdvancedLeftIndent: return Geometry_.CoreX(Drag_.Left);
    case rhRightIndent: return Geometry_.CoreX(Values_.TextWidth() - Drag_.Right);
    case rhTabStop:
        if (Drag_.Remove) return std::nullopt;
        return Geometry_.CoreX(Drag_.Current);
    default: return std::nullopt;
    }
}

std::optional<TTabTable> WithStopAdded(const TTabTable& table, std::int32_t position, int kind) {
    // The given table is left as it is; the stop goes into a copy, and a failed Add discards that
    // copy.
    if (table.ContainsPosition(position)) return std::nullopt;
    TTabTable copy;
    copy.Assign(table);
    if (!copy.Add(TTabStop::Make(position, static_cast<std::uint8_t>(kind), tlNone))) return std::nullopt;
    copy.Sort();
    return copy;
}

TTabTable WithStopMoved(const TTabTable& table, std::int32_t index, std::int32_t position, bool remove) {
    TTabTable copy;
    copy.Assign(table);
    // An index outside the table gives back an unchanged copy.
    if (index < 0 || index >= copy.Count()) return copy;
    // Taken before the deletion, because the stop's kind and leader are needed to add it again at
    // the new position.
    const TTabStop stop = copy.GetTabStops(index);
    copy.DeleteTabStop(index);
    if (!remove) copy.Add(TTabStop::Make(position, stop.Kind(), stop.Leader()));
    copy.Sort();
    return copy;
}
