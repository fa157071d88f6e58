/*
 * Draws runs of glyphs with cairo from FreeType faces. ShowGlyphRun selects the font, which looks
 * up or loads a cairo face in a cache that lives until the program ends, and then places the
 * glyphs by the caller's advances. The FreeType face is tied to the cairo face as user data, so it
 * is freed when cairo drops the last reference. The cache takes no lock.
 */
#include "platform/text_painter.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/errors.h"
#include "platform/font_service.h"
#include "platform/text_decorations.h"

namespace {

// A FreeType face with a library of its own, so that it can be released
// whenever cairo lets go of it, independently of every other face.
struct TOwnedFace {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    // The face goes before the library that made it; null handles let a half-finished load clean
    // up too.
    ~TOwnedFace() {
        if (Face) FT_Done_Face(Face);
        if (Library) FT_Done_FreeType(Library);
    }
};

// Cairo tells user data apart by the address of the key, so its content is not used.
cairo_user_data_key_t gOwnedFaceKey;

void ReleaseOwnedFace(void* data) { std::unique_ptr<TOwnedFace> owned(static_cast<TOwnedFace*>(data)); }

// Faces loaded for drawing, one for each font file, face index and the style
// that must be synthesised because the file lacks it.
class TCairoFaceCache {
public:
    ~TCairoFaceCache() {
        for (auto& [key, face] : Faces_) cairo_font_face_destroy(face);
    }

    cairo_font_face_t* FaceFor(const TPlatformFont& font) {
        const TSyntheticStyle synthetic = SyntheticStyle(font);
        const TKey key{font.FontFile(), font.FaceIndex(), synthetic.Bold, synthetic.Italic};
        auto found = Faces_.find(key);
        // Load runs before emplace, so a face that fails to load leaves no entry and is tried
        // again next time.
        if (found == Faces_.end()) found = Faces_.emplace(key, Load(key)).first;
        return found->second;
    }

private:
    using TKey = std::tuple<std::string, int, bool, bool>;

    static cairo_font_face_t* Load(const TKey& key) {
        const auto& [file, index, synthesizeBold, synthesizeItalic] = key;
        auto owned = std::make_unique<TOwnedFace>();
        // FreeType returns nonzero on failure; the throw then lets owned free what was opened.
        if (FT_Init_FreeType(&owned->Library) || FT_New_Face(owned->Library, file.c_str(), index, &owned->Face))
            throw EGeneralError("Cannot load the font \"" + file + "\" for drawing - TCanvas.DrawText");
        // Hinting would move glyph outlines away from the measured advances.
        cairo_font_face_t* loaded = cairo_ft_font_face_create_for_ft_face(owned->Face, FT_LOAD_NO_HINTING);
        unsigned synthesize = 0;
        if (synthesizeBold) synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
        if (synthesizeItalic) synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
        if (synthesize) cairo_ft_font_face_set_synthesize(loaded, synthesize);
        if (cairo_font_face_set_user_data(loaded, &gOwnedFaceKey, owned.get(), ReleaseOwnedFace) !=
            CAIRO_STATUS_SUCCESS) {
            // Here owned still holds the FreeType face, so the cairo face that uses it goes first.
            cairo_font_face_destroy(loaded);
            throw EOutOfMemory();
        }
        // From here cairo owns it and frees it through ReleaseOwnedFace.
        owned.release();
        return loaded;
    }

    std::map<TKey, cairo_font_face_t*> Faces_;
};

TCairoFaceCache& FaceCache() {
    static TCairoFaceCache cache;
    return cache;
}

void SelectFont(cairo_t* cr, const TPlatformFont& font) {
    cairo_set_font_face(cr, FaceCache().FaceFor(font));
    cairo_set_font_size(cr, font.PixelsPerEm());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    // Cairo has copied the options into the context.
    cairo_font_options_destroy(options);
}

}  // namespace

void ShowGlyphRun(cairo_t* cr, const TPlatformFont& font, TPoint origin, std::span<const std::uint8_t> bytes,
                  std::span<const int> advances) {
    SelectFont(cr, font);
    const auto& glyphOf = font.Glyphs();
    std::vector<cairo_glyph_t> glyphs(bytes.size());
    double x = origin.X;
    // Needs an advance for each byte. Positions are absolute: origin 10 with advances 5 and 6 puts
    // the glyphs at x 10 and 15.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        glyphs[i] = {glyphOf[bytes[i]], x, double(origin.Y)};
        x += advances[i];
    }
    cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
}
