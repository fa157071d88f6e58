/*
 * Builds the text of a character map from pairs of glyph id and character: a fixed prologue,
 * sections of pairs, a fixed epilogue. With no pairs the result is the prologue and epilogue
 * alone.
 */
#include "platform/pdf_to_unicode.h"

#include "platform/pdf_syntax.h"

namespace {

// A character map section may hold at most 100 entries.
constexpr std::size_t kEntriesPerSection = 100;

constexpr std::string_view kPrologue =
    "/CIDInit /ProcSet findresource begin\n"
    "12 dict begin\n"
    "begincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n"
    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";

constexpr std::string_view kEpilogue =
    "endcmap\n"
    "CMapName currentdict /CMap defineresource pop\n"
    "end\n"
    "end\n";

void AppendUtf16(std::string& out, char32_t ch) {
    if (ch < 0x10000) {
        AppendHex4(out, ch);
        return;
    }
    // Characters above FFFF become a surrogate pair: 1F600 less 10000 is F600, whose upper bits 3D
    // give D83D and whose lower ten bits 200 give DE00.
    AppendHex4(out, 0xD800 + ((ch - 0x10000) >> 10));
    AppendHex4(out, 0xDC00 + ((ch - 0x10000) & 0x3FF));
}

}  // namespace

std::string ToUnicodeCMap(std::span<const std::pair<std::uint32_t, char32_t>> glyphChars) {
    std::string cmap(kPrologue);
    for (std::size_t start = 0; start < glyphChars.size(); start += kEntriesPerSection) {
        // The last section takes what is left: 250 pairs make sections of 100, 100 and 50.
        const auto section = glyphChars.subspan(start, std::min(kEntriesPerSection, glyphChars.size() - start));
        AppendInt(cmap, std::int64_t(section.size()));
        cmap += " beginbfchar\n";
        for (const auto& [glyph, ch] : section) {
            cmap += '<';
            // Four digits match the two-byte code space declared in the prologue.
            AppendHex4(cmap, glyph);
            cmap += "> <";
            AppendUtf16(cmap, ch);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += kEpilogue;
    return cmap;
}
