#pragma once
// Sorts a range of paragraphs by their text in the system locale. The first
// Redo sorts and records every exchange; later calls replay the exchanges,
// backwards to undo and forwards to redo.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editing/sub_operation.h"

class TSortParsOperation : public TSubOperation {
public:
    TSortParsOperation(TEditContext& context, std::int32_t first, std::int32_t last, bool descending)
        : TSubOperation(context), First_(first), Last_(last), Descending_(descending) {}
    std::int64_t GetSize() const override;
    void Undo(TChangeSummary& summary) override { Redo(summary); }
    void Redo(TChangeSummary& summary) override;

    // Lowest paragraph moved by the sort, kNone when it moved nothing.
    std::int32_t FirstSwapped() const { return FirstSwapped_; }

private:
    void SortOnce();
    std::int32_t First_, Last_;
    bool Descending_;
    std::vector<std::pair<std::int32_t, std::int32_t>> Swaps_;
    bool Executed_ = false;
    std::int32_t FirstSwapped_ = kNone;
};

class TOperation;
// Sorts paragraphs first..last into `operation`. A sort that moves nothing
// leaves no step, so the command records nothing and the document stays
// unmodified; returns whether a step was recorded.
bool SortParagraphs(TOperation* operation, TEditContext& context, std::int32_t first, std::int32_t last,
                    bool descending, TChangeSummary& summary);

// Compares two paragraph texts (Windows-1252 plain text) as the system locale
// sorts strings; texts the locale holds equal are ordered by their bytes.
int ComparePlainTexts(const std::string& a, const std::string& b);
