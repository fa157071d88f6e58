/*
 * Each operation holds the value that is not in force and exchanges it with the document's, so one
 * routine serves both undo and redo.
 */
#include "editing/document_setting_operations.h"

#include <utility>

#include "model/document.h"

void TChangePageParamsOperation::Toggle(TChangeSummary& summary) {
    summary = TChangeSummary{};
    TDocument& doc = Context_.Doc;
    const TPageParams previous = doc.PageParams();
    // The old parameters are copied before this call, which overwrites the document's own.
    doc.SetPageParams(Params_, true);
    Params_ = previous;
    Context_.Applier.PageParamsChanged();
    summary.WholeDocument = true;
}

void TChangeDefLangOperation::Toggle(TChangeSummary& summary) {
    summary = TChangeSummary{};
    std::swap(Context_.Doc.Defaults.DefaultLanguageCoding, Coding_);
}

TChangePageParamsOperation::TChangePageParamsOperation(TEditContext& context, const TPageParams& params)
    : TSubOperation(context), Params_(params) {
    ValidatePageParams(Params_);
}
