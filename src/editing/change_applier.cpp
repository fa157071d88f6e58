/*
 * Keeps the list of lines to repaint free of duplicates and records in a summary where a changed
 * paragraph makes layout start.
 */
#include "editing/change_applier.h"

#include <algorithm>

#include "foundation/errors.h"
#include "model/document.h"

const TParLineRepaintInfo& TLineRepaintList::GetLineRepaintInfos(std::int32_t i) const {
    CheckIndex(i, Count(), "Line to repaint info", "TOperationManager", "GetLineRepaintInfos");
    return Infos_[static_cast<std::size_t>(i)];
}

void TLineRepaintList::Add(std::int32_t par, std::int32_t line) {
    const TParLineRepaintInfo info{par, line};
    if (std::find(Infos_.begin(), Infos_.end(), info) == Infos_.end()) Infos_.push_back(info);
}

// Drops the entries of `par` itself and of every later paragraph.
void TLineRepaintList::RemoveFrom(std::int32_t par) {
    std::erase_if(Infos_, [par](const TParLineRepaintInfo& info) { return info.ParIndex >= par; });
}

void MarkParagraphChanged(TEditContext& context, TChangeSummary& summary, std::int32_t par) {
    TDocument& doc = context.Doc;
    // An index past the end counts as the last paragraph. With keep-with-next set on 4 and 5 but
    // not on 3, a change in 6 is recorded at 4.
    par = std::clamp(par, 0, doc.ParagraphCount() - 1);
    while (par > 0 && doc.GetParagraphs(par - 1).ParFormat[paKeepWithNext] > 0) --par;
    const std::int32_t page = context.Applier.FirstLinePage(par);
    summary.FirstPar = page == kNone ? kNone : par;
    summary.FirstPage = page;
}
