#pragma once
// One font file's face: the numbers measuring needs from its tables, in font
// units, and the bytes of each character set mapped to its glyphs. Read once
// per face and shared by every size created from it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TFaceTables {
    int UnitsPerEm = 2048;
    int WinAscent = 0;
    int WinDescent = 0;
    int HheaAscender = 0;
    int HheaDescender = 0;  // negative below the baseline
    int HheaLineGap = 0;
    int AvgCharWidth = 0;
    int MaxAdvance = 0;
    int Weight = 400;
    bool Italic = false;
    bool FixedPitch = false;
    // The lines drawn with the text: positions above the baseline (the
    // underline's is its centre and negative, the strike-out's its top).
    int UnderlinePosition = -200;
    int UnderlineThickness = 100;
    int StrikeoutPosition = 500;
    int StrikeoutThickness = 100;
};

// The glyph and advance (font units) of every byte of one character set.
struct TByteGlyphs {
    std::array<std::uint32_t, 256> Glyphs{};
    std::array<int, 256> Advances{};
};

// A kerning pair between bytes, in font units.
struct TByteKerning {
    std::uint8_t First = 0;
    std::uint8_t Second = 0;
    int Amount = 0;
};

// A glyph's outline in font units, y up: contours of straight and cubic
// segments, each opened by a Move and closed back to where it began.
struct TOutlinePoint {
    double X = 0;
    double Y = 0;
};

enum class TOutlineStep : std::uint8_t { Move, Line, Cubic };

struct TGlyphOutline {
    std::vector<TOutlineStep> Steps;
    // One point a Move or Line, three a Cubic (two controls, then the end).
    std::vector<TOutlinePoint> Points;
};

class TFontLibrary;

class TFaceData {
public:
    TFaceData(std::shared_ptr<TFontLibrary> library, std::string file, int index);
    ~TFaceData();
    TFaceData(const TFaceData&) = delete;
    TFaceData& operator=(const TFaceData&) = delete;

    const std::string& File() const { return File_; }
    int Index() const { return Index_; }
    const TFaceTables& Tables() const { return Tables_; }
    const TByteGlyphs& GlyphsFor(int charSet);
    // Sorted by first, then second byte.
    const std::vector<TByteKerning>& KerningFor(int charSet);
    // Empty for a glyph without one (a space, a bitmap, a glyph the face lacks).
    const TGlyphOutline& GlyphOutline(std::uint32_t glyph);

private:
    struct TFreeType;
    char32_t CharOf(std::uint8_t byte, int charSet) const;
    std::uint32_t GlyphOf(std::uint8_t byte, int charSet) const;
    std::vector<TByteKerning> ReadKerning(int charSet);

    std::shared_ptr<TFontLibrary> Library_;
    std::string File_;
    int Index_ = 0;
    std::unique_ptr<TFreeType> FreeType_;
    TFaceTables Tables_;
    bool HasSymbolMap_ = false;
    std::map<int, TByteGlyphs> Glyphs_;
    std::map<int, std::vector<TByteKerning>> Kerning_;
    std::map<std::uint32_t, TGlyphOutline> Outlines_;
};

// FreeType's library handle, shared by the faces it opened.
std::shared_ptr<TFontLibrary> OpenFontLibrary();
