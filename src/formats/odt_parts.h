#pragma once
// What the parts of an OpenDocument text package give the reader of its body:
// styles by family and name with their parents, list styles, page layouts and
// font faces, as both styles.xml and the automatic styles of content.xml hold them.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/imported_fonts.h"
#include "formats/imported_tabs.h"
#include "formats/list_numbers.h"
#include "model/char_format.h"
#include "model/page_params.h"
#include "platform/xml_stream.h"

namespace odt {

enum TSpace { nsOffice, nsStyle, nsText, nsTable, nsDraw, nsFo, nsSvg, nsXlink, nsDc, nsMeta, nsConfig };
std::span<const std::string_view> Namespaces();

// A length ("0.5in", "1.27cm", "12pt") in twips; none for anything else.
std::optional<std::int32_t> LengthTwips(std::string_view text);

struct TStyleDef {
    std::string Name, DisplayName, Parent, Next, ListStyle;
    std::int32_t OutlineLevel = 0;
    TCharFormatingState Char = TCharFormatingState::Undefined();
    std::optional<std::int32_t> SizePercent;  // of the parent's size
    TParFormatingState Par = TParFormatingState::Undefined();
    std::vector<TTabChange> Tabs;  // relative to the paragraph's left indent
    bool HasTabs = false;          // its stops replace those of its parent
    bool Common = false;           // from office:styles: one of the document's own styles
};

struct TListLevel {
    TListNumberStyle Style = TListNumberStyle::None;
    std::string Prefix, Suffix;  // UTF-8
    std::int32_t Start = 1;
    std::int32_t DisplayLevels = 1;
    std::optional<std::int32_t> LeftIndent, FirstIndent;
};
using TListLevels = std::array<TListLevel, 10>;

struct TPageLayout {
    std::optional<std::int32_t> Width, Height, Left, Right, Top, Bottom;
    bool Landscape = false;
};

// Families other than paragraph and text are of no use to us.
struct TStyles {
    TStyleDef DefaultParagraph;  // style:default-style of the paragraph family
    std::map<std::string, TStyleDef, std::less<>> Paragraph, Text;
    std::map<std::string, TListLevels, std::less<>> Lists;
    std::map<std::string, TPageLayout, std::less<>> PageLayouts;
    std::string FirstMasterLayout;
    std::map<std::string, std::string, std::less<>> FontFaces;  // face name: family name
    std::optional<std::int32_t> DefaultTab;
};

// Reads the style elements of styles.xml or of content.xml's automatic styles;
// the owner hands it every element outside office:body.
class TStylesReader {
public:
    TStylesReader(TStyles& styles, TImportedFonts& fonts) : Styles_(styles), Fonts_(fonts) {}
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes);
    void EndElement(const TXmlName& name);

private:
    void BeginStyle(std::span<const TXmlAttribute> attributes, bool isDefault);
    void BeginListLevel(std::span<const TXmlAttribute> attributes, bool numbered);
    void ApplyTextProperties(std::span<const TXmlAttribute> attributes);
    void ApplyParagraphProperties(std::span<const TXmlAttribute> attributes);
    void ApplyTabStop(std::span<const TXmlAttribute> attributes);

    TStyles& Styles_;
    TImportedFonts& Fonts_;
    TStyleDef Current_;
    TStyleDef* Style_ = nullptr;
    std::string Family_;
    bool InCommon_ = false, InDefault_ = false;
    TListLevels* List_ = nullptr;
    TListLevel* Level_ = nullptr;
    TPageLayout* Layout_ = nullptr;
};

inline constexpr std::size_t kMaxStyles = 16384;

}  // namespace odt
