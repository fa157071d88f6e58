#pragma once
// A document's shared tab tables and the effective stops that line layout
// uses for one paragraph at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/char_format.h"
#include "model/tab_table.h"

class TDocument;
class TParagraph;

inline constexpr std::int32_t kDefaultTabInterval = 720;

class TTabManager {
public:
    explicit TTabManager(TDocument* doc) : Doc_(doc) {}

    TDocument* Doc() const { return Doc_; }
    std::int32_t TabTableCount() const { return static_cast<std::int32_t>(TabTables_.size()); }
    // Registered tables are shared by paragraphs and styles, so they are read-only.
    const TTabTable& GetTabTables(std::int32_t i) const;
    // -1 for an empty table; the index of an equal table (same stops in the same
    // order) when there is one; otherwise the index of an appended copy.
    std::int32_t FindOrAdd(const TTabTable& table);

    std::int32_t DefaultTabInterval() const { return DefaultTabInterval_; }
    // 0 or less means the usual 720 twips.
    void SetDefaultTabInterval(std::int32_t twips);

    // The stops for paragraph `p` of Doc: its table's stops up to its right
    // limit, then default stops.
    const TTabTable& PrepareEffective(const TParagraph& p);
    // The same for a tab table attribute and a right limit in twips from the left margin.
    const TTabTable& PrepareEffective(std::int32_t tabTable, std::int64_t limit);
    const TTabTable& EffectiveStops() const { return EffectiveStops_; }

private:
    void BuildEffective(std::int32_t tabTable, std::int64_t limit);

    // The effective stops depend on the limit as much as on the table: two
    // paragraphs with one table and different right indents need different stops.
    struct TEffectiveKey {
        std::int32_t TabTable = kUndefinedAttribute;
        std::int64_t Limit = 0;
        std::int32_t Interval = 0;
        bool operator==(const TEffectiveKey&) const = default;
    };

    TDocument* Doc_;
    std::vector<std::unique_ptr<TTabTable>> TabTables_;
    std::int32_t DefaultTabInterval_ = kDefaultTabInterval;
    TTabTable EffectiveStops_;
    bool HasEffective_ = false;
    TEffectiveKey EffectiveFor_;
};
