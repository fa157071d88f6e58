/*
 * Builds paragraph commands out of smaller edits that run at once and are added to the operation.
 * Duplicating inserts a ready-made stream, joining deletes paragraph marks, splitting inserts them
 * at line starts, and sorting is one step of its own. Join and split work backwards through the
 * range, so positions still to be handled stay valid. Both, like sort, finish by writing the new
 * selection and caret into the summary.
 */
#include "editing/paragraph_edits.h"

#include <memory>
#include <vector>

#include "editing/change_applier.h"
#include "editing/change_summary.h"
#include "editing/fragment_stream.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "editing/sort_pars_operation.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/par_line.h"
#include "model/document.h"

namespace {

constexpr int kJoinName = 420;
constexpr int kSortName = 430;

// The paragraph mark is counted as the last character, which is why JoinParagraphs deletes from
// length - 1 to length.
std::int32_t Length(const TDocument& doc, std::int32_t par) { return doc.GetParagraphs(par).PlainLength(); }

void Select(TChangeSummary& summary, TEditPosition from, TEditPosition to, TEditPosition caret) {
    summary.SelStartPar = from.Par;
    summary.SelStartOffset = from.Offset;
    summary.SelEndPar = to.Par;
    summary.SelEndOffset = to.Offset;
    summary.CaretPar = caret.Par;
    summary.CaretOffset = caret.Offset;
}

// True tells the caller to return before it performs any step.
bool RefuseSingleParagraph(std::int32_t first, std::int32_t last, int nameId) {
    if (first != last) return false;
    ShowError(FmtStr(2680, OperationName(nameId)));
    return true;
}

// The end of a range at the very end of the document leaves the last mark out;
// a range ending at its paragraph's length is followed by the next paragraph.
TEditPosition DuplicateTarget(const TDocument& doc, TEditPosition to) {
    // With a length of 10, a range ending at {2, 10} includes the mark, so the copy goes to {3,
    // 0}.
    if (to.Par + 1 < doc.ParagraphCount() && to.Offset >= Length(doc, to.Par)) return {to.Par + 1, 0};
    return to;
}

}  // namespace

void DuplicateText(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition,
                   TEditPosition to, const TFlexibleString& copy, int flags) {
    if (copy.Length() == 0) return;
    InsertStream(context, &operation, summary, copy, DuplicateTarget(context.Doc, to), flags | efSelectInserted,
                 FragmentParBreaks(copy));
}

void JoinParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                    std::int32_t last, int flags) {
    if (RefuseSingleParagraph(first, last, kJoinName)) return;
    const TDocument& doc = context.Doc;
    // For 2..4 the mark of 3 goes first, then that of 2: 4 folds into 3 and the result into 2,
    // with no paragraph renumbered before its turn.
    for (std::int32_t par = last - 1; par >= first; --par) {
        const std::int32_t length = Length(doc, par);
        DeleteRange(context, &operation, summary, {par, length - 1}, {par, length}, flags & efSmartSpacing);
    }
    const TEditPosition end{first, Length(doc, first)};
    Select(summary, {first, 0}, end, end);
}

void SplitParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                     std::int32_t last, int flags) {
    TDocument& doc = context.Doc;
    std::int32_t added = 0;
    for (std::int32_t par = last; par >= first; --par) {
        // Inserting may lay the paragraph out again, so its line starts are read first.
        const TParagraph& paragraph = doc.GetParagraphs(par);
        std::vector<std::int32_t> starts;
        for (std::int32_t line = 1; line < paragraph.LineCount(); ++line) starts.push_back(paragraph.GetLines(line).CharStart);
        // Last start first: a break inserted at 62 leaves a start at 30 where it was.
        for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
            InsertPlainText(context, &operation, summary, "\r", {par, *start}, flags & efSmartSpacing);
            ++added;
        }
    }
    if (added == 0) return;
    // Each "\r" adds one paragraph, so 2..3 with three breaks ends at 6. The - 1 below leaves that
    // paragraph's mark unselected.
    const std::int32_t lastPar = last + added;
    const TEditPosition end{lastPar, Length(doc, lastPar) - 1};
    Select(summary, {first, 0}, end, end);
}

void SortParagraphs(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                    std::int32_t last, bool descending) {
    if (RefuseSingleParagraph(first, last, kSortName)) return;
    PerformStep(&operation, std::make_unique<TSortParsOperation>(context, first, last, descending), summary);
    const std::int32_t caretPar = context.Applier.Caret().ParIndex;
    // The length is read after the sort, since another paragraph may now be last.
    Select(summary, {first, 0}, {last, Length(context.Doc, last)}, {caretPar, 0});
}
