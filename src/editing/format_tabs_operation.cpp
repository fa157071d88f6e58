/*
 * Sets the default tab interval and the paragraphs' tab table in one toggle: each run exchanges
 * the held interval with the document's, and the nested step does likewise for the tables.
 */
#include "editing/format_tabs_operation.h"

#include "model/document.h"
#include "model/tab_manager.h"

std::int64_t TFormatTabsOperation::GetSize() const {
    return static_cast<std::int64_t>(sizeof(*this)) + (Nested_ ? Nested_->GetSize() : 0);
}

void TFormatTabsOperation::Redo(TChangeSummary& summary) {
    summary = TChangeSummary{};
    TDocument& doc = Context_.Doc;
    TTabManager& tabs = doc.TabTables();
    if (TabInterval_ != kNone && TabInterval_ != tabs.DefaultTabInterval()) {
        const std::int32_t previous = tabs.DefaultTabInterval();
        tabs.SetDefaultTabInterval(TabInterval_);
        TabInterval_ = previous;
        // The default interval belongs to the document, so the whole text is reported.
        Context_.Applier.ParagraphsChanged(0, doc.ParagraphCount() - 1, summary);
    }
    // Built once only; from then on the nested step holds the former tables, which rebuilding it
    // would lose.
    if (!Executed_ && TabTable_ != kNone) {
        TParFormatingState change = TParFormatingState::Undefined();
        change[paTabTable] = TabTable_;
        Nested_ = std::make_unique<TFormatParagraphsOperation>(Context_, First_, Last_, change);
    }
    Executed_ = true;
    if (Nested_) {
        TChangeSummary nested;
        Nested_->Redo(nested);
        MergeSummary(summary, nested);
    }
}
