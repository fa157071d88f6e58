#pragma once
// Changes the document's tab setting and gives paragraphs a tab table: one toggle.
#include <cstdint>
#include <memory>

#include "editing/format_paragraphs_operation.h"
#include "editing/sub_operation.h"

class TFormatTabsOperation : public TSubOperation {
public:
    // `tabInterval` is the document's default tab interval to set (kNone:
    // unchanged); `tabTable` the tab-table index for paragraphs first..last
    // (kNone: no paragraph changes).
    TFormatTabsOperation(TEditContext& context, std::int32_t tabInterval, std::int32_t tabTable, std::int32_t first,
                         std::int32_t last)
        : TSubOperation(context), TabInterval_(tabInterval), TabTable_(tabTable), First_(first), Last_(last) {}
    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override { Redo(summary); }
    void Redo(TChangeSummary& summary) override;

private:
    std::int32_t TabInterval_;
    std::int32_t TabTable_;
    std::int32_t First_, Last_;
    std::unique_ptr<TFormatParagraphsOperation> Nested_;
    bool Executed_ = false;
};
