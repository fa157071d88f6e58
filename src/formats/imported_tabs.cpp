/*
 * Replays the changes in order on an empty table, a later one at the same position replacing or
 * clearing the earlier stop, then sorts and registers the result.
 */
#include "formats/imported_tabs.h"

#include "model/tab_manager.h"
#include "model/tab_table.h"

std::int32_t RegisterTabChanges(TTabManager& tabs, std::span<const TTabChange> changes) {
    if (changes.empty()) return -1;
    TTabTable table;
    for (const TTabChange& change : changes) {
        if (change.Position < kMinTabPosition) continue;
        table.DeletePosition(change.Position);
        if (!change.Clear && table.Count() < kMaxTabStops)
            table.Add(TTabStop::Make(change.Position, change.Kind, change.Leader));
    }
    table.Sort();
    return tabs.FindOrAdd(table);
}
