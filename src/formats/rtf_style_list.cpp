// The style sheet read from a file replaces the document's style list.
#include "formats/rtf_style_list.h"

#include <memory>

#include "model/document.h"
#include "model/style_manager.h"

namespace {

void TakeDefinition(TStyle& style, const TRtfStyleEntry& entry) {
    style.CharFormat = entry.CharFormat;
    style.ParFormat = entry.ParFormat;
    style.HotKey = entry.HotKey;
}

// Style 0 starts as the program's Normal; a "Normal" entry of the file gives it its definition.
std::unique_ptr<TStyle> NormalStyle(const TRtfStyleSheet& sheet) {
    auto normal = std::make_unique<TStyle>();
    normal->Assign(StyleManager().Predefined().GetStyles(0));
    if (sheet.NormalRead) TakeDefinition(*normal, sheet.Entries[0]);
    normal->BaseStyle = -1;
    normal->NextStyle = sheet.NormalRead ? sheet.Entries[0].NextIndex : 0;
    return normal;
}

std::unique_ptr<TStyle> SheetStyle(const TRtfStyleEntry& entry) {
    auto style = std::make_unique<TStyle>();
    TakeDefinition(*style, entry);
    style->InternalName = entry.Name;
    style->Name = entry.Name;
    style->BaseStyle = entry.BaseIndex;
    style->NextStyle = entry.NextIndex;
    return style;
}

}  // namespace

void ApplyRtfStyleSheet(TDocument& doc, const TRtfStyleSheet& sheet) {
    TStyleList& styles = doc.Styles();
    if (sheet.Read) {
        TStyleList list(&doc, &doc.TabTables());
        list.Add(NormalStyle(sheet));
        for (std::size_t i = 1; i < sheet.Entries.size(); ++i) list.Add(SheetStyle(sheet.Entries[i]));
        styles.Assign(list);
        StyleManager().MatchPredefined(styles);
    }
    StyleManager().EnsureNormal(styles);
}
