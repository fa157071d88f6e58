#pragma once
// Steps that swap one document-wide setting with the value they hold.
#include <cstdint>

#include "editing/sub_operation.h"
#include "model/page_params.h"

class TChangePageParamsOperation : public TSubOperation {
public:
    // The parameters are clamped to what a page may be before they are stored.
    TChangePageParamsOperation(TEditContext& context, const TPageParams& params);
    std::int64_t GetSize() const override { return sizeof(*this); }
    void Undo(TChangeSummary& summary) override { Toggle(summary); }
    void Redo(TChangeSummary& summary) override { Toggle(summary); }

private:
    void Toggle(TChangeSummary& summary);
    TPageParams Params_;
};

class TChangeDefLangOperation : public TSubOperation {
public:
    TChangeDefLangOperation(TEditContext& context, std::int32_t coding) : TSubOperation(context), Coding_(coding) {}
    std::int64_t GetSize() const override { return sizeof(*this); }
    void Undo(TChangeSummary& summary) override { Toggle(summary); }
    void Redo(TChangeSummary& summary) override { Toggle(summary); }

private:
    void Toggle(TChangeSummary& summary);
    std::int32_t Coding_;
};
