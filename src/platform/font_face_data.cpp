/*
 * Opens one face with FreeType and turns it into plain numbers: metrics in font units, a glyph and
 * advance for the bytes of a character set, kerning between bytes, and outlines. The constructor
 * chooses the character maps and reads the metrics; the rest is worked out on first request and
 * kept in maps keyed by character set or glyph index. A byte goes through CharOf to a character
 * and through GlyphOf to a glyph, and kerning is built on the resulting table. These steps share
 * one FT_Face, whose selected map and loaded glyph change as they run.
 */
#include "platform/font_face_data.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <initializer_list>

#include "foundation/errors.h"
#include "platform/code_pages.h"
#include "platform/gpos_kerning.h"
#include "platform/kern_table.h"

// Each TFaceData holds a shared pointer to this, because FT_Done_FreeType also destroys the faces
// still open in the library.
class TFontLibrary {
public:
    TFontLibrary() {
        if (FT_Init_FreeType(&Library)) throw EGeneralError("Cannot start the font rasteriser - OpenFontLibrary");
    }
    ~TFontLibrary() { FT_Done_FreeType(Library); }
    TFontLibrary(const TFontLibrary&) = delete;
    TFontLibrary& operator=(const TFontLibrary&) = delete;
    FT_Library Library = nullptr;
};

std::shared_ptr<TFontLibrary> OpenFontLibrary() { return std::make_shared<TFontLibrary>(); }

// Face is the only handle owned here; Unicode and Symbol point to maps that belong to it and end
// with it.
struct TFaceData::TFreeType {
    FT_Face Face = nullptr;
    FT_CharMap Unicode = nullptr;
    FT_CharMap Symbol = nullptr;
    ~TFreeType() {
        // Face is still null if opening failed: the constructor of TFaceData then throws, but this
        // member is already built and gets destroyed.
        if (Face) FT_Done_Face(Face);
    }
};

namespace {

// The underline is read first because its thickness, or the default left in the tables, also
// serves a face without strike-out values. At 1000 units per em such a face gets its strike-out at
// 250.
void ReadDecorationTables(FT_Face face, const TT_OS2* os2, TFaceTables& tables) {
    if (face->underline_thickness > 0) {
        tables.UnderlinePosition = face->underline_position;
        tables.UnderlineThickness = face->underline_thickness;
    }
    if (os2 && os2->yStrikeoutSize > 0) {
        tables.StrikeoutPosition = os2->yStrikeoutPosition;
        tables.StrikeoutThickness = os2->yStrikeoutSize;
    } else {
        tables.StrikeoutPosition = tables.UnitsPerEm / 4;
        tables.StrikeoutThickness = tables.UnderlineThickness;
    }
}

TFaceTables ReadTables(FT_Face face) {
    TFaceTables tables;
    // Later scaling divides by this, so a face that reports 0 must not pass it on.
    tables.UnitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
    // Both pointers lead into memory the face owns and are null when it has no such table, as in a
    // Type 1 font.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea) {
        tables.HheaAscender = hhea->Ascender;
        tables.HheaDescender = hhea->Descender;
        tables.HheaLineGap = hhea->Line_Gap;
        tables.MaxAdvance = hhea->advance_Width_Max;
    } else {
        tables.HheaAscender = face->ascender;
        tables.HheaDescender = face->descender;
        // The descender is negative, so adding it takes its depth away: height 1200, ascender 900
        // and descender -200 leave a gap of 100.
        tables.HheaLineGap = std::max(0, face->height - face->ascender + face->descender);
        tables.MaxAdvance = face->max_advance_width;
    }
    // FreeType marks an absent OS/2 table with version 0xFFFF. A table with both Windows values 0
    // is passed over too, as it would give a cell without height.
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
        tables.WinAscent = os2->usWinAscent;
        tables.WinDescent = os2->usWinDescent;
        tables.AvgCharWidth = os2->xAvgCharWidth;
        tables.Weight = os2->usWeightClass ? os2->usWeightClass : 400;
    } else {
        tables.WinAscent = tables.HheaAscender;
        // WinDescent counts downwards as a positive number, so -250 becomes 250.
        tables.WinDescent = -tables.HheaDescender;
        tables.AvgCharWidth = tables.MaxAdvance / 2;
        tables.Weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    }
    tables.Italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    tables.FixedPitch = FT_IS_FIXED_WIDTH(face);
    ReadDecorationTables(face, os2, tables);
    return tables;
}

// The first call has no buffer and only asks for the length, the second fills the data. A missing
// table and a failed read both come back empty.
std::vector<std::uint8_t> LoadTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) || length == 0) return {};
    std::vector<std::uint8_t> data(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, data.data(), &length)) return {};
    return data;
}

// FreeType's walk over an outline, with quadratic segments raised to cubic
// ones: the controls lie two thirds of the way from each end to the
// quadratic's control.
struct TOutlineWalk {
    TGlyphOutline Outline;
    TOutlinePoint Current;

    static TOutlinePoint Point(const FT_Vector* v) { return {double(v->x), double(v->y)}; }
    static TOutlineWalk& Of(void* user) { return *static_cast<TOutlineWalk*>(user); }
    void Add(TOutlineStep step, std::initializer_list<TOutlinePoint> points) {
        Outline.Steps.push_back(step);
        Outline.Points.insert(Outline.Points.end(), points);
        // The last point of a step is where the pen now stands; Conic needs it, since FreeType
        // passes only the control and the end.
        Current = Outline.Points.back();
    }

    static int Move(const FT_Vector* to, void* user) {
        Of(user).Add(TOutlineStep::Move, {Point(to)});
        return 0;
    }
    static int Line(const FT_Vector* to, void* user) {
        Of(user).Add(TOutlineStep::Line, {Point(to)});
        return 0;
    }
    static int Conic(const FT_Vector* control, const FT_Vector* to, void* user) {
        TOutlineWalk& walk = Of(user);
        const TOutlinePoint c = Point(control), end = Point(to), start = walk.Current;
        // From 0 over a control at 300 to 600, the two cubic controls land at 200 and 400.
        walk.Add(TOutlineStep::Cubic, {{start.X + 2 * (c.X - start.X) / 3, start.Y + 2 * (c.Y - start.Y) / 3},
                                       {end.X + 2 * (c.X - end.X) / 3, end.Y + 2 * (c.Y - end.Y) / 3},
                                       end});
        return 0;
    }
    static int Cubic(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
        Of(user).Add(TOutlineStep::Cubic, {Point(first), Point(second), Point(to)});
        return 0;
    }
};

TGlyphOutline ReadOutline(FT_Face face, std::uint32_t glyph) {
    // FT_LOAD_NO_SCALE keeps the coordinates in font units, independent of any pixel size.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return {};
    static const FT_Outline_Funcs steps{TOutlineWalk::Move, TOutlineWalk::Line, TOutlineWalk::Conic,
                                        TOutlineWalk::Cubic, 0, 0};
    TOutlineWalk walk;
    // A walk that fails part way gives an empty outline rather than a fragment.
    if (FT_Outline_Decompose(&face->glyph->outline, &steps, &walk)) return {};
    return std::move(walk.Outline);
}

}  // namespace

TFaceData::TFaceData(std::shared_ptr<TFontLibrary> library, std::string file, int index)
    : Library_(std::move(library)), File_(std::move(file)), Index_(index), FreeType_(std::make_unique<TFreeType>()) {
    if (FT_New_Face(Library_->Library, File_.c_str(), Index_, &FreeType_->Face))
        throw EGeneralError("Cannot open the font file " + File_ + " - TFaceData.Create");
    FT_Face face = FreeType_->Face;
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        // The first Unicode map is taken, but a Microsoft one (platform 3) replaces it, and the
        // last of several such maps wins.
        if (map->encoding == FT_ENCODING_MS_SYMBOL) FreeType_->Symbol = map;
        else if (map->encoding == FT_ENCODING_UNICODE && (!FreeType_->Unicode || map->platform_id == 3))
            FreeType_->Unicode = map;
    }
    HasSymbolMap_ = FreeType_->Symbol != nullptr;
    Tables_ = ReadTables(face);
}

// Defined here because TFreeType is incomplete in the header. Members go in reverse order, so the
// face is closed before this object lets go of the library.
TFaceData::~TFaceData() = default;

// Symbol fonts keep their characters at the byte codes (Windows moves them
// to U+F020..U+F0FF in the symbol map); a face with only a symbol map is
// read through it whatever the set asked for.
char32_t TFaceData::CharOf(std::uint8_t byte, int charSet) const {
    const bool symbolMap = HasSymbolMap_ && (charSet == kSymbolCharSet || !FreeType_->Unicode);
    // Byte 0x41 becomes U+F041. Codes below 0x20 stay as they are, and GlyphOf then looks them up
    // in the Unicode map, if there is one.
    if (symbolMap) return byte < 0x20 ? char32_t(byte) : char32_t(0xF000 + byte);
    if (charSet == kSymbolCharSet) return byte;
    const char32_t ch = DecodeByte(byte, charSet);
    // 0 stands for no character, which GlyphOf answers with glyph 0, the missing glyph.
    return ch == 0xFFFD ? 0 : ch;
}

std::uint32_t TFaceData::GlyphOf(std::uint8_t byte, int charSet) const {
    const char32_t ch = CharOf(byte, charSet);
    if (ch == 0) return 0;
    FT_Face face = FreeType_->Face;
    const bool symbolMap = ch >= 0xF000 && ch <= 0xF0FF && HasSymbolMap_;
    FT_CharMap map = symbolMap ? FreeType_->Symbol : FreeType_->Unicode;
    if (!map || FT_Set_Charmap(face, map)) return 0;
    std::uint32_t glyph = FT_Get_Char_Index(face, ch);
    // Some symbol maps keep their glyphs at the bare byte codes, so 0x41 is tried after U+F041.
    if (!glyph && symbolMap) glyph = FT_Get_Char_Index(face, byte);
    return glyph;
}

// The reference stays good while the face lives, since adding other sets does not move the entries
// of a std::map.
const TByteGlyphs& TFaceData::GlyphsFor(int charSet) {
    const auto found = Glyphs_.find(charSet);
    if (found != Glyphs_.end()) return found->second;
    TByteGlyphs glyphs;
    for (int b = 0; b < 256; ++b) {
        glyphs.Glyphs[b] = GlyphOf(static_cast<std::uint8_t>(b), charSet);
        FT_Fixed advance = 0;
        // Unmapped bytes are measured as well and get the advance of glyph 0. Without scaling the
        // result is in whole font units, not 16.16 pixels.
        FT_Get_Advance(FreeType_->Face, glyphs.Glyphs[b], FT_LOAD_NO_SCALE, &advance);
        glyphs.Advances[b] = static_cast<int>(advance);
    }
    return Glyphs_.emplace(charSet, glyphs).first->second;
}

const std::vector<TByteKerning>& TFaceData::KerningFor(int charSet) {
    const auto found = Kerning_.find(charSet);
    if (found != Kerning_.end()) return found->second;
    // An empty result is stored too, so a face without kerning is not searched again for the same
    // set.
    return Kerning_.emplace(charSet, ReadKerning(charSet)).first->second;
}

const TGlyphOutline& TFaceData::GlyphOutline(std::uint32_t glyph) {
    const auto found = Outlines_.find(glyph);
    if (found != Outlines_.end()) return found->second;
    return Outlines_.emplace(glyph, ReadOutline(FreeType_->Face, glyph)).first->second;
}

std::vector<TByteKerning> TFaceData::ReadKerning(int charSet) {
    const TByteGlyphs& glyphs = GlyphsFor(charSet);
    const std::vector<std::uint8_t> kern = LoadTable(FreeType_->Face, TTAG_kern);
    // Without a kern table the pairs come from ShapedPairKerning, which is given characters
    // instead of glyphs; bytes that have no glyph stay 0 in the array.
    if (kern.empty()) {
        std::array<char32_t, 256> chars{};
        for (int b = 0; b < 256; ++b)
            if (glyphs.Glyphs[b]) chars[b] = CharOf(static_cast<std::uint8_t>(b), charSet);
        return ShapedPairKerning(File_, Index_, chars);
    }
    const std::vector<TGlyphKerning> pairs = ParseKernTable(kern);
    // Several bytes can show one glyph, so each glyph pair becomes every
    // pair of the bytes behind it.
    std::multimap<std::uint32_t, std::uint8_t> bytesOfGlyph;
    // Glyph 0 is left out, or a pair naming it would spread to every unmapped byte.
    for (int b = 0; b < 256; ++b)
        if (glyphs.Glyphs[b]) bytesOfGlyph.emplace(glyphs.Glyphs[b], static_cast<std::uint8_t>(b));
    std::vector<TByteKerning> result;
    for (const TGlyphKerning& pair : pairs) {
        const auto lefts = bytesOfGlyph.equal_range(pair.Left);
        if (lefts.first == lefts.second) continue;
        const auto rights = bytesOfGlyph.equal_range(pair.Right);
        // A left glyph shown by two bytes and a right one shown by three give six pairs; a right
        // glyph that no byte shows gives none.
        for (auto left = lefts.first; left != lefts.second; ++left)
            for (auto right = rights.first; right != rights.second; ++right)
                result.push_back({left->second, right->second, pair.Amount});
    }
    // The table's pairs are in terms of glyphs, so the byte order that KerningFor promises has to
    // be made here.
    std::sort(result.begin(), result.end(), [](const TByteKerning& a, const TByteKerning& b) {
        return a.First != b.First ? a.First < b.First : a.Second < b.Second;
    });
    return result;
}
