#pragma once
// Edit codes 14 and 15: what the paste source reads goes in at the caret, as
// typed text, as a fragment stream, or line by line as a rectangular block.
struct TEditContext;
struct TChangeSummary;
struct TEditArgs;
class TOperation;

void PasteFromSource(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args);
