/*
 * Builds the predefined styles once and uses them to label, complete and extend style lists.
 * MatchPredefined rewrites names and flags in place; EnsureNormal goes through the list's Import,
 * which calls MatchPredefined in its turn. FindOrCreateByName leaves the given list alone and
 * hands back an extended copy in the result.
 */
#include "model/style_manager.h"

#include "foundation/string_table.h"
#include "foundation/user_interface.h"

// The order matters: Normal must get index 0 and Heading n index n, because MatchPredefined stores
// the index as PredefinedNumber and EnsureNormal imports index 0.
TStyleManager::TStyleManager() {
    AddNormal();
    for (int n = 1; n <= kPredefinedHeadings; ++n) AddHeading(n);
}

void TStyleManager::AddNormal() {
    auto normal = std::make_unique<TStyle>();
    normal->IsPredefined = true;
    normal->PredefinedNumber = 0;
    normal->InternalName = "Normal";
    normal->Name = GetStr(5000);
    normal->HotKey = kShortCutCtrl | kShortCutShift | 'N';
    normal->NextStyle = 0;
    normal->CharFormat[caFont] = MarkCharFormat()[caFont];  // the registered Arial
    normal->CharFormat[caSize] = 20;
    normal->ParFormat[paLineSpacing] = 240;
    normal->ParFormat[paSpacingMultiple] = 1;
    normal->ParFormat[paAlignment] = 0;
    normal->ParFormat[paWidowControl] = 1;
    Predefined_.Add(std::move(normal));
}

// Base, next style and formats keep their unset defaults, so a heading's effective formats are the
// built-in ones.
void TStyleManager::AddHeading(int n) {
    auto heading = std::make_unique<TStyle>();
    heading->IsPredefined = true;
    heading->PredefinedNumber = n;
    heading->InternalName = "Heading " + std::to_string(n);
    heading->Name = FmtStr(5020, n);
    Predefined_.Add(std::move(heading));
}

void TStyleManager::MatchPredefined(TStyleList& list) const {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        TStyle& style = list.GetStyles(i);
        std::int32_t p = Predefined_.IndexOfInternalName(style.InternalName);
        if (p < 0) p = Predefined_.IndexOfName(style.Name);
        if (p >= 0) {
            const TStyle& predefined = Predefined_.GetStyles(p);
            style.IsPredefined = true;
            style.PredefinedNumber = p;
            style.InternalName = predefined.InternalName;
            style.Name = predefined.Name;
        } else {
            style.IsPredefined = false;
            style.PredefinedNumber = -1;
            style.Name = style.InternalName;
        }
    }
}

void TStyleManager::EnsureNormal(TStyleList& list) const {
    TImportStylesInfo info;
    info.Source = &Predefined_;
    // Mode 0 does not overwrite the formats of a Normal already there. In a list of three styles
    // without one, the copy gets index 3 and, being its own next style, NextStyle 3.
    info.ReplaceMode = 0;
    info.ToImport = {0};
    list.Import(info, false);
}

namespace {

// The new style continues the selection's style: it shares its base, and its
// next style, unless that is the selection's style itself.
void DeriveFromSelection(const TStyleList& list, TStyle& style, std::int32_t ownIndex) {
    // Still the selection's style at this point; Add later overwrites it with the new style's own
    // index.
    const std::int32_t selected = style.ParFormat[paStyle];
    if (!IsDefinedAttribute(selected)) {
        style.BaseStyle = 0;
        style.NextStyle = ownIndex;
        return;
    }
    const TStyle& current = list.GetStyles(selected);
    style.BaseStyle = current.BaseStyle;
    // With style 2 selected and followed by itself, a new style 5 is followed by 5; were 2
    // followed by 0, so would 5 be.
    style.NextStyle = current.NextStyle == selected ? ownIndex : current.NextStyle;
}

}  // namespace

bool TStyleManager::FindOrCreateByName(const TStyleList& list, const std::string& name, TFindStyleResult& result,
                                       const TParFormatingState& parFormat,
                                       const TCharFormatingState& charFormat) const {
    const std::int32_t found = list.IndexOfName(name);
    if (found >= 0) {
        result.StyleIndex = found;
        return true;
    }
    if (name.empty()) {
        if (result.StyleIndex != -1) ShowError(GetStr(2060));
        return false;
    }
    if (ShowMessageBox(FmtStr(2100, name), TMessageKind::Confirmation, Buttons({TMsgButton::Yes, TMsgButton::No})) !=
        kMrYes)
        return false;
    // Sharing the tab manager keeps the tab table indexes in the copied formats meaningful.
    auto newList = std::make_unique<TStyleList>(list.Doc(), list.TabManager());
    newList->Assign(list);
    auto style = std::make_unique<TStyle>();
    style->InternalName = name;
    style->CharFormat = charFormat;
    style->ParFormat = parFormat;
    // Must come before Add, while Count() is still the index the new style will get.
    DeriveFromSelection(list, *style, newList->Count());
    result.StyleIndex = newList->Add(std::move(style)).ParFormat[paStyle];
    result.Created = true;
    // Fills in the new style's Name, which is still empty because just InternalName was set.
    MatchPredefined(*newList);
    result.NewList = std::move(newList);
    return true;
}

const TStyleManager& StyleManager() {
    static const TStyleManager manager;
    return manager;
}
