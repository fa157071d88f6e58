/*
 * Measures kerning by shaping pairs of characters with HarfBuzz and comparing the result with the
 * glyphs' plain advances. The blob, face, font and buffer are built on each other and released
 * through the closers below. A first pass records the plain advance of each byte's glyph; a second
 * shapes the ordered pairs of bytes that have one, reusing a single buffer.
 */
#include "platform/gpos_kerning.h"

#include <hb-ot.h>
#include <hb.h>

#include <memory>

namespace {

struct TBlobCloser { void operator()(hb_blob_t* b) const { hb_blob_destroy(b); } };
struct TFaceCloser { void operator()(hb_face_t* f) const { hb_face_destroy(f); } };
struct TFontCloser { void operator()(hb_font_t* f) const { hb_font_destroy(f); } };
struct TBufferCloser { void operator()(hb_buffer_t* b) const { hb_buffer_destroy(b); } };

// Only kerning: ligatures and contextual forms would change the glyphs.
const hb_feature_t kFeatures[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

}  // namespace

std::vector<TByteKerning> ShapedPairKerning(const std::string& file, int index, const std::array<char32_t, 256>& chars) {
    std::unique_ptr<hb_blob_t, TBlobCloser> blob(hb_blob_create_from_file(file.c_str()));
    std::unique_ptr<hb_face_t, TFaceCloser> face(hb_face_create(blob.get(), static_cast<unsigned>(index)));
    if (!hb_ot_layout_has_positioning(face.get())) return {};
    std::unique_ptr<hb_font_t, TFontCloser> font(hb_font_create(face.get()));
    const int upem = static_cast<int>(hb_face_get_upem(face.get()));
    // With the scale equal to the units per em, HarfBuzz reports positions directly in font units.
    hb_font_set_scale(font.get(), upem, upem);
    std::unique_ptr<hb_buffer_t, TBufferCloser> buffer(hb_buffer_create());

    // Zero also marks a byte to skip: it has no character, the font has no glyph for it, or the
    // glyph has no width.
    std::array<hb_position_t, 256> nominal{};
    for (int b = 0; b < 256; ++b) {
        hb_codepoint_t glyph = 0;
        if (chars[b] && hb_font_get_nominal_glyph(font.get(), chars[b], &glyph))
            nominal[b] = hb_font_get_glyph_h_advance(font.get(), glyph);
    }
    std::vector<TByteKerning> result;
    for (int first = 0; first < 256; ++first) {
        if (!nominal[first]) continue;
        for (int second = 0; second < 256; ++second) {
            if (!nominal[second]) continue;
            // Clearing also drops the direction and script, so they are set again for each pair.
            hb_buffer_clear_contents(buffer.get());
            const std::uint32_t text[2] = {chars[first], chars[second]};
            hb_buffer_add_utf32(buffer.get(), text, 2, 0, 2);
            hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
            hb_buffer_guess_segment_properties(buffer.get());
            hb_shape(font.get(), buffer.get(), kFeatures, std::size(kFeatures));
            unsigned count = 0;
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
            // Amounts are only meaningful while each character still has its own glyph.
            if (count != 2) continue;
            // A first glyph 600 units wide that is shaped to 550, with no offset on the second,
            // gives -50.
            const int amount = positions[0].x_advance - nominal[first] + positions[1].x_offset;
            if (amount != 0)
                result.push_back({static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), amount});
        }
    }
    return result;
}
