#include "shell/layout_conversion.h"

#include "codings/layout_manager.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "model/document.h"

TLayoutPair DefaultLayoutPair(const TLayoutManager& layouts, std::int32_t source) {
    return {source, layouts.PreviousOf(source)};
}

bool ConvertSelectionLayouts(TOperationManager& history, TLayoutManager& layouts, TLayoutPair pair) {
    const TDocument& doc = history.Context().Doc;
    TEditArgs args;
    args.From = {doc.Selection.Start.ParIndex, doc.Selection.Start.CharIndex};
    args.To = {doc.Selection.End.ParIndex, doc.Selection.End.CharIndex};
    args.Flags = ckKeyboardLayout;
    args.SelectResult = true;
    const TLayout& from = layouts.GetLayouts(pair.Source);
    const TLayout& to = layouts.GetLayouts(pair.Destination);
    args.Conversion.CharMap = [&from, &to](char32_t c) { return ConvertLayoutChar(c, from, to); };
    args.Conversion.TargetCharSet = to.CharSet;
    args.Conversion.TargetLanguage = to.Language;
    if (!ExecuteEdit(history, ecConvertText, args)) return false;
    layouts.Activate(pair.Destination);
    return true;
}
