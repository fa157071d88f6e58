#pragma once
// What one change did to a document, so that layout, caret, selection and
// screen are brought up to date once per execute, undo or redo.
#include <cstdint>
#include <limits>

// "No index" throughout the undo history.
inline constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();

struct TChangeSummary {
    bool WholeDocument = false;   // layout changed globally: repaginate and repaint everything
    std::int32_t FirstPar = kNone;   // first paragraph whose layout changed
    std::int32_t FirstPage = kNone;  // page of FirstPar's first line when recorded
    std::int32_t SelStartPar = kNone;  // kNone: keep the selection
    std::int32_t SelStartOffset = kNone;
    std::int32_t SelEndPar = 0;
    std::int32_t SelEndOffset = 0;
    std::int32_t CaretPar = 0;
    std::int32_t CaretOffset = 0;
    std::int32_t CaretLineHint = 0;

    bool operator==(const TChangeSummary&) const = default;
};

// Folds `next` into `acc`: the earliest changed paragraph wins, the last
// caret and selection win.
void MergeSummary(TChangeSummary& acc, const TChangeSummary& next);
