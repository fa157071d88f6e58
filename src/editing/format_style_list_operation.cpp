/*
 * Exchanges the document's style list with the one held and moves paragraphs to the matching
 * indexes of the new list. The first Redo swaps the lists, then works out the paragraph changes
 * and runs each as a nested step; later runs only replay those steps. Undo reverses the steps and
 * then swaps the lists back. Style indexes mean something only together with their list, so the
 * order of swapping and restyling matters.
 */
#include "editing/format_style_list_operation.h"

#include <algorithm>

#include "editing/format_paragraphs_operation.h"
#include "model/document.h"
#include "model/style_list.h"

namespace {
bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

TFormatStyleListOperation::TFormatStyleListOperation(TEditContext& context, TFormatStyleListInfo info)
    : TSubOperation(context), Info_(std::move(info)) {}

// Defined here, where TStyleList is a complete type; the header only declares it, and the owning
// pointer needs the full type to delete it.
TFormatStyleListOperation::~TFormatStyleListOperation() = default;

std::int64_t TFormatStyleListOperation::GetSize() const {
    std::int64_t size = static_cast<std::int64_t>(sizeof(*this)) +
                        4 * static_cast<std::int64_t>(Info_.Deleted.size() + Info_.Changed.size());
    // Counts whichever list the step holds at the moment: the new one before Redo, the old one
    // after it.
    if (Info_.NewList) size += static_cast<std::int64_t>(Info_.NewList->MemorySize());
    for (const auto& step : Nested_) size += step->GetSize();
    return size;
}

// Works in two passes. Surviving styles are numbered first, because a deleted style may take its
// index from a base that stands later in the list.
TFormatStyleListOperation::TStyleMapping TFormatStyleListOperation::MapStyles(const TStyleList& oldList,
                                                                              const TStyleList& newList,
                                                                              const std::vector<std::int32_t>& deleted,
                                                                              const std::vector<std::int32_t>& changed) {
    const std::int32_t count = oldList.Count();
    TStyleMapping map;
    map.NewIndex.assign(static_cast<std::size_t>(count), 0);
    map.Replaced.assign(static_cast<std::size_t>(count), false);
    std::int32_t deletedBefore = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (Contains(deleted, i)) {
            ++deletedBefore;
            map.Replaced[at] = true;
            continue;
        }
        // Survivors close up over the deleted ones, which relies on the new list keeping their
        // order. With styles 1 and 3 of five deleted, 0, 2 and 4 become 0, 1 and 2.
        map.NewIndex[at] = i - deletedBefore;
        map.Replaced[at] = Contains(changed, i);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (!Contains(deleted, i)) continue;
        const auto at = static_cast<std::size_t>(i);
        const std::int32_t same = newList.IndexOfName(oldList.GetStyles(i).Name);
        // A deleted style whose name is in the new list again maps to that namesake, ahead of any
        // base.
        if (same >= 0) {
            map.NewIndex[at] = same;
            continue;
        }
        // The nearest base that survived; a cycle of bases ends the search.
        std::int32_t base = oldList.GetStyles(i).BaseStyle;
        for (std::int32_t steps = 0; base >= 0 && base < count && Contains(deleted, base) && steps < count; ++steps)
            base = oldList.GetStyles(base).BaseStyle;
        // Falls back to style 0 when the search finds no surviving base. If 1 and 3 are deleted, 1
        // is based on 3 and 3 on 4, then 1 gets the new index of 4, which is 2.
        map.NewIndex[at] = base >= 0 && base < count && !Contains(deleted, base) ? map.NewIndex[static_cast<std::size_t>(base)] : 0;
    }
    return map;
}

void TFormatStyleListOperation::SwapLists() {
    // The pointer changes roles here: it gives the held list to the document and takes back the
    // one that was in use.
    Info_.NewList = Context_.Doc.SwapStyles(std::move(Info_.NewList));
    Context_.Applier.StyleListChanged();
}

void TFormatStyleListOperation::AddNested(std::unique_ptr<TSubOperation> step, TChangeSummary& summary) {
    // A step resets the summary it is given, so each one gets its own, which is then merged into
    // the total.
    TChangeSummary one;
    step->Redo(one);
    MergeSummary(summary, one);
    Nested_.push_back(std::move(step));
}

void TFormatStyleListOperation::Restyle(TChangeSummary& summary) {
    TDocument& doc = Context_.Doc;
    if (!Info_.Deleted.empty() || !Info_.Changed.empty()) {
        // The lists are already swapped, so the held list is the old one and the document's is the
        // new one.
        const TStyleMapping map = MapStyles(*Info_.NewList, doc.Styles(), Info_.Deleted, Info_.Changed);
        const auto mapped = [&](std::int32_t par) {
            const std::int32_t style = doc.GetParagraphs(par).ParFormat[paStyle];
            const bool known = style >= 0 && style < static_cast<std::int32_t>(map.NewIndex.size());
            // A paragraph with a style index outside the old list goes to style 0 and counts as
            // replaced.
            return std::pair{known ? map.NewIndex[static_cast<std::size_t>(style)] : 0,
                             !known || map.Replaced[static_cast<std::size_t>(style)]};
        };
        for (std::int32_t first = 0; first < doc.ParagraphCount();) {
            const auto run = mapped(first);
            std::int32_t last = first;
            // A replaced style calls for a step even if its index stays the same, since the step
            // is what reports the paragraphs as changed.
            bool moves = run.second || doc.GetParagraphs(first).ParFormat[paStyle] != run.first;
            while (last + 1 < doc.ParagraphCount() && mapped(last + 1) == run) {
                ++last;
                moves = moves || doc.GetParagraphs(last).ParFormat[paStyle] != run.first;
            }
            if (moves) {
                TParFormatingState change = TParFormatingState::Undefined();
                change[paStyle] = run.first;
                AddNested(std::make_unique<TFormatParagraphsOperation>(Context_, first, last, change), summary);
            }
            // Jumps past the whole run, because its paragraphs now carry new indexes and must not
            // be mapped a second time.
            first = last + 1;
        }
    }
    // Runs after the mapping, so it has the last word on the selected paragraphs; the index refers
    // to the new list. The selection is read only on the first run, and a later redo reuses the
    // recorded paragraphs.
    if (Info_.ApplyStyle >= 0) {
        const TSelectionState selection = Context_.Applier.Selection();
        TParFormatingState change = TParFormatingState::Undefined();
        change[paStyle] = Info_.ApplyStyle;
        // The selection may run backwards, while the step needs its first paragraph no greater
        // than its last.
        AddNested(std::make_unique<TFormatParagraphsOperation>(Context_, std::min(selection.StartPar, selection.EndPar),
                                                               std::max(selection.StartPar, selection.EndPar), change),
                  summary);
    }
}

void TFormatStyleListOperation::Redo(TChangeSummary& summary) {
    summary = TChangeSummary{};
    SwapLists();
    if (!Executed_) {
        Restyle(summary);
        Executed_ = true;
        return;
    }
    for (auto& step : Nested_) {
        TChangeSummary one;
        step->Redo(one);
        MergeSummary(summary, one);
    }
}

void TFormatStyleListOperation::Undo(TChangeSummary& summary) {
    summary = TChangeSummary{};
    // Newest first, since steps can overlap. If a paragraph went from 4 to 2 by mapping and then
    // to 7 by ApplyStyle, undoing in forward order would end at 2 instead of 4.
    for (auto step = Nested_.rbegin(); step != Nested_.rend(); ++step) {
        TChangeSummary one;
        (*step)->Undo(one);
        MergeSummary(summary, one);
    }
    SwapLists();
}
