/*
 * Retypes the selection from one keyboard layout in another, and lists the pairs of layouts a menu
 * can offer for it. LayoutPairItems packs each pair into one integer tag, IsLayoutPairTag checks
 * such a tag against the current list of layouts, and LayoutPairOfTag unpacks it into the pair
 * that ConvertSelectionLayouts takes. The layout list must not change between building the tags
 * and using them, because they hold positions in it.
 */
#include "shell/layout_conversion.h"

#include "codings/layout_manager.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "foundation/string_table.h"
#include "model/document.h"

namespace {

constexpr int kStrLayoutPair = 2740;
// Packing is reversible only while a destination stays below 256: source 2 and destination 1 give
// 513, and 513 / 256 = 2, 513 % 256 = 1.
constexpr std::int32_t kTagSourceUnit = 256;

}  // namespace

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
    // Both layouts are captured by reference, so they must stay in place until the edit has run.
    args.Conversion.CharMap = [&from, &to](char32_t c) { return ConvertLayoutChar(c, from, to); };
    args.Conversion.TargetCharSet = to.CharSet;
    args.Conversion.TargetLanguage = to.Language;
    // The layout is switched only after the edit succeeds; a refused one leaves the active layout
    // alone.
    if (!ExecuteEdit(history, ecConvertText, args)) return false;
    layouts.Activate(pair.Destination);
    return true;
}

std::vector<TLayoutPairItem> LayoutPairItems(const TLayoutManager& layouts) {
    std::vector<TLayoutPairItem> items;
    if (layouts.Count() < 2) return items;
    const TLayoutPair preferred = DefaultLayoutPair(layouts, layouts.Active());
    for (std::int32_t source = 0; source < layouts.Count(); ++source)
        for (std::int32_t destination = 0; destination < layouts.Count(); ++destination) {
            if (destination == source) continue;
            TLayoutPairItem item;
            item.Caption =
                FmtStr(kStrLayoutPair, layouts.GetLayouts(source).Name, layouts.GetLayouts(destination).Name);
            item.Tag = destination + kTagSourceUnit * source;
            // For every source but the first, destination 0 opens the group, so three layouts get
            // separators before (1, 0) and (2, 0). With two layouts each group is a single item
            // and needs none.
            item.SeparatorBefore = layouts.Count() > 2 && source > 0 && destination == 0;
            item.Default = TLayoutPair{source, destination} == preferred;
            items.push_back(std::move(item));
        }
    return items;
}

TLayoutPair LayoutPairOfTag(std::int32_t tag) { return {tag / kTagSourceUnit, tag % kTagSourceUnit}; }

bool IsLayoutPairTag(const TLayoutManager& layouts, std::int32_t tag) {
    const TLayoutPair pair = LayoutPairOfTag(tag);
    // The sign has to be tested as well: -1 unpacks to source 0 and destination -1, which would
    // pass the other three conditions.
    return tag >= 0 && pair.Source < layouts.Count() && pair.Destination < layouts.Count() &&
           pair.Source != pair.Destination;
}
