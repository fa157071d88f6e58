// Run and paragraph properties as WordprocessingML writes them, turned into the
// model's attributes. Every number comes from outside and is clamped.
#include <algorithm>

#include "formats/docx_parts.h"
#include "formats/package_xml.h"
#include "formats/rtf_limits.h"
#include "model/color_manager.h"
#include "model/tab_table.h"
#include "platform/language_tags.h"

namespace docx {

namespace {

std::optional<std::string_view> Val(std::span<const TXmlAttribute> attributes) {
    return FindAttribute(attributes, nsW, "val");
}

// The default range admits negative values, which indents and offsets need; callers whose value
// can't go below zero pass their own minimum.
std::optional<std::int32_t> IntVal(std::span<const TXmlAttribute> attributes, std::string_view local,
                                   std::int32_t min = -kMaxTwips24, std::int32_t max = kMaxTwips24) {
    return IntAttribute(attributes, nsW, local, min, max);
}

// A toggle: present without a value means on.
std::int32_t OnOff(std::span<const TXmlAttribute> attributes) {
    // Any word but these four counts as on. Off is stored as a defined 0 rather than left
    // undefined, so a run with b set to "0" overrides bold that comes from its style.
    const auto value = Val(attributes);
    if (!value) return 1;
    return *value == "0" || *value == "false" || *value == "off" || *value == "none" ? 0 : 1;
}

// The model stores palette indexes, so a colour becomes the nearest entry; a value that can't be
// parsed becomes the automatic colour.
std::int32_t ColorIndex(std::string_view value) {
    if (value == "auto") return kAutoColor;
    const auto rgb = ParseHexColor(value);
    return rgb ? NearestPaletteIndex(*rgb) : kAutoColor;
}

// "baseline" and unknown words give a defined 0, which cancels a script position inherited from a
// style.
std::int32_t ScriptOf(std::string_view value) {
    if (value == "superscript") return 1;
    if (value == "subscript") return 2;
    return 0;
}

// A theme font, where one is named, stands before the font named beside it.
void ApplyFonts(std::span<const TXmlAttribute> attributes, TCharFormatingState& format, TFontTable& fonts) {
    // The model has one font per run, so the kinds are tried in this order and the first that
    // yields a name decides. An East Asian font counts only when the other three name none.
    constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
        {"ascii", "asciiTheme"}, {"hAnsi", "hAnsiTheme"}, {"cs", "cstheme"}, {"eastAsia", "eastAsiaTheme"}};
    for (const auto& [which, themeOf] : kKinds) {
        const auto theme = FindAttribute(attributes, nsW, themeOf);
        // The conditional yields a temporary copy whose life the reference extends to the end of
        // the iteration; the view taken of it in `name` relies on that. "minorHAnsi" selects
        // MinorTheme; if that is empty, the plain attribute of the same kind is used.
        const std::string& themed = !theme ? std::string() : theme->starts_with("major") ? fonts.MajorTheme
                                                          : theme->starts_with("minor") ? fonts.MinorTheme
                                                                                        : std::string();
        const auto name = !themed.empty() ? std::optional<std::string_view>(themed) : FindAttribute(attributes, nsW, which);
        if (name && !name->empty()) {
            format[caFont] = fonts.FontOf(*name);
            return;
        }
    }
}

// The results are 0 for left, 1 for centred, 2 for right and 3 for justified. The distributed and
// kashida variants are all reduced to justified, and unknown words fall to left.
std::int32_t AlignmentOf(std::string_view value) {
    if (value == "center") return 1;
    if (value == "right" || value == "end") return 2;
    if (value == "both" || value == "distribute" || value == "lowKashida" || value == "mediumKashida" ||
        value == "highKashida" || value == "thaiDistribute")
        return 3;
    return 0;
}

// Only the indents present are set, so the others still come from the style. "left" and "right" go
// before the newer "start" and "end" when both are written.
void ApplyIndents(std::span<const TXmlAttribute> attributes, TParFormatingState& format) {
    if (const auto left = IntVal(attributes, "left")) format[paLeftIndent] = *left;
    else if (const auto start = IntVal(attributes, "start")) format[paLeftIndent] = *start;
    if (const auto right = IntVal(attributes, "right")) format[paRightIndent] = *right;
    else if (const auto end = IntVal(attributes, "end")) format[paRightIndent] = *end;
    // A hanging indent is a negative first-line indent, so hanging 360 is stored as -360, and it
    // wins over firstLine when both are given.
    if (const auto hanging = IntVal(attributes, "hanging")) format[paFirstIndent] = -*hanging;
    else if (const auto first = IntVal(attributes, "firstLine")) format[paFirstIndent] = *first;
}

// Line spacing is "auto" in 240ths of a line, else twips, "exact" ones stored negative.
void ApplySpacing(std::span<const TXmlAttribute> attributes, TParFormatingState& format) {
    if (const auto before = IntVal(attributes, "before", 0)) format[paSpaceBefore] = *before;
    if (const auto after = IntVal(attributes, "after", 0)) format[paSpaceAfter] = *after;
    const auto line = IntVal(attributes, "line", 0);
    // A lineRule without a line value changes nothing.
    if (!line) return;
    const auto rule = FindAttribute(attributes, nsW, "lineRule");
    // The same number means different things by rule: 360 under "auto" is one and a half lines and
    // sets the multiple flag. 240 is stored as -240 under "exact" and as 240 under "atLeast", both
    // with the flag at 0.
    if (!rule || *rule == "auto") {
        format[paLineSpacing] = *line;
        format[paSpacingMultiple] = 1;
    } else {
        format[paLineSpacing] = *rule == "exact" ? -*line : *line;
        format[paSpacingMultiple] = 0;
    }
}

// Unknown words become a left tab, and so does "clear", which ApplyTab records separately in
// Clear.
std::uint8_t TabKindOf(std::string_view value) {
    if (value == "center") return tkCentred;
    if (value == "right" || value == "end") return tkRight;
    if (value == "decimal") return tkDecimal;
    if (value == "bar") return tkBar;
    return tkLeft;
}

std::uint8_t TabLeaderOf(std::string_view value) {
    if (value == "dot" || value == "middleDot") return tlDots;
    if (value == "hyphen") return tlHyphens;
    if (value == "underscore" || value == "heavy") return tlUnderline;
    return tlNone;
}

void ApplyTab(std::span<const TXmlAttribute> attributes, TParProps& props) {
    const auto position = IntVal(attributes, "pos", -kMaxTwips24, kMaxTabPosition);
    // A tab is identified by its position, so one without a usable position is dropped.
    if (!position) return;
    const std::string_view kind = Val(attributes).value_or("left");
    TTabChange change;
    change.Position = *position;
    change.Clear = kind == "clear";
    change.Kind = TabKindOf(kind);
    change.Leader = TabLeaderOf(FindAttribute(attributes, nsW, "leader").value_or("none"));
    // Changes are kept in reading order rather than applied here, because a clearing entry may
    // refer to a tab that a base style sets.
    props.Tabs.push_back(change);
}

}  // namespace

// Called once per child element, so properties accumulate in `props`. Elements not listed here,
// and those of other namespaces, leave it unchanged.
void ApplyRunProperty(const TXmlName& name, std::span<const TXmlAttribute> attributes, TRunProps& props,
                      TFontTable& fonts) {
    if (name.Space != nsW) return;
    TCharFormatingState& format = props.Format;
    const std::string_view local = name.Local;
    const auto value = Val(attributes);
    if (local == "rStyle") {
        if (value) props.Style = *value;
    } else if (local == "rFonts") {
        ApplyFonts(attributes, format, fonts);
    } else if (local == "sz") {
        // Sizes stay in half points as the file writes them: 24 is 12 points.
        if (const auto size = IntVal(attributes, "val", kMinFontSize, kMaxFontSize)) format[caSize] = *size;
    } else if (local == "b") {
        format[caBold] = OnOff(attributes);
    } else if (local == "i") {
        format[caItalic] = OnOff(attributes);
    } else if (local == "strike" || local == "dstrike") {
        // Single and double strike share one attribute, so the one read last decides.
        format[caStrike] = OnOff(attributes);
    } else if (local == "u") {
        // Every underline kind becomes the plain one, and an element without a value also
        // underlines.
        format[caUnderline] = value && *value == "none" ? 0 : 1;
    } else if (local == "color") {
        if (value) format[caColor] = ColorIndex(*value);
    } else if (local == "vertAlign") {
        if (value) format[caScript] = ScriptOf(*value);
    } else if (local == "spacing") {
        if (const auto twips = IntVal(attributes, "val")) format[caExpansion] = *twips;
    } else if (local == "position") {
        // Halving an integer rounds toward zero: 6 gives 3 and -5 gives -2.
        if (const auto halfPoints = IntVal(attributes, "val")) format[caVerticalOffset] = *halfPoints / 2;
    } else if (local == "kern") {
        if (const auto size = IntVal(attributes, "val", 0, kMaxFontSize)) format[caKerning] = *size;
    } else if (local == "lang") {
        if (value) {
            // An id of 0 stands for a tag that wasn't recognised; the language then stays
            // undefined and is inherited.
            if (const std::uint16_t id = LanguageIdOfTag(*value)) format[caLanguage] = id;
        }
    }
}

void ApplyParProperty(const TXmlName& name, std::span<const TXmlAttribute> attributes, TParProps& props) {
    if (name.Space != nsW) return;
    TParFormatingState& format = props.Format;
    const std::string_view local = name.Local;
    const auto value = Val(attributes);
    if (local == "pStyle") {
        if (value) props.Style = *value;
    } else if (local == "jc") {
        if (value) format[paAlignment] = AlignmentOf(*value);
    } else if (local == "ind") {
        ApplyIndents(attributes, format);
    } else if (local == "spacing") {
        ApplySpacing(attributes, format);
    } else if (local == "keepNext") {
        format[paKeepWithNext] = OnOff(attributes);
    } else if (local == "keepLines") {
        format[paKeepIntact] = OnOff(attributes);
    } else if (local == "pageBreakBefore") {
        format[paPageBreakBefore] = OnOff(attributes);
    } else if (local == "widowControl") {
        format[paWidowControl] = OnOff(attributes);
    } else if (local == "tab") {
        ApplyTab(attributes, props);
    } else if (local == "ilvl") {
        // Nine levels, 0 to 8, match the size of TNumberingLevels.
        props.Level = IntVal(attributes, "val", 0, 8);
    } else if (local == "numId") {
        // 0 is kept as a value distinct from no value, so a paragraph that writes numId 0 replaces
        // the list its style gives it.
        props.NumId = IntVal(attributes, "val", 0, INT32_MAX);
    }
}

void Overlay(TRunProps& props, const TRunProps& over) {
    MergeCharFormat(props.Format, over.Format);
    if (!over.Style.empty()) props.Style = over.Style;
}

void Overlay(TParProps& props, const TParProps& over) {
    for (int i = 0; i < kParAttributeCount; ++i)
        if (over.Format.IsDefined(i)) props.Format[i] = over.Format[i];
    if (!over.Style.empty()) props.Style = over.Style;
    // Tab changes are appended, not replaced, so overlaying a chain from its root leaves the
    // base's changes ahead of those that amend them.
    props.Tabs.insert(props.Tabs.end(), over.Tabs.begin(), over.Tabs.end());
    // These test whether a value is present, not whether it is nonzero, so list 0 and level 0 also
    // override.
    if (over.NumId) props.NumId = over.NumId;
    if (over.Level) props.Level = over.Level;
}

}  // namespace docx
