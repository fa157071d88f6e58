#pragma once
// What the parts of an Office Open XML package give the reader of its main
// part: relationships, styles, numbering and the properties of runs and
// paragraphs as WordprocessingML writes them.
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
#include "platform/xml_stream.h"
#include "platform/zip_archive.h"

namespace docx {

enum TSpace { nsW, nsR, nsWp, nsA, nsMc, nsV, nsRel, nsCp, nsDc, nsDcTerms, nsPic };
std::span<const std::string_view> Namespaces();

// A relationship's target as a part name of the package; empty for an external one.
using TRelationships = std::map<std::string, std::string, std::less<>>;
// Beside the ids, the parts by the last word of their relationship's type
// (" styles", " numbering", " officeDocument"): a space starts no id.
std::string TypeKey(std::string_view type);
// The relationships of `part` ("word/document.xml" has "word/_rels/document.xml.rels"); none when it has none.
TRelationships ReadRelationships(const TZipArchive& archive, const std::string& part);
// The main part named by the package's own relationships, else the usual one.
std::string MainPartName(const TZipArchive& archive);

// The fonts a file names, and the two its theme names for text that says only
// "the theme's heading font" or "its body font".
struct TFontTable : TImportedFonts {
    std::string MajorTheme, MinorTheme;
};
void ReadThemeFonts(const TZipArchive& archive, const std::string& part, TFontTable& fonts);

struct TRunProps {
    TCharFormatingState Format = TCharFormatingState::Undefined();
    std::string Style;  // a character style's id
};

struct TParProps {
    TParFormatingState Format = TParFormatingState::Undefined();  // style and tab table are never set here
    std::string Style;
    std::vector<TTabChange> Tabs;
    std::optional<std::int32_t> NumId, Level;
};

// One child element of w:rPr or w:pPr (w:tab inside w:tabs included).
void ApplyRunProperty(const TXmlName& name, std::span<const TXmlAttribute> attributes, TRunProps& props,
                      TFontTable& fonts);
void ApplyParProperty(const TXmlName& name, std::span<const TXmlAttribute> attributes, TParProps& props);
// Every defined attribute of `over` replaces the one of `props`; lists add up.
void Overlay(TRunProps& props, const TRunProps& over);
void Overlay(TParProps& props, const TParProps& over);

struct TNumberingLevel {
    TListNumberStyle Style = TListNumberStyle::Decimal;
    std::string Text;  // "%1." and the like, UTF-8
    std::int32_t Start = 1;
    TParProps Par;     // the indents the level gives its paragraphs
};
using TNumberingLevels = std::array<TNumberingLevel, 9>;
struct TNumberingInstance {
    std::int32_t Abstract = -1;
    std::array<std::optional<std::int32_t>, 9> StartOverride;
};
struct TNumbering {
    std::map<std::int32_t, TNumberingLevels> Abstract;
    std::map<std::int32_t, TNumberingInstance> Instances;
    // The level of a list instance; null when the file defines none.
    const TNumberingLevel* Level(std::int32_t numId, std::int32_t level) const;
    std::int32_t Start(std::int32_t numId, std::int32_t level) const;
    // Which counters a list instance counts with: instances of one definition
    // number on together, except one that restarts its levels.
    std::int64_t CounterKey(std::int32_t numId) const;
};
// Files hold a few dozen lists and styles; these caps keep a hostile one from
// making millions.
inline constexpr std::size_t kMaxLists = 8192;
inline constexpr std::size_t kMaxStyles = 4096;
void ReadNumbering(const TZipArchive& archive, const std::string& part, TNumbering& numbering);

struct TStyleDef {
    std::string Id, Name, BaseId, NextId;
    bool IsDefault = false;
    TRunProps Run;
    TParProps Par;
};
struct TStyles {
    TRunProps DefaultRun;
    TParProps DefaultPar;
    std::vector<TStyleDef> Paragraph;
    std::map<std::string, TStyleDef, std::less<>> Character;
};
void ReadStyles(const TZipArchive& archive, const std::string& part, TStyles& styles, TFontTable& fonts);

}  // namespace docx
