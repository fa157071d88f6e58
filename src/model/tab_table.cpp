/*
 * Packs a tab stop into one integer and keeps a bounded list of such stops. Add appends without
 * ordering, so callers that need ascending positions call Sort before NextStop.
 */
#include "model/tab_table.h"

#include <algorithm>

#include "foundation/errors.h"

TTabStop TTabStop::Make(std::int64_t position, std::uint8_t kind, std::uint8_t leader) {
    const auto p = static_cast<std::uint32_t>(std::clamp<std::int64_t>(position, kMinTabPosition, kMaxTabPosition));
    // The position fills the low bits, the kind bits 24 to 27 and the leader bits 28 to 31: 720
    // with kind 1 and leader 2 gives 0x210002D0.
    return TTabStop{p | (std::uint32_t{kind} & 0xFu) << 24 | (std::uint32_t{leader} & 0xFu) << 28};
}

TTabStop TTabTable::GetTabStops(std::int32_t i) const {
    CheckIndex(i, Count(), "Tab stop", "TTabTable", "GetTabStops");
    return Stops_[static_cast<std::size_t>(i)];
}

void TTabTable::SetTabStops(std::int32_t i, TTabStop stop) {
    CheckIndex(i, Count(), "Tab stop", "TTabTable", "SetTabStops");
    Stops_[static_cast<std::size_t>(i)] = stop;
}

void TTabTable::DeleteTabStop(std::int32_t i) {
    CheckIndex(i, Count(), "Tab stop", "TTabTable", "DeleteTabStop");
    Stops_.erase(Stops_.begin() + i);
}

std::int32_t TTabTable::IndexOfPosition(std::int32_t position) const {
    // Searched from the end, so of several stops at one position the last is found, and
    // DeletePosition removes just that one.
    for (std::int32_t i = Count() - 1; i >= 0; --i)
        if (Stops_[static_cast<std::size_t>(i)].Position() == position) return i;
    return -1;
}

bool TTabTable::Add(TTabStop stop) {
    if (Count() >= kMaxTabStops) return false;
    Stops_.push_back(stop);
    return true;
}

void TTabTable::DeletePosition(std::int32_t position) {
    const std::int32_t i = IndexOfPosition(position);
    if (i >= 0) Stops_.erase(Stops_.begin() + i);
}

void TTabTable::Sort() {
    std::stable_sort(Stops_.begin(), Stops_.end(),
                     [](TTabStop a, TTabStop b) { return a.Position() < b.Position(); });
}

TTabStop TTabTable::NextStop(std::int32_t position, bool inclusive) const {
    // The first match in list order is the nearest one when the list is sorted. With stops 720 and
    // 1440, position 720 gives 1440, or 720 when inclusive.
    for (const TTabStop stop : Stops_) {
        if (stop.Kind() == tkBar) continue;
        if (stop.Position() > position || (inclusive && stop.Position() == position)) return stop;
    }
    return kNoTabStop;
}
