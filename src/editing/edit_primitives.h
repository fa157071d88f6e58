#pragma once
// The primitives every edit routine is built from. Each takes the operation
// under construction (absent: the steps are freed once performed) and folds
// what it changed into `summary`.
#include <cstdint>
#include <string_view>

#include "foundation/flexible_string.h"
#include "model/char_format.h"

struct TEditContext;
struct TChangeSummary;
class TOperation;

struct TEditPosition {
    std::int32_t Par = 0;
    std::int32_t Offset = 0;
    bool operator==(const TEditPosition&) const = default;
};

enum TEditFlag : int {
    efRestoresAfter = 1,     // the stream itself restores the following attributes at its end
    efSelectInserted = 2,
    efNotOwningObjects = 4,
    efKeepEndFormat = 8,     // a removal across paragraphs keeps the end paragraph's format
    efSmartSpacing = 16,     // the spacing rule at the ends of the change
    efWholeParagraphs = 32,  // a removal may take whole paragraphs up to the last one
    efWithinParagraph = 64,  // a removal ending at its paragraph's text end leaves the paragraph mark
};

void InsertStream(TEditContext& context, TOperation* operation, TChangeSummary& summary, TFlexibleString stream,
                  TEditPosition at, int flags, std::int32_t parBreaks);

// Plain text as a fragment stream in the document's prepared attribute sets,
// starting from `before` (the attributes in force at the insertion point).
// CR LF is one paragraph break, any other CR or LF one of its own.
struct TPlainTextStream {
    TFlexibleString Stream;
    std::int32_t ParBreaks = 0;
    std::int32_t Characters = 0;
};
TPlainTextStream PlainTextToStream(std::string_view text, const TCharFormatingState& before,
                                   const TCharFormatingState& inserted, const TCharFormatingState& after);

void InsertPlainText(TEditContext& context, TOperation* operation, TChangeSummary& summary, std::string_view text,
                     TEditPosition at, int flags);
void DeleteRange(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to, int flags);
void ReplaceRange(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                  TEditPosition to, TFlexibleString stream, int flags, std::int32_t parBreaks);
void ReplaceRange(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
                  TEditPosition to, std::string_view text, int flags);

// Moves from..to (its end normalised as a removal's) to `target`, which must
// not lie inside it; nothing happens when the range is empty or the target
// is its end. The caret ends at the end of the moved text, which is
// selected with efSelectInserted.
void MoveText(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition from,
              TEditPosition to, TEditPosition target, int flags);
