/*
 * Stores equal tab tables once and turns a table into the stops in force for a paragraph.
 * PrepareEffective works out the right limit, BuildEffective fills EffectiveStops_, and the result
 * is reused while table, limit and interval stay the same. The returned reference is to that
 * shared member, so a later call may change what it shows.
 */
#include "model/tab_manager.h"

#include "foundation/errors.h"
#include "model/document.h"
#include "model/paragraph.h"

const TTabTable& TTabManager::GetTabTables(std::int32_t i) const {
    CheckIndex(i, TabTableCount(), "Tab table", "TTabManager", "GetTabTables");
    return *TabTables_[static_cast<std::size_t>(i)];
}

std::int32_t TTabManager::FindOrAdd(const TTabTable& table) {
    if (table.Count() == 0) return -1;
    for (std::int32_t i = 0; i < TabTableCount(); ++i)
        if (*TabTables_[static_cast<std::size_t>(i)] == table) return i;
    // Tables are appended and not removed, so an index handed out keeps its meaning.
    TabTables_.push_back(std::make_unique<TTabTable>(table));
    return TabTableCount() - 1;
}

void TTabManager::SetDefaultTabInterval(std::int32_t twips) {
    // The interval must stay positive, as BuildEffective divides by it.
    DefaultTabInterval_ = twips > 0 ? twips : kDefaultTabInterval;
}

const TTabTable& TTabManager::PrepareEffective(const TParagraph& p) {
    if (Doc_ == nullptr) throw EGeneralError("Tab manager has no document - TTabManager.PrepareEffective");
    const TPageParams& page = Doc_->PageParams();
    const std::int32_t rightIndent = p.ParFormat.IsDefined(paRightIndent) ? p.ParFormat[paRightIndent] : 0;
    return PrepareEffective(p.ParFormat[paTabTable],
                            std::int64_t{page.PageWidth} - page.LeftMargin - rightIndent);
}

const TTabTable& TTabManager::PrepareEffective(std::int32_t tabTable, std::int64_t limit) {
    const TEffectiveKey key{tabTable, limit, DefaultTabInterval_};
    if (!HasEffective_ || !(EffectiveFor_ == key)) {
        BuildEffective(tabTable, limit);
        EffectiveFor_ = key;
        HasEffective_ = true;
    }
    return EffectiveStops_;
}

void TTabManager::BuildEffective(std::int32_t tabTable, std::int64_t limit) {
    EffectiveStops_.Clear();
    std::int64_t c = 0;
    if (IsDefinedAttribute(tabTable) && tabTable != -1) {
        const TTabTable& table = GetTabTables(tabTable);
        for (std::int32_t i = 0; i < table.Count(); ++i) {
            const TTabStop stop = table.GetTabStops(i);
            // Moved on for bar stops too, so the default stops start beyond them although they are
            // left out.
            c = stop.Position();
            // The first stop is kept even beyond the limit.
            if (c >= limit && EffectiveStops_.Count() > 0) break;
            if (stop.Kind() != tkBar) EffectiveStops_.Add(stop);
        }
    }
    const std::int64_t interval = DefaultTabInterval_;
    // A full table takes no more stops, so the loop ends there too, whatever the limit.
    while (EffectiveStops_.Count() < kMaxTabStops) {
        // The next multiple strictly beyond c: with interval 720, 1000 gives 720 * (1720 / 720) =
        // 1440, and 1440 gives 2160.
        const std::int64_t next = interval * ((c + interval) / interval);
        // An empty result takes one stop even past the limit. With limit 2000, 1440 is added and
        // 2160 ends the loop.
        if (EffectiveStops_.Count() > 0 && next > limit) break;
        c = next;
        EffectiveStops_.Add(TTabStop::Make(c));
    }
}
