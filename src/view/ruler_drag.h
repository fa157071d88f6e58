#pragma once
// What a press, a move and a release on the ruler do to the values it shows:
// the margin, indent and tab drags and the click that adds a tab stop. The
// results are what the window then applies through the edit dispatcher.
#include <cstdint>
#include <optional>

#include "view/ruler_geometry.h"

// The kind of new stops, one for every ruler: left, centred, right, decimal, bar.
inline constexpr int kRulerTabKinds = 5;
int NextTabKind(int kind);

struct TRulerDrag {
    TRulerHit Kind = rhNothing;  // rhNothing: no drag
    std::int32_t TabIndex = -1;
    // Margins: the margin; indents: first-line, left and right; tabs: the stop's position.
    std::int32_t Start = 0, Current = 0;
    std::int32_t StartFirst = 0, StartLeft = 0, StartRight = 0;
    std::int32_t First = 0, Left = 0, Right = 0;
    bool Remove = false;  // a tab stop dragged off the ruler
    bool Moved() const;
};

// What ends a gesture: nothing, new page margins, new indents or a new tab table.
struct TRulerChange {
    enum TKind : std::uint8_t { None, Margins, Indents, Tabs, TooManyStops } Kind = None;
    std::int32_t LeftMargin = 0, RightMargin = 0;
    TParFormatingState ParChanges = TParFormatingState::Undefined();
    TTabTable Table;
};

class TRulerModel {
public:
    TRulerModel() = default;
    void SetValues(const TRulerValues& values, const TRulerFrame& frame);
    const TRulerValues& Values() const { return Values_; }
    const TRulerGeometry& Geometry() const { return Geometry_; }
    const TRulerDrag& Drag() const { return Drag_; }
    bool Dragging() const { return Drag_.Kind != rhNothing; }

    TRulerHitResult HitTest(TPoint p) const { return Geometry_.HitTest(p, Values_.Tabs); }
    // The snapped core position a click at x would add a stop at, if it would add one.
    std::optional<std::int32_t> NewStopAt(int x, int unit) const;

    // A press on the core adds a stop at once (the change comes back); a press on a
    // margin edge, a marker or a stop starts a drag.
    TRulerChange ButtonDown(TPoint p, int tabKind, int unit);
    // True when the dragged value changed.
    bool MouseMove(TPoint p, int unit);
    // Ends the drag; the change to apply, if any.
    TRulerChange ButtonUp();
    void Cancel() { Drag_ = {}; }

    // Where the guide line of the drag stands, none while a stop is to be removed.
    std::optional<int> GuideX() const;

private:
    std::int32_t MarginAt(int x, int unit) const;
    void MoveIndent(std::int32_t position, int unit);
    void MoveTab(TPoint p, int unit);

    TRulerValues Values_;
    TRulerGeometry Geometry_;
    TRulerDrag Drag_;
};

// The table with a stop of `kind` at `position` added and sorted; none when
// one is already there.
std::optional<TTabTable> WithStopAdded(const TTabTable& table, std::int32_t position, int kind);
// The table with stop `index` moved to `position` (or removed), sorted.
TTabTable WithStopMoved(const TTabTable& table, std::int32_t index, std::int32_t position, bool remove);
