#pragma once
// A font file's face as a PDF font needs it: its glyphs' widths, the numbers
// of its font descriptor and the program to embed, cut down to the glyphs a
// document shows. Private to the PDF canvas.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct TPdfFontMetrics {
    // Thousandths of an em.
    int Ascent = 0;
    int Descent = 0;  // negative below the baseline
    int CapHeight = 0;
    int BoxLeft = 0, BoxBottom = 0, BoxRight = 0, BoxTop = 0;
    double ItalicAngle = 0;
    bool FixedPitch = false;
    bool Italic = false;
};

class TPdfFontProgram {
public:
    // EGeneralError when the file cannot be read as a font.
    TPdfFontProgram(const std::string& file, int faceIndex);
    ~TPdfFontProgram();
    TPdfFontProgram(const TPdfFontProgram&) = delete;
    TPdfFontProgram& operator=(const TPdfFontProgram&) = delete;

    unsigned GlyphCount() const;
    // False for a file whose glyphs a PDF font cannot hold (a Type 1 file).
    bool CanEmbed() const;
    // The glyph's advance in thousandths of an em.
    int Width(std::uint32_t glyph) const;
    // Only the characters a PDF name may hold; never empty.
    std::string PostScriptName() const;
    TPdfFontMetrics Metrics() const;
    // Compact font format outlines (embedded as OpenType) rather than TrueType ones.
    bool HasCffOutlines() const;
    // The program with at least `glyphs`, each keeping its glyph id; the
    // face's whole file when it cannot be cut down.
    std::string Subset(std::span<const std::uint32_t> glyphs) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};
