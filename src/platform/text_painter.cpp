#include "platform/text_painter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <tuple>

#include "foundation/errors.h"
#include "platform/font_service.h"

namespace {

constexpr int kBoldWeight = 600;

// Font-unit numbers of a face for the lines drawn with its text.
struct TDecorationUnits {
    double UnitsPerEm = 2048;
    double UnderlinePosition = -200;  // centre of the line, negative below the baseline
    double UnderlineThickness = 100;
    double StrikeoutPosition = 500;   // top of the stroke above the baseline
    double StrikeoutThickness = 100;
};

// A FreeType face with a library of its own, so that it can be released
// whenever cairo lets go of it, independently of every other face.
struct TOwnedFace {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    ~TOwnedFace() {
        if (Face) FT_Done_Face(Face);
        if (Library) FT_Done_FreeType(Library);
    }
};

cairo_user_data_key_t gOwnedFaceKey;

void ReleaseOwnedFace(void* data) { std::unique_ptr<TOwnedFace> owned(static_cast<TOwnedFace*>(data)); }

TDecorationUnits ReadDecorationUnits(FT_Face face) {
    TDecorationUnits units;
    if (face->units_per_EM > 0) units.UnitsPerEm = face->units_per_EM;
    if (face->underline_thickness > 0) {
        units.UnderlinePosition = face->underline_position;
        units.UnderlineThickness = face->underline_thickness;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->yStrikeoutSize > 0) {
        units.StrikeoutPosition = os2->yStrikeoutPosition;
        units.StrikeoutThickness = os2->yStrikeoutSize;
    } else {
        units.StrikeoutPosition = units.UnitsPerEm / 4;
        units.StrikeoutThickness = units.UnderlineThickness;
    }
    return units;
}

bool FaceIsBold(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2) return os2->usWeightClass >= kBoldWeight;
    return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

struct TCairoFace {
    cairo_font_face_t* Face = nullptr;
    TDecorationUnits Units;
};

// Faces loaded for drawing, one for each font file, face index and the style
// that must be synthesised because the file lacks it.
class TCairoFaceCache {
public:
    ~TCairoFaceCache() {
        for (auto& [key, face] : Faces_) cairo_font_face_destroy(face.Face);
    }

    const TCairoFace& FaceFor(const TPlatformFont& font) {
        const bool wantsBold = font.Request().Weight >= kBoldWeight;
        const bool wantsItalic = font.Request().Italic;
        const TKey key{font.FontFile(), font.FaceIndex(), wantsBold, wantsItalic};
        auto found = Faces_.find(key);
        if (found == Faces_.end()) found = Faces_.emplace(key, Load(key)).first;
        return found->second;
    }

private:
    using TKey = std::tuple<std::string, int, bool, bool>;

    static TCairoFace Load(const TKey& key) {
        const auto& [file, index, wantsBold, wantsItalic] = key;
        auto owned = std::make_unique<TOwnedFace>();
        if (FT_Init_FreeType(&owned->Library) || FT_New_Face(owned->Library, file.c_str(), index, &owned->Face))
            throw EGeneralError("Cannot load the font \"" + file + "\" for drawing - TCanvas.DrawText");
        FT_Face face = owned->Face;
        TCairoFace loaded;
        loaded.Units = ReadDecorationUnits(face);
        // Hinting would move glyph outlines away from the measured advances.
        loaded.Face = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
        unsigned synthesize = 0;
        if (wantsBold && !FaceIsBold(face)) synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
        if (wantsItalic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
        if (synthesize) cairo_ft_font_face_set_synthesize(loaded.Face, synthesize);
        if (cairo_font_face_set_user_data(loaded.Face, &gOwnedFaceKey, owned.get(), ReleaseOwnedFace) !=
            CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(loaded.Face);
            throw EOutOfMemory();
        }
        owned.release();
        return loaded;
    }

    std::map<TKey, TCairoFace> Faces_;
};

TCairoFaceCache& FaceCache() {
    static TCairoFaceCache cache;
    return cache;
}

void SelectFont(cairo_t* cr, const TPlatformFont& font, bool raster) {
    cairo_set_font_face(cr, FaceCache().FaceFor(font).Face);
    cairo_set_font_size(cr, font.PixelsPerEm());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, raster ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

void ShowGlyphRun(cairo_t* cr, const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances, bool raster) {
    SelectFont(cr, font, raster);
    const auto& glyphOf = font.Glyphs();
    std::vector<cairo_glyph_t> glyphs(bytes.size());
    double x = origin.X;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        glyphs[i] = {glyphOf[bytes[i]], x, double(origin.Y)};
        x += advances[i];
    }
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
}

std::vector<TRect> TextDecorations(const TPlatformFont& font, TPoint origin, std::span<const int> advances) {
    std::vector<TRect> lines;
    const TFontRequest& request = font.Request();
    if (!request.Underline && !request.StrikeOut) return lines;
    const TDecorationUnits& units = FaceCache().FaceFor(font).Units;
    const double scale = font.PixelsPerEm() / units.UnitsPerEm;
    const int right = std::accumulate(advances.begin(), advances.end(), origin.X);
    if (request.Underline) {
        const int thickness = std::max(1, int(std::lround(units.UnderlineThickness * scale)));
        // Never on the baseline itself, where it would touch the letters.
        const int top = std::max(1, int(std::lround(-units.UnderlinePosition * scale - thickness / 2.0)));
        lines.push_back({origin.X, origin.Y + top, right, origin.Y + top + thickness});
    }
    if (request.StrikeOut) {
        const int thickness = std::max(1, int(std::lround(units.StrikeoutThickness * scale)));
        const int top = int(std::lround(units.StrikeoutPosition * scale));
        lines.push_back({origin.X, origin.Y - top, right, origin.Y - top + thickness});
    }
    return lines;
}
