#pragma once
// Changing the selection: its ends, the repainting of what changed and the
// formats it has in common.
#include <cstdint>

#include "model/doc_selection.h"

class TDocument;

enum TSetSelectionOption : int {
    ssoNoToolbarRefresh = 1,
    ssoNoOldRepaint = 2,  // the old selection is not repainted
};

void SetSelection(TDocument& doc, TDocPosition start, TDocPosition end, int options);
void SetSelection(TDocument& doc, std::int32_t startPar, std::int32_t startChar, int options, std::int32_t endChar,
                  std::int32_t endPar);
void SelectAll(TDocument& doc);
// An empty selection at the document start, when the selection is not empty.
void CollapseSelection(TDocument& doc);
// Invalidates the visible lines of the range.
void RepaintRange(TDocument& doc, const TDocSelection& range);
