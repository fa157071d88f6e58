#pragma once
// Fonts as the document model and layout need them: a face found by name and
// character set, its metrics at a pixel size, the advance width of every byte
// of the set and the kerning pairs between bytes, and the families installed.
// All numbers are worked out here from the font's own tables, so measuring
// gives the same result on every machine that has the same font files.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What a caller asks for. Height < 0 asks for a character (em) height of
// -Height pixels; Height > 0 for a cell height (ascent + descent); 0 for the
// default size.
struct TFontRequest {
    std::string FaceName;
    int Height = 0;
    int Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = 1;
    int PitchAndFamily = 0;
};

// Pitch and family bits as fonts describe themselves.
inline constexpr int kFixedPitch = 1;
inline constexpr int kVariablePitch = 2;
inline constexpr int kFamilyRoman = 0x10;
inline constexpr int kFamilySwiss = 0x20;
inline constexpr int kFamilyModern = 0x30;
// Font type flags of an enumerated family.
inline constexpr int kRasterFontType = 1;
inline constexpr int kTrueTypeFontType = 4;

struct TTextMetrics {
    int Height = 0;           // Ascent + Descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;
    int ExternalLeading = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
    int Weight = 400;
    bool Italic = false;
    int CharSet = 0;
    int PitchAndFamily = 0;
};

// A kerning pair between two bytes of the font's character set, in pixels
// of the font's size.
struct TKerningPair {
    std::uint16_t First = 0;
    std::uint16_t Second = 0;
    std::int32_t Amount = 0;
};

struct TFontFamilyInfo {
    std::string Name;
    int CharSet = 0;
    int FontType = kTrueTypeFontType;
    int PitchAndFamily = 0;
};

class TFaceData;
struct TFaceTables;
struct TGlyphOutline;

// One font at one size, as created from a request.
class TPlatformFont {
public:
    TPlatformFont(std::shared_ptr<TFaceData> face, const TFontRequest& request, std::string faceName);
    ~TPlatformFont();
    TPlatformFont(const TPlatformFont&) = delete;
    TPlatformFont& operator=(const TPlatformFont&) = delete;

    const TFontRequest& Request() const { return Request_; }
    // The face actually used: the requested name when that face (or its
    // metric-compatible stand-in) was found, otherwise the substitute's name.
    const std::string& FaceName() const { return FaceName_; }
    const TTextMetrics& Metrics() const { return Metrics_; }
    const std::array<int, 256>& Widths() const { return Widths_; }
    // Sorted by first, then second byte. Read from the font on first use.
    const std::vector<TKerningPair>& KerningPairs() const;
    int PixelsPerEm() const { return PixelsPerEm_; }
    // Where the glyphs are, for drawing.
    const std::string& FontFile() const;
    int FaceIndex() const;
    // The glyph of every byte, for drawing with exactly the measured advances.
    const std::array<std::uint32_t, 256>& Glyphs() const;
    // The face's own numbers in font units, for drawing what the font itself
    // does not draw (underlines, styles the file lacks).
    const TFaceTables& FaceTables() const;
    // The glyph's outline in font units, for drawing where a font file cannot go.
    const TGlyphOutline& GlyphOutline(std::uint32_t glyph) const;

private:
    std::shared_ptr<TFaceData> Face_;
    TFontRequest Request_;
    std::string FaceName_;
    int PixelsPerEm_ = 0;
    TTextMetrics Metrics_;
    std::array<int, 256> Widths_{};
    mutable bool KerningRead_ = false;
    mutable std::vector<TKerningPair> KerningPairs_;
};

class TFontService {
public:
    // The user's fonts, through the user's fontconfig configuration.
    TFontService();
    // Only the fonts a given fontconfig configuration file names (tests).
    explicit TFontService(const std::string& configurationFile);
    ~TFontService();
    TFontService(const TFontService&) = delete;
    TFontService& operator=(const TFontService&) = delete;

    std::unique_ptr<TPlatformFont> CreateFont(const TFontRequest& request);
    // Families that cover `charSet`; for the default set (1) every family
    // once for each set it covers.
    std::vector<TFontFamilyInfo> EnumerateFamilies(int charSet) const;
    // The face name a request would read back, without creating the font.
    std::string ResolveFaceName(const std::string& name, int charSet, int pitchAndFamily = 0) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

// The process-wide service; created over the user's fonts on first use
// unless one was installed before.
TFontService& FontService();
void InstallFontService(std::unique_ptr<TFontService> service);
