/*
 * Gathers the faces that text is drawn in and writes each as an embedded composite font once its
 * glyphs are known. FontFor finds or makes the font of a face and fixes its object number and
 * resource name at once, so pages can refer to it before it is written. While text is drawn, Use
 * marks the glyphs shown; Write turns the marks into the subset, the widths and the character map.
 * WriteAll therefore belongs after the last text, since a glyph marked later would be missing from
 * all three.
 */
#include "platform/pdf_fonts.h"

#include <functional>
#include <string_view>
#include <utility>

#include "platform/font_service.h"
#include "platform/pdf_font_program.h"
#include "platform/pdf_syntax.h"
#include "platform/pdf_to_unicode.h"
#include "platform/pdf_writer.h"

namespace {

// Bits of the descriptor's /Flags, joined by or: an italic fixed-pitch face gets 4 + 1 + 64 = 69.
constexpr int kFixedPitchFlag = 1;
constexpr int kSymbolicFlag = 4;
constexpr int kItalicFlag = 64;
// Readers want a stem width; nothing measures it, so a common one is given.
constexpr int kStemV = 80;

// Six capitals that mark an embedded program as a subset, different for
// different fonts and sets of glyphs.
std::string SubsetTag(const std::string& name, const std::vector<std::uint32_t>& glyphs) {
    std::size_t hash = std::hash<std::string_view>()(
        {reinterpret_cast<const char*>(glyphs.data()), glyphs.size() * sizeof(std::uint32_t)});
    hash ^= std::hash<std::string>()(name) * 31;
    std::string tag;
    // Takes base-26 digits from the low end: a hash of 731 leaves 3, 2, 1 and then zeros, which
    // gives DCBAAA.
    for (int i = 0; i < 6; ++i, hash /= 26) tag += char('A' + hash % 26);
    return tag + '+';
}

// [first [w w w] first [w] ...]: runs of consecutive glyph ids share an entry.
std::string WidthArray(const std::vector<std::uint32_t>& glyphs, const TPdfFont& font) {
    // Expects ascending ids without duplicates, as Write builds them. Glyphs 0, 5, 6, 9 with
    // widths 500, 600, 610, 250 give [0[500]5[600 610]9[250]].
    std::string out = "[";
    for (std::size_t i = 0; i < glyphs.size();) {
        AppendInt(out, glyphs[i]);
        out += '[';
        std::size_t j = i;
        // The body runs before the test, so a run has at least one glyph: i moves on each time and
        // glyphs[j - 1] exists.
        do {
            if (j > i) out += ' ';
            AppendInt(out, font.Width(glyphs[j]));
            ++j;
        } while (j < glyphs.size() && glyphs[j] == glyphs[j - 1] + 1);
        out += ']';
        i = j;
    }
    return out + ']';
}

std::string Descriptor(const std::string& baseFont, const TPdfFontMetrics& m, bool cff, int program) {
    std::string d = "<</Type/FontDescriptor/FontName/" + baseFont + "/Flags ";
    AppendInt(d, kSymbolicFlag | (m.FixedPitch ? kFixedPitchFlag : 0) | (m.Italic ? kItalicFlag : 0));
    d += "/FontBBox[";
    for (const int v : {m.BoxLeft, m.BoxBottom, m.BoxRight, m.BoxTop}) {
        AppendInt(d, v);
        d += ' ';
    }
    d += "]/ItalicAngle ";
    AppendReal(d, m.ItalicAngle);
    d += "/Ascent ";
    AppendInt(d, m.Ascent);
    d += "/Descent ";
    AppendInt(d, m.Descent);
    d += "/CapHeight ";
    AppendInt(d, m.CapHeight);
    d += "/StemV ";
    AppendInt(d, kStemV);
    // PDF expects a TrueType program under FontFile2 and an OpenType one with CFF outlines under
    // FontFile3; Write adds the matching stream entries.
    d += cff ? "/FontFile3 " : "/FontFile2 ";
    AppendReference(d, program);
    return d + ">>";
}

}  // namespace

TPdfFont::TPdfFont(const std::string& file, int faceIndex, std::unique_ptr<TPdfFontProgram> program,
                   std::string resourceName, int object)
    : File_(file),
      FaceIndex_(faceIndex),
      ResourceName_(std::move(resourceName)),
      Object_(object),
      Program_(std::move(program)) {
    // Reads every advance up front, so Width is a plain lookup while text is laid out. The three
    // vectors share one size and are indexed by glyph id. Program_ is used here because the
    // parameter has been moved from.
    const unsigned count = Program_->GlyphCount();
    Widths_.resize(count);
    for (unsigned g = 0; g < count; ++g) Widths_[g] = Program_->Width(g);
    Used_.resize(count);
    Chars_.resize(count);
}

// Defined here because the unique_ptr needs the complete TPdfFontProgram, which the header only
// declares.
TPdfFont::~TPdfFont() = default;

int TPdfFont::Width(std::uint32_t glyph) const { return glyph < Widths_.size() ? Widths_[glyph] : 0; }

void TPdfFont::Use(std::uint32_t glyph, char32_t ch) {
    // The first call for a glyph decides, even when its character is 0, meaning none.
    if (glyph >= Used_.size() || Used_[glyph]) return;
    Used_[glyph] = true;
    Chars_[glyph] = ch;
}

void TPdfFont::Write(TPdfWriter& writer) const {
    // Glyph 0 is in the list whether it was shown or not, as a font program needs its
    // missing-glyph shape. The loop skips it so that it is not listed twice.
    std::vector<std::uint32_t> glyphs{0};
    std::vector<std::pair<std::uint32_t, char32_t>> chars;
    for (std::uint32_t g = 0; g < Used_.size(); ++g) {
        if (!Used_[g]) continue;
        if (g == 0) continue;
        glyphs.push_back(g);
        // The missing glyph stands for every character the face lacks, so it reads as none.
        if (Chars_[g] != 0) chars.emplace_back(g, Chars_[g]);
    }
    const bool cff = Program_->HasCffOutlines();
    const std::string name = Program_->PostScriptName();
    const std::string baseFont = SubsetTag(name, glyphs) + name;
    // The numbers are taken before anything is written because the objects refer to one another.
    const int descendant = writer.NewObject();
    const int descriptor = writer.NewObject();
    const int program = writer.NewObject();
    const int toUnicode = writer.NewObject();

    const std::string bytes = Program_->Subset(glyphs);
    std::string programEntries;
    if (cff) {
        programEntries = "/Subtype/OpenType";
    } else {
        // Length1 is the size of the TrueType program before any compression of the stream.
        programEntries = "/Length1 ";
        AppendInt(programEntries, std::int64_t(bytes.size()));
    }
    writer.WriteStream(program, programEntries, bytes);
    writer.WriteObject(descriptor, Descriptor(baseFont, Program_->Metrics(), cff, program));
    writer.WriteStream(toUnicode, "", ToUnicodeCMap(chars));

    std::string cid = cff ? "<</Type/Font/Subtype/CIDFontType0/BaseFont/" : "<</Type/Font/Subtype/CIDFontType2/BaseFont/";
    cid += baseFont;
    cid += "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
    AppendReference(cid, descriptor);
    // PDF takes a glyph not listed in /W as 1000 wide, so the array covers each glyph marked as
    // used.
    cid += "/W";
    cid += WidthArray(glyphs, *this);
    // Codes equal glyph ids, so the map is the identity; this holds because the subset keeps the
    // ids. The entry exists for TrueType descendants only.
    if (!cff) cid += "/CIDToGIDMap/Identity";
    writer.WriteObject(descendant, cid + ">>");

    std::string type0 = "<</Type/Font/Subtype/Type0/BaseFont/" + baseFont + "/Encoding/Identity-H/DescendantFonts[";
    AppendReference(type0, descendant);
    type0 += "]/ToUnicode ";
    AppendReference(type0, toUnicode);
    // Object_ is the number FontFor reserved and the resource dictionary names.
    writer.WriteObject(Object_, type0 + ">>");
}

TPdfFonts::TPdfFonts() = default;
TPdfFonts::~TPdfFonts() = default;

TPdfFont* TPdfFonts::FontFor(const TPlatformFont& font, TPdfWriter& writer) {
    // Runs mostly come one after the other in the same face.
    if (Last_ && Last_->IsFace(font.FontFile(), font.FaceIndex())) return Last_;
    // The fonts are held by pointer, so Last_ and the pointers handed out stay valid when the
    // vector grows.
    for (const auto& known : Fonts_)
        if (known->IsFace(font.FontFile(), font.FaceIndex())) return Last_ = known.get();
    // Asked before the file is opened, so a face once refused is not loaded again for each run of
    // text.
    if (CannotEmbed(font)) return nullptr;
    auto program = std::make_unique<TPdfFontProgram>(font.FontFile(), font.FaceIndex());
    if (!program->CanEmbed()) {
        Unembeddable_.emplace_back(font.FontFile(), font.FaceIndex());
        return nullptr;
    }
    // Fonts are only ever added, so the count gives a fresh name: F1, then F2.
    const std::string name = "F" + std::to_string(Fonts_.size() + 1);
    Fonts_.push_back(
        std::make_unique<TPdfFont>(font.FontFile(), font.FaceIndex(), std::move(program), name, writer.NewObject()));
    return Last_ = Fonts_.back().get();
}

bool TPdfFonts::CannotEmbed(const TPlatformFont& font) const {
    for (const auto& [file, index] : Unembeddable_)
        if (index == font.FaceIndex() && file == font.FontFile()) return true;
    return false;
}

void TPdfFonts::WriteAll(TPdfWriter& writer) const {
    for (const auto& font : Fonts_) font->Write(writer);
}

void TPdfFonts::AppendResources(std::string& out) const {
    // Needs only names and object numbers, so it works before or after WriteAll. The slash of the
    // next name is separator enough.
    for (const auto& font : Fonts_) {
        out += '/';
        out += font->ResourceName();
        out += ' ';
        AppendReference(out, font->Object());
    }
}
