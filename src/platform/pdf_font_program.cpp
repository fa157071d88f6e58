/*
 * Opens one face of a font file with HarfBuzz and answers what a PDF font needs from it: advances,
 * descriptor numbers, a name and the bytes to embed. The constructor builds blob, face and font,
 * each from the one before, and the other methods read through these handles. Measurements are
 * taken in font units and scaled to thousandths of an em on the way out.
 */
#include "platform/pdf_font_program.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <cctype>
#include <cmath>

#include "foundation/errors.h"

namespace {

// Copies the bytes, so the result outlives the blob; a blob without data gives an empty string.
std::string BlobBytes(hb_blob_t* blob) {
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return data ? std::string(data, length) : std::string();
}

// A signed 16-bit big-endian number of a table.
int TableShort(const std::string& table, std::size_t at) {
    // A missing or short table reads as zeros instead of past its end.
    if (at + 2 > table.size()) return 0;
    // Going through uint8_t keeps a negative char from spreading its sign over the high byte.
    // Bytes FF 38 make 65336, which is -200 as a signed number.
    return std::int16_t(std::uint16_t(std::uint8_t(table[at]) << 8 | std::uint8_t(table[at + 1])));
}

}  // namespace

struct TPdfFontProgram::TImpl {
    hb_blob_t* File = nullptr;
    hb_face_t* Face = nullptr;
    hb_font_t* Font = nullptr;
    unsigned UnitsPerEm = 1000;

    // The handles start null and HarfBuzz ignores null here, so this also cleans up when the
    // constructor throws half way.
    ~TImpl() {
        hb_font_destroy(Font);
        hb_face_destroy(Face);
        hb_blob_destroy(File);
    }

    // With 2048 units per em, 1229 units become 600.1 and round to 600.
    int Thousandths(double units) const { return int(std::lround(units * 1000.0 / UnitsPerEm)); }

    std::string Table(hb_tag_t tag) const {
        hb_blob_t* blob = hb_face_reference_table(Face, tag);
        std::string bytes = BlobBytes(blob);
        hb_blob_destroy(blob);
        return bytes;
    }
};

TPdfFontProgram::TPdfFontProgram(const std::string& file, int faceIndex) : Impl_(std::make_unique<TImpl>()) {
    Impl_->File = hb_blob_create_from_file_or_fail(file.c_str());
    if (!Impl_->File) throw EGeneralError("TPdfCanvas: cannot read the font \"" + file + "\" to embed it");
    // Data that holds no usable face does not throw here; it shows up as a glyph count of 0, which
    // CanEmbed turns into false.
    Impl_->Face = hb_face_create(Impl_->File, unsigned(faceIndex));
    // No scale is set, so HarfBuzz keeps its default of one unit per font unit, which Thousandths
    // relies on.
    Impl_->Font = hb_font_create(Impl_->Face);
    Impl_->UnitsPerEm = hb_face_get_upem(Impl_->Face);
}

TPdfFontProgram::~TPdfFontProgram() = default;

unsigned TPdfFontProgram::GlyphCount() const { return hb_face_get_glyph_count(Impl_->Face); }

bool TPdfFontProgram::CanEmbed() const { return Impl_->UnitsPerEm != 0 && GlyphCount() != 0; }

int TPdfFontProgram::Width(std::uint32_t glyph) const {
    return Impl_->Thousandths(hb_font_get_glyph_h_advance(Impl_->Font, glyph));
}

std::string TPdfFontProgram::PostScriptName() const {
    char name[128] = {};
    // Goes in as the buffer's size, so a longer name is cut. The zeroed buffer leaves an empty
    // string when the face has no such name, and that ends as "Font".
    unsigned length = sizeof name;
    hb_ot_name_get_utf8(Impl_->Face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    std::string result;
    for (const char* c = name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-' || *c == '_') result += *c;
    return result.empty() ? "Font" : result;
}

TPdfFontMetrics TPdfFontProgram::Metrics() const {
    const TImpl& impl = *Impl_;
    TPdfFontMetrics metrics;
    hb_font_extents_t extents{};
    hb_font_get_h_extents(impl.Font, &extents);
    metrics.Ascent = impl.Thousandths(extents.ascender);
    metrics.Descent = impl.Thousandths(extents.descender);
    hb_position_t capHeight = 0;
    // A face that states no capital height gets its ascent instead.
    metrics.CapHeight = hb_ot_metrics_get_position(impl.Font, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)
                            ? impl.Thousandths(capHeight)
                            : metrics.Ascent;
    // The head table keeps the box round all glyphs at bytes 36 to 43.
    const std::string head = impl.Table(HB_TAG('h', 'e', 'a', 'd'));
    metrics.BoxLeft = impl.Thousandths(TableShort(head, 36));
    metrics.BoxBottom = impl.Thousandths(TableShort(head, 38));
    metrics.BoxRight = impl.Thousandths(TableShort(head, 40));
    metrics.BoxTop = impl.Thousandths(TableShort(head, 42));
    metrics.ItalicAngle = hb_style_get_value(impl.Font, HB_STYLE_TAG_SLANT_ANGLE);
    // A face that is merely slanted counts as italic too.
    metrics.Italic = hb_style_get_value(impl.Font, HB_STYLE_TAG_ITALIC) > 0 || metrics.ItalicAngle != 0;
    // The post table's isFixedPitch is a 32-bit number at byte 12.
    const std::string post = impl.Table(HB_TAG('p', 'o', 's', 't'));
    // Both halves are tested because the usual value 1 sits in the lower one: the halves are 0 and
    // 1.
    metrics.FixedPitch = TableShort(post, 12) != 0 || TableShort(post, 14) != 0;
    return metrics;
}

bool TPdfFontProgram::HasCffOutlines() const {
    hb_blob_t* cff = hb_face_reference_table(Impl_->Face, HB_TAG('C', 'F', 'F', ' '));
    // HarfBuzz hands out an empty blob for an absent table, so the length tells, not the pointer.
    const bool present = hb_blob_get_length(cff) > 0;
    hb_blob_destroy(cff);
    return present;
}

std::string TPdfFontProgram::Subset(std::span<const std::uint32_t> glyphs) const {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_face_t* subset = nullptr;
    if (input) {
        hb_set_t* keep = hb_subset_input_glyph_set(input);
        for (const std::uint32_t glyph : glyphs) hb_set_add(keep, glyph);
        // Text on the pages is coded by the face's own glyph ids; renumbered glyphs would make
        // those codes show other shapes. The second flag keeps the drawing of glyph 0, the one
        // shown for a missing character.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
        subset = hb_subset_or_fail(Impl_->Face, input);
        hb_subset_input_destroy(input);
    }
    // Either branch yields a reference of its own, so the single destroy below fits both.
    hb_blob_t* blob = subset ? hb_face_reference_blob(subset) : hb_blob_reference(Impl_->File);
    std::string bytes = BlobBytes(blob);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    return bytes;
}
