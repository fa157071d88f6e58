/*
 * Turns the styles read from a foreign file into the document's style list. Every style first gets
 * its list index, so that Base and Next, which count in file order, can be translated even when
 * they point to a style further on. The styles are then built into slots by that index, added in
 * slot order and matched with the program's predefined ones.
 */
#include "formats/imported_styles.h"

#include <algorithm>
#include <memory>

#include "foundation/ansi_case.h"
#include "model/document.h"
#include "model/style_list.h"
#include "model/style_manager.h"

namespace {

// The list order: the file's first Normal, then the others in file order.
std::vector<std::int32_t> ListIndexes(const std::vector<TImportedStyle>& styles) {
    std::int32_t normal = -1;
    for (std::size_t i = 0; i < styles.size() && normal < 0; ++i)
        if (styles[i].PredefinedNumber == 0) normal = static_cast<std::int32_t>(i);
    std::vector<std::int32_t> indexes(styles.size());
    // Index 0 stays free when the file has no Normal. Predefined numbers -1, 0, 1 give the indexes
    // 1, 0, 2.
    std::int32_t next = 1;
    for (std::size_t i = 0; i < styles.size(); ++i)
        indexes[i] = static_cast<std::int32_t>(i) == normal ? 0 : next++;
    return indexes;
}

// Whether following bases from `from` ever comes back to it.
bool BaseLeadsBack(const std::vector<TImportedStyle>& styles, std::int32_t from) {
    std::int32_t at = styles[std::size_t(from)].Base;
    for (std::size_t steps = 0; at >= 0 && steps <= styles.size(); ++steps) {
        if (at == from) return true;
        at = styles[std::size_t(at)].Base;
    }
    // Still on a style after more steps than there are styles: the chain has run into a circle
    // that does not hold `from`, and this counts as leading back too.
    return at >= 0;
}

}  // namespace

std::int32_t PredefinedNumberOfName(const std::string& name) {
    if (SameTextAnsi(name, "Normal")) return 0;
    if (name.size() == 9 && SameTextAnsi(name.substr(0, 8), "Heading ") && name[8] >= '1' && name[8] <= '9')
        return name[8] - '0';
    return -1;
}

std::vector<std::int32_t> ApplyImportedStyles(TDocument& doc, const std::vector<TImportedStyle>& styles) {
    const std::vector<std::int32_t> indexes = ListIndexes(styles);
    const TStyleList& predefined = StyleManager().Predefined();
    // One slot more than there are styles leaves room for the program's Normal. With a Normal from
    // the file the last slot stays null and is passed over below.
    std::vector<std::unique_ptr<TStyle>> made(styles.size() + 1);
    if (std::find(indexes.begin(), indexes.end(), 0) == indexes.end()) {
        made[0] = std::make_unique<TStyle>();
        made[0]->Assign(predefined.GetStyles(0));
        made[0]->BaseStyle = -1;
        made[0]->NextStyle = 0;
    }
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const TImportedStyle& from = styles[i];
        auto style = std::make_unique<TStyle>();
        const bool known = from.PredefinedNumber >= 0 && from.PredefinedNumber < predefined.Count();
        style->InternalName = known ? predefined.GetStyles(from.PredefinedNumber).InternalName : from.Name;
        style->Name = style->InternalName;
        style->CharFormat = from.CharFormat;
        style->ParFormat = from.ParFormat;
        // Normal is the root of the list, so it gets no base even when the file names one.
        const bool base = from.Base >= 0 && std::size_t(from.Base) < styles.size() &&
                          !BaseLeadsBack(styles, static_cast<std::int32_t>(i)) && indexes[i] != 0;
        style->BaseStyle = base ? indexes[std::size_t(from.Base)] : -1;
        const bool next = from.Next >= 0 && std::size_t(from.Next) < styles.size();
        style->NextStyle = next ? indexes[std::size_t(from.Next)] : indexes[i];
        made[std::size_t(indexes[i])] = std::move(style);
    }
    TStyleList list(&doc, &doc.TabTables());
    for (std::unique_ptr<TStyle>& style : made)
        if (style) list.Add(std::move(style));
    doc.Styles().Assign(list);
    StyleManager().MatchPredefined(doc.Styles());
    StyleManager().EnsureNormal(doc.Styles());
    return indexes;
}
