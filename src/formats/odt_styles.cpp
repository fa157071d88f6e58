// OpenDocument styles: properties in the terms of XSL-FO and of the style
// namespace, turned into the model's attributes. Numbers are clamped.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "formats/odt_parts.h"
#include "formats/package_xml.h"
#include "formats/rtf_limits.h"
#include "model/color_manager.h"
#include "model/tab_table.h"
#include "platform/language_tags.h"

namespace odt {

namespace {

// The entries carry no label, so position alone tells one namespace from another; keep the order
// when adding to it.
constexpr std::string_view kNamespaces[] = {
    "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
    "http://www.w3.org/1999/xlink",
    "http://purl.org/dc/elements/1.1/",
    "urn:oasis:names:tc:opendocument:xmlns:meta:1.0",
    "urn:oasis:names:tc:opendocument:xmlns:config:1.0",
};

// Longest prefix or suffix kept for a list number; BeginListLevel cuts off what goes beyond it.
constexpr std::size_t kMaxAffix = 32;

// Takes a number off the front of text and leaves the view at what follows, so that callers can
// look at the unit: "12pt" gives 12 and leaves "pt". Without a readable, finite number the result
// is empty.
std::optional<double> Number(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // std::from_chars does not accept a leading plus sign, so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(std::size_t(end - text.data()));
    return value;
}

// The fraction is cut off, so "115.5%" gives 115. A number without the percent sign gives nothing,
// which lets callers try the same text as a percentage and as a length.
std::optional<std::int32_t> Percent(std::string_view text) {
    const auto value = Number(text);
    if (!value || !text.starts_with('%')) return std::nullopt;
    return ClampInt(std::int64_t(*value), -100000, 100000);
}

// A missing attribute and an unreadable length both come back empty, so callers leave the property
// unset in either case.
std::optional<std::int32_t> LengthOf(std::span<const TXmlAttribute> attributes, int space, std::string_view local) {
    const auto text = FindAttribute(attributes, space, local);
    return text ? LengthTwips(*text) : std::nullopt;
}

std::string_view Unquoted(std::string_view name) {
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') && name.back() == name.front())
        return name.substr(1, name.size() - 2);
    return name;
}

// "start", "left" and unknown values all end up as 0.
std::int32_t AlignmentOf(std::string_view value) {
    if (value == "center") return 1;
    if (value == "end" || value == "right") return 2;
    if (value == "justify") return 3;
    return 0;
}

// An empty or unknown format gives None, which is also what a numbered level without num-format
// gets.
TListNumberStyle NumberStyleOf(std::string_view format) {
    if (format == "1") return TListNumberStyle::Decimal;
    if (format == "a") return TListNumberStyle::LowerLetter;
    if (format == "A") return TListNumberStyle::UpperLetter;
    if (format == "i") return TListNumberStyle::LowerRoman;
    if (format == "I") return TListNumberStyle::UpperRoman;
    return TListNumberStyle::None;
}

std::uint8_t TabKindOf(std::string_view type) {
    if (type == "center") return tkCentred;
    if (type == "right") return tkRight;
    if (type == "char") return tkDecimal;
    return tkLeft;
}

// Either attribute can decide, and the tests run in order: a "solid" style with the text "." gives
// dots, because the first line already matches.
std::uint8_t LeaderOf(std::string_view style, std::string_view text) {
    if (style == "dotted" || text == ".") return tlDots;
    if (style == "dash" || text == "-") return tlHyphens;
    if (style == "solid" || text == "_") return tlUnderline;
    return tlNone;
}

}  // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const std::string_view> Namespaces() { return kNamespaces; }

// Number advances the local view, so the comparisons below see the bare unit. The factors are
// twips, 1440 to the inch: "2cm" is 2 * 566.93, rounded to 1134. A number with no unit or an
// unlisted one, the percent sign included, gives nothing.
std::optional<std::int32_t> LengthTwips(std::string_view text) {
    const auto value = Number(text);
    if (!value) return std::nullopt;
    double perUnit = 0;
    if (text == "in") perUnit = 1440;
    else if (text == "cm") perUnit = 1440 / 2.54;
    else if (text == "mm") perUnit = 144 / 2.54;
    else if (text == "pt") perUnit = 20;
    else if (text == "pc") perUnit = 240;
    else if (text == "px") perUnit = 15;
    else return std::nullopt;
    // Clamping comes before rounding, so that a huge value cannot overflow the conversion to an
    // integer.
    return static_cast<std::int32_t>(std::lround(std::clamp(*value * perUnit, double(-kMaxTwips24), double(kMaxTwips24))));
}

// Works as a small state machine: Style_, Layout_, List_ and Level_ point at the object whose
// element is open and are null otherwise. Child elements write through them and are ignored when
// the pointer is null, as with the text-properties inside a list level, which belong to no style.
// EndElement clears the pointers again.
void TStylesReader::StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) {
    const std::string_view local = name.Local;
    if (name.Space == nsOffice) {
        // Holds until the next of these containers starts; BeginStyle copies it into the style's
        // Common flag.
        if (local == "styles") InCommon_ = true;
        else if (local == "automatic-styles" || local == "master-styles") InCommon_ = false;
    } else if (name.Space == nsStyle) {
        if (local == "font-face") {
            // The first declaration of a face name wins, since emplace leaves an existing entry
            // alone. Without a font-family the face name itself serves as the family.
            const auto face = FindAttribute(attributes, nsStyle, "name");
            const auto family = FindAttribute(attributes, nsSvg, "font-family");
            if (face && Styles_.FontFaces.size() < kMaxStyles)
                Styles_.FontFaces.emplace(std::string(*face), std::string(Unquoted(family.value_or(*face))));
        } else if (local == "style") {
            BeginStyle(attributes, false);
        } else if (local == "default-style") {
            BeginStyle(attributes, true);
        } else if (local == "text-properties" && Style_ != nullptr) {
            ApplyTextProperties(attributes);
        } else if (local == "paragraph-properties" && Style_ != nullptr) {
            ApplyParagraphProperties(attributes);
        } else if (local == "tab-stops" && Style_ != nullptr) {
            // Set by the container rather than by its stops, so an empty tab-stops element still
            // differs from a style that has none.
            Style_->HasTabs = true;
        } else if (local == "tab-stop" && Style_ != nullptr) {
            ApplyTabStop(attributes);
        } else if (local == "list-level-label-alignment" && Level_ != nullptr) {
            Level_->LeftIndent = LengthOf(attributes, nsFo, "margin-left");
            Level_->FirstIndent = LengthOf(attributes, nsFo, "text-indent");
        } else if (local == "page-layout") {
            const std::string layout(FindAttribute(attributes, nsStyle, "name").value_or(""));
            // Once the limit is reached the pointer stays null, and the properties of this layout
            // are skipped.
            Layout_ = Styles_.PageLayouts.size() < kMaxStyles ? &Styles_.PageLayouts[layout] : nullptr;
        } else if (local == "page-layout-properties" && Layout_ != nullptr) {
            Layout_->Width = LengthOf(attributes, nsFo, "page-width");
            Layout_->Height = LengthOf(attributes, nsFo, "page-height");
            Layout_->Left = LengthOf(attributes, nsFo, "margin-left");
            Layout_->Right = LengthOf(attributes, nsFo, "margin-right");
            Layout_->Top = LengthOf(attributes, nsFo, "margin-top");
            Layout_->Bottom = LengthOf(attributes, nsFo, "margin-bottom");
            Layout_->Landscape = FindAttribute(attributes, nsStyle, "print-orientation") == "landscape";
        } else if (local == "master-page" && Styles_.FirstMasterLayout.empty()) {
            // Stays at the first master page that names a layout; later ones are kept out by the
            // empty test above.
            Styles_.FirstMasterLayout = FindAttribute(attributes, nsStyle, "page-layout-name").value_or("");
        }
    } else if (name.Space == nsText) {
        if (local == "list-style") {
            const std::string list(FindAttribute(attributes, nsStyle, "name").value_or(""));
            // A list style met again under the same name continues the existing entry; its levels
            // are replaced one by one in BeginListLevel.
            List_ = Styles_.Lists.size() < kMaxStyles ? &Styles_.Lists[list] : nullptr;
        } else if (local == "list-level-style-number" || local == "list-level-style-bullet" ||
                   local == "list-level-style-image") {
            // Image levels are read as bullets, since only the number element counts as numbered.
            BeginListLevel(attributes, local == "list-level-style-number");
        }
    }
}

// Stores the style collected in Current_ once its children have been read. The pointers are
// cleared so that elements outside the closed one cannot change it.
void TStylesReader::EndElement(const TXmlName& name) {
    if (name.Space == nsStyle && (name.Local == "style" || name.Local == "default-style") && Style_ != nullptr) {
        // Only the paragraph default is kept; defaults of other families are dropped here.
        if (InDefault_) {
            if (Family_ == "paragraph") Styles_.DefaultParagraph = std::move(Current_);
        } else {
            // Other families select Text at first, but the family test below keeps them from being
            // stored. With a repeated name the later style replaces the earlier one, unlike font
            // faces.
            auto& family = Family_ == "paragraph" ? Styles_.Paragraph : Styles_.Text;
            if ((Family_ == "paragraph" || Family_ == "text") && family.size() < kMaxStyles)
                family.insert_or_assign(Current_.Name, std::move(Current_));
        }
        Style_ = nullptr;
    } else if (name.Space == nsStyle && name.Local == "page-layout") {
        Layout_ = nullptr;
    } else if (name.Space == nsText && name.Local == "list-style") {
        List_ = nullptr;
    } else if (name.Space == nsText && name.Local.starts_with("list-level-style-")) {
        Level_ = nullptr;
    }
}

// Starts from an empty Current_, so nothing carries over from the style before. The property
// elements that follow fill it through Style_, and EndElement uses Family_ and InDefault_ to
// decide where it goes.
void TStylesReader::BeginStyle(std::span<const TXmlAttribute> attributes, bool isDefault) {
    Current_ = {};
    Current_.Name = FindAttribute(attributes, nsStyle, "name").value_or("");
    Current_.DisplayName = FindAttribute(attributes, nsStyle, "display-name").value_or(Current_.Name);
    Current_.Parent = FindAttribute(attributes, nsStyle, "parent-style-name").value_or("");
    Current_.Next = FindAttribute(attributes, nsStyle, "next-style-name").value_or("");
    Current_.ListStyle = FindAttribute(attributes, nsStyle, "list-style-name").value_or("");
    Current_.OutlineLevel = IntAttribute(attributes, nsStyle, "default-outline-level", 0, 10).value_or(0);
    Current_.Common = InCommon_;
    Family_ = FindAttribute(attributes, nsStyle, "family").value_or("");
    InDefault_ = isDefault;
    Style_ = &Current_;
}

// Needs an open list style and a level from 1 to 10, stored at index 0 to 9. Otherwise Level_ is
// null and the alignment element inside is skipped as well.
void TStylesReader::BeginListLevel(std::span<const TXmlAttribute> attributes, bool numbered) {
    const auto level = IntAttribute(attributes, nsText, "level", 1, 10);
    Level_ = List_ != nullptr && level ? &(*List_)[std::size_t(*level - 1)] : nullptr;
    // Past this point the level is reset before filling, so a level defined twice keeps nothing of
    // its first definition.
    if (Level_ == nullptr) return;
    *Level_ = {};
    Level_->Style = numbered ? NumberStyleOf(FindAttribute(attributes, nsStyle, "num-format").value_or(""))
                             : TListNumberStyle::Bullet;
    Level_->Prefix = FindAttribute(attributes, nsStyle, "num-prefix").value_or("").substr(0, kMaxAffix);
    Level_->Suffix = FindAttribute(attributes, nsStyle, "num-suffix").value_or("").substr(0, kMaxAffix);
    Level_->Start = IntAttribute(attributes, nsText, "start-value", 0, INT32_MAX).value_or(1);
    Level_->DisplayLevels = IntAttribute(attributes, nsText, "display-levels", 1, 10).value_or(1);
}

// Sets only the attributes that are present, leaving the others unset in the style's state. Style_
// must not be null, which StartElement checks.
void TStylesReader::ApplyTextProperties(std::span<const TXmlAttribute> attributes) {
    TCharFormatingState& format = Style_->Char;
    const auto value = [&](int space, std::string_view local) { return FindAttribute(attributes, space, local); };
    if (const auto face = value(nsStyle, "font-name")) {
        // Only faces declared before this point are found; otherwise the face name is used as the
        // font name. The fo font-family counts only when there is no font-name.
        const auto family = Styles_.FontFaces.find(*face);
        format[caFont] = Fonts_.FontOf(family != Styles_.FontFaces.end() ? std::string_view(family->second) : *face);
    } else if (const auto family = value(nsFo, "font-family"); family && !Unquoted(*family).empty()) {
        format[caFont] = Fonts_.FontOf(Unquoted(*family));
    }
    if (const auto size = value(nsFo, "font-size")) {
        // Twips divided by ten are half-points: "12pt" is 240 twips and gives 24. "80%" fails as a
        // length and is kept apart in SizePercent, since the size it refers to is not known here.
        if (const auto points = LengthTwips(*size)) format[caSize] = std::clamp(*points / 10, kMinFontSize, kMaxFontSize);
        else Style_->SizePercent = Percent(*size);
    }
    if (const auto weight = value(nsFo, "font-weight")) {
        // Number moves the view it is given, so it works on a copy and the comparison with "bold"
        // still sees the whole text.
        std::string_view digits = *weight;
        const auto number = Number(digits);
        format[caBold] = *weight == "bold" || (number && *number >= 600) ? 1 : 0;
    }
    if (const auto style = value(nsFo, "font-style")) format[caItalic] = *style == "normal" ? 0 : 1;
    // Line styles are not told apart: dotted, wavy and solid all become a plain underline.
    if (const auto underline = value(nsStyle, "text-underline-style")) format[caUnderline] = *underline == "none" ? 0 : 1;
    if (const auto strike = value(nsStyle, "text-line-through-style")) format[caStrike] = *strike == "none" ? 0 : 1;
    if (const auto color = value(nsFo, "color")) {
        if (const auto rgb = ParseHexColor(*color)) format[caColor] = NearestPaletteIndex(*rgb);
    }
    // Must follow the color above, so that the automatic color wins when both are given.
    if (value(nsStyle, "use-window-font-color") == "true") format[caColor] = kAutoColor;
    if (const auto position = value(nsStyle, "text-position")) {
        std::string_view text = *position;
        const auto raised = Number(text);
        // 1 is raised and 2 lowered. "super 58%" and "33% 58%" give 1, "-33% 58%" gives 2, and "0%
        // 100%" gives 0.
        format[caScript] = position->starts_with("super") || (raised && *raised > 0) ? 1
                           : position->starts_with("sub") || (raised && *raised < 0) ? 2
                                                                                    : 0;
    }
    if (const auto spacing = value(nsFo, "letter-spacing"))
        format[caExpansion] = *spacing == "normal" ? 0 : LengthTwips(*spacing).value_or(0);
    if (const auto kerning = value(nsStyle, "letter-kerning")) format[caKerning] = *kerning == "true" ? 2 : 0;
    // "zxx" and "none" stand for no language and leave the attribute unset. "en" with the country
    // "US" is looked up as "en-US"; an id of 0 sets nothing.
    if (const auto language = value(nsFo, "language"); language && *language != "zxx" && *language != "none") {
        std::string tag(*language);
        if (const auto country = value(nsFo, "country"); country && *country != "none") tag += "-" + std::string(*country);
        if (const std::uint16_t id = LanguageIdOfTag(tag)) format[caLanguage] = id;
    }
}

void TStylesReader::ApplyParagraphProperties(std::span<const TXmlAttribute> attributes) {
    TParFormatingState& format = Style_->Par;
    const auto value = [&](int space, std::string_view local) { return FindAttribute(attributes, space, local); };
    if (const auto v = LengthOf(attributes, nsFo, "margin-left")) format[paLeftIndent] = *v;
    if (const auto v = LengthOf(attributes, nsFo, "margin-right")) format[paRightIndent] = *v;
    if (const auto v = LengthOf(attributes, nsFo, "text-indent")) format[paFirstIndent] = *v;
    // Negative spacing becomes zero here and below, while the indents above may be negative.
    if (const auto v = LengthOf(attributes, nsFo, "margin-top")) format[paSpaceBefore] = std::max(*v, 0);
    if (const auto v = LengthOf(attributes, nsFo, "margin-bottom")) format[paSpaceAfter] = std::max(*v, 0);
    // The sign and the multiple flag together carry the kind of spacing. Multiples count 240 as
    // one line, so "150%" gives 360 with the flag set; an exact height is negative, "14pt" giving
    // -280 with the flag at 0. Percent's own limit keeps the multiplication within 32 bits.
    if (const auto height = value(nsFo, "line-height")) {
        if (*height == "normal") {
            format[paLineSpacing] = 240, format[paSpacingMultiple] = 1;
        } else if (const auto percent = Percent(*height)) {
            format[paLineSpacing] = std::clamp(*percent * 240 / 100, 0, kMaxTwips24), format[paSpacingMultiple] = 1;
        } else if (const auto exact = LengthTwips(*height)) {
            format[paLineSpacing] = -std::abs(*exact), format[paSpacingMultiple] = 0;
        }
    }
    // A minimum height is stored as a positive number with the flag at 0. Coming after
    // line-height, it replaces that value when both are present.
    if (const auto least = LengthOf(attributes, nsStyle, "line-height-at-least"))
        format[paLineSpacing] = std::abs(*least), format[paSpacingMultiple] = 0;
    if (const auto align = value(nsFo, "text-align")) format[paAlignment] = AlignmentOf(*align);
    if (const auto keep = value(nsFo, "keep-with-next")) format[paKeepWithNext] = *keep == "always" ? 1 : 0;
    if (const auto keep = value(nsFo, "keep-together")) format[paKeepIntact] = *keep == "always" ? 1 : 0;
    // Only "page" sets the flag; "column" and "auto" clear it.
    if (const auto brk = value(nsFo, "break-before")) format[paPageBreakBefore] = *brk == "page" ? 1 : 0;
    if (const auto widows = value(nsFo, "widows")) format[paWidowControl] = *widows == "0" ? 0 : 1;
    if (InDefault_) {
        // Goes straight into the shared result instead of the style, so it does not wait for
        // EndElement.
        if (const auto tab = LengthOf(attributes, nsStyle, "tab-stop-distance")) Styles_.DefaultTab = *tab;
    }
}

// Stops without a readable position, and those beyond the limit, are dropped. The rest keep the
// order of the file, since nothing is sorted here.
void TStylesReader::ApplyTabStop(std::span<const TXmlAttribute> attributes) {
    const auto position = LengthOf(attributes, nsStyle, "position");
    if (!position || Style_->Tabs.size() >= kMaxTabStops) return;
    TTabChange tab;
    tab.Position = *position;
    tab.Kind = TabKindOf(FindAttribute(attributes, nsStyle, "type").value_or("left"));
    tab.Leader = LeaderOf(FindAttribute(attributes, nsStyle, "leader-style").value_or("none"),
                          FindAttribute(attributes, nsStyle, "leader-text").value_or(""));
    Style_->Tabs.push_back(tab);
}

}  // namespace odt
