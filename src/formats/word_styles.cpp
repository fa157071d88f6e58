/*
 * Turns a Word style sheet into the document's style list and keeps the formats that text starts
 * from. Paragraph styles are numbered, filled in as RTF style entries and applied to the document;
 * their effective formats are then read back into two arrays indexed by list position. Character
 * styles stay out of the list and are worked out from their definitions on request. A style number
 * from the file has to go through ListStyleOf before it can index the kept formats.
 */
#include "formats/word_styles.h"

#include "formats/rtf_style_list.h"
#include "formats/rtf_styles.h"
#include "formats/word_document_tables.h"
#include "model/document.h"
#include "model/style_list.h"
#include "model/style_manager.h"
#include "model/tab_manager.h"

namespace {

constexpr std::int32_t kStyleDefaultSize = 20;

}  // namespace

TWordStyles::TWordStyles(TWordVersion version, std::span<const std::uint8_t> sheetBytes, const TWordFonts& fonts,
                         TDocument& doc)
    : Version_(version), Fonts_(fonts), Doc_(doc), Styles_(ReadWordStyleSheet(version, sheetBytes)) {
    TRtfStyleSheet sheet;
    sheet.Read = true;
    // Entry 0 is held for Normal even when the file has no paragraph style 0. Numbering is a pass
    // of its own, because a base or next style may come later in the sheet. Paragraph, character
    // and paragraph styles in that order get the indexes 0, 0 and 1.
    sheet.Entries.assign(1, TRtfStyleEntry{});
    sheet.Entries[0].Name = "Normal";
    ListIndex_.assign(Styles_.size(), 0);
    for (std::size_t istd = 0; istd < Styles_.size(); ++istd) {
        if (!IsParagraphStyle(istd)) continue;
        if (istd == 0) {
            sheet.NormalRead = true;
        } else {
            ListIndex_[istd] = std::int32_t(sheet.Entries.size());
            sheet.Entries.emplace_back();
        }
    }
    ResolvedPar_.assign(Styles_.size(), std::nullopt);
    for (std::size_t istd = 0; istd < Styles_.size(); ++istd)
        if (IsParagraphStyle(istd)) FillEntry(istd, sheet.Entries[std::size_t(ListIndex_[istd])]);
    BreakBaseLoops(sheet.Entries);
    ApplyRtfStyleSheet(Doc_, sheet);
    // Reads the document's list, so it has to follow the applying of the sheet.
    KeepEffectiveFormats();
}

// The range test comes first, so a base or next number beyond the sheet gives false and is not
// used as an index.
bool TWordStyles::IsStyleOfKind(std::size_t istd, std::uint8_t kind) const {
    return istd < Styles_.size() && Styles_[istd].Present && Styles_[istd].Kind == kind;
}


std::string TWordStyles::StyleName(const TWordStyleDefinition& style) const {
    if (style.BuiltIn <= 9) return StyleManager().Predefined().GetStyles(style.BuiltIn).Name;
    return style.Name;
}

void TWordStyles::FillEntry(std::size_t istd, TRtfStyleEntry& entry) {
    const TWordStyleDefinition& style = Styles_[istd];
    entry.Number = std::int32_t(istd);
    entry.Name = StyleName(style);
    // Paragraph attributes are stored with the base's already worked in. Character attributes
    // below hold what the style itself sets and are otherwise left undefined.
    TWordParState par = ResolveParStyle(istd, 0);
    par.Format[paStyle] = ListIndex_[istd];
    par.Format[paTabTable] = Doc_.TabTables().FindOrAdd(par.Tabs);
    entry.ParFormat = par.Format;
    TWordCharState chars{TCharFormatingState::Undefined()};
    ForEachSprm(Version_, style.CharSprms, [&](const TWordProperty& sprm) {
        ApplyCharSprm(sprm, chars, TCharFormatingState::Undefined(), Fonts_);
    });
    if (!IsParagraphStyle(style.Base) && !chars.Format.IsDefined(caSize)) chars.Format[caSize] = kStyleDefaultSize;
    entry.CharFormat = chars.Format;
    // -1 stands for no base, also when a style names itself. A missing next style becomes the
    // style itself.
    entry.BaseIndex = IsParagraphStyle(style.Base) && style.Base != istd ? ListIndex_[style.Base] : -1;
    entry.NextIndex = IsParagraphStyle(style.Next) ? ListIndex_[style.Next] : ListIndex_[istd];
}

// A style's paragraph properties are its base's changed by its own; a base
// chain that loops or runs too deep starts from the defaults.
TWordParState TWordStyles::ResolveParStyle(std::size_t istd, std::size_t depth) {
    if (ResolvedPar_[istd]) return *ResolvedPar_[istd];
    TWordParState par{DefaultParFormat()};
    const std::size_t base = Styles_[istd].Base;
    // The depth limit ends a chain that loops, since a chain without repeats cannot be longer than
    // the sheet. Results are remembered, so a shared base is normally worked out once.
    if (IsParagraphStyle(base) && base != istd && depth < Styles_.size()) par = ResolveParStyle(base, depth + 1);
    ForEachSprm(Version_, Styles_[istd].ParSprms, [&](const TWordProperty& sprm) { ApplyParSprm(sprm, par); });
    // Being in a table belongs to a paragraph and is not passed on to styles based on this one.
    par.InTable = par.RowEnd = false;
    ResolvedPar_[istd] = par;
    return par;
}

// What a paragraph of each list style starts from; attributes its styles
// leave undefined come from the defaults, so no tag holds the undefined value.
void TWordStyles::KeepEffectiveFormats() {
    const TStyleList& list = Doc_.Styles();
    StyleChar_.clear();
    StylePar_.clear();
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        TCharFormatingState chars = DefaultCharFormat();
        TWordParState par{DefaultParFormat()};
        list.GetStyles(i).GetEffectiveFormats(chars, par.Format);
        for (int a = 0; a < kCharAttributeCount; ++a)
            if (!chars.IsDefined(a)) chars[a] = DefaultCharFormat()[a];
        for (int a = 0; a < kParAttributeCount; ++a)
            if (!par.Format.IsDefined(a)) par.Format[a] = DefaultParFormat()[a];
        par.Format[paStyle] = i;
        // The format holds just the number of a tab table. The stops are copied into Tabs so that
        // a paragraph's tab changes have something to work on.
        if (par.Format[paTabTable] >= 0 && par.Format[paTabTable] < Doc_.TabTables().TabTableCount())
            par.Tabs.Assign(Doc_.TabTables().GetTabTables(par.Format[paTabTable]));
        StyleChar_.push_back(chars);
        StylePar_.push_back(par);
    }
}

std::int32_t TWordStyles::ListStyleOf(std::uint16_t istd) const {
    const std::int32_t index = istd < ListIndex_.size() ? ListIndex_[istd] : 0;
    // An index without a kept format falls back to the first list style.
    return index < std::int32_t(StylePar_.size()) ? index : 0;
}

// A character style's own format over its base character styles'.
TCharFormatingState TWordStyles::CharStyleFormat(std::size_t istd) const {
    std::vector<std::size_t> chain;
    // Collects the style and its bases, at most as many as the sheet has, so a loop ends. They are
    // applied from the far end, letting a style override its base. A number that is not a
    // character style gives a format with nothing defined.
    for (std::size_t s = istd; IsCharacterStyle(s) && chain.size() < Styles_.size(); s = Styles_[s].Base)
        chain.push_back(s);
    TWordCharState chars{TCharFormatingState::Undefined()};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        ForEachSprm(Version_, Styles_[*it].CharSprms, [&](const TWordProperty& sprm) {
            ApplyCharSprm(sprm, chars, TCharFormatingState::Undefined(), Fonts_);
        });
    return chars.Format;
}
