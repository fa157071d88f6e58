#pragma once
// Puts a new style list in place of the document's and restyles the
// paragraphs whose styles were deleted or changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/sub_operation.h"

class TStyleList;

struct TFormatStyleListInfo {
    std::unique_ptr<TStyleList> NewList;     // owned until swapped in; then the old list
    std::vector<std::int32_t> Deleted;       // initial indexes of the deleted styles
    std::vector<std::int32_t> Changed;       // initial indexes of the edited, re-based or replaced styles
    std::int32_t ApplyStyle = -1;            // style for the selected paragraphs afterwards, -1 none
};

class TFormatStyleListOperation : public TSubOperation {
public:
    TFormatStyleListOperation(TEditContext& context, TFormatStyleListInfo info);
    ~TFormatStyleListOperation() override;
    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override;
    void Redo(TChangeSummary& summary) override;

    // The new index of every old style, and whether it counts as replaced.
    struct TStyleMapping {
        std::vector<std::int32_t> NewIndex;
        std::vector<bool> Replaced;
    };
    static TStyleMapping MapStyles(const TStyleList& oldList, const TStyleList& newList,
                                   const std::vector<std::int32_t>& deleted, const std::vector<std::int32_t>& changed);

private:
    void SwapLists();
    void Restyle(TChangeSummary& summary);
    void AddNested(std::unique_ptr<TSubOperation> step, TChangeSummary& summary);

    TFormatStyleListInfo Info_;
    std::vector<std::unique_ptr<TSubOperation>> Nested_;
    bool Executed_ = false;
};
