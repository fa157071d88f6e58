/*
 * Works out the formats in force for a style and puts them into words. GetEffectiveFormats starts
 * from the defaults and overlays the chain that BaseChain collects through Owner; Describe uses
 * that result for a style without a base. BaseStyle is an index into Owner's list, so a style
 * without an owner stands alone.
 */
#include "model/style.h"

#include <algorithm>
#include <vector>

#include "foundation/string_table.h"
#include "model/format_description.h"
#include "model/style_list.h"

TStyle::TStyle(TStyleList* owner) : Owner(owner) {}

void TStyle::Assign(const TStyle& other) {
    IsPredefined = other.IsPredefined;
    PredefinedNumber = other.PredefinedNumber;
    BaseStyle = other.BaseStyle;
    NextStyle = other.NextStyle;
    InternalName = other.InternalName;
    Name = other.Name;
    HotKey = other.HotKey;
    CharFormat = other.CharFormat;
    ParFormat = other.ParFormat;
}

namespace {

// The style and its ancestors, nearest first. Files can name bases in a circle,
// so a style met a second time ends the chain instead of looping.
std::vector<const TStyle*> BaseChain(const TStyle& style, std::int32_t stopAt) {
    std::vector<const TStyle*> chain{&style};
    for (const TStyle* s = &style; s->Owner != nullptr && s->BaseStyle != -1;) {
        // Tested before stepping to the base, so the style at stopAt is still in the chain; -1 is
        // no index in a list and stops nothing.
        if (s->ParFormat[paStyle] == stopAt) break;
        const TStyle* base = &s->Owner->GetStyles(s->BaseStyle);
        if (std::find(chain.begin(), chain.end(), base) != chain.end()) break;
        chain.push_back(base);
        s = base;
    }
    return chain;
}

}  // namespace

void TStyle::GetEffectiveFormats(TCharFormatingState& charFormat, TParFormatingState& parFormat,
                                 std::int32_t stopAt) const {
    charFormat = DefaultCharFormat();
    // Set before the merge, so a style that defines the attribute still overrides it.
    charFormat[caScript] = kUndefinedAttribute;
    parFormat = DefaultParFormat();
    parFormat[paWidowControl] = 0;
    const std::vector<const TStyle*> chain = BaseChain(*this, stopAt);
    // Farthest ancestor first, so the nearer style wins: size 20 in the base and 28 here give 28.
    for (auto s = chain.rbegin(); s != chain.rend(); ++s) {
        MergeCharFormat(charFormat, (*s)->CharFormat);
        MergeParFormat(parFormat, (*s)->ParFormat);
    }
    // Reset after the merge, so whatever the chain defined for these two is dropped.
    charFormat[caLanguage] = kUndefinedAttribute;
    parFormat[paBullet] = kUndefinedAttribute;
}

std::string TStyle::Describe(const TFormatDescriptionContext& context,
                             const THotKeyTextFunction& hotKeyText) const {
    std::string text;
    if (BaseStyle == -1 || Owner == nullptr) {
        TCharFormatingState charFormat;
        TParFormatingState parFormat;
        GetEffectiveFormats(charFormat, parFormat, -1);
        text = DescribeFormats(charFormat, parFormat, context);
    } else {
        const std::string own = DescribeFormats(CharFormat, ParFormat, context);
        text = Owner->GetStyles(BaseStyle).Name;
        if (!own.empty()) text += " + " + own;
    }
    // Hot key 0 means none, so hotKeyText is not called for it.
    const std::string key = HotKey != 0 ? hotKeyText(HotKey) : GetStr(2400);
    return text + "\r\n" + "Hotkey: " + key;
}
