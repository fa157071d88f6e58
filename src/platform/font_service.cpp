/*
 * Turns a font request into a font measured in pixels. The catalogue resolves the name to a face,
 * TImpl loads that face once and shares it, and TPlatformFont scales its font units by a
 * pixels-per-em value worked out from the requested height. Widths, glyphs and kerning are all
 * read for the effective character set, which CreateFont puts into the request beforehand. One
 * service serves the whole process, made on first use or put in place by InstallFontService.
 */
#include "platform/font_service.h"

#include <map>
#include <utility>

#include "platform/code_pages.h"
#include "platform/font_catalog.h"
#include "platform/font_face_data.h"

namespace {

// Font units to pixels at `ppem`, to the nearest pixel, halves away from zero.
int ScaleFontUnits(std::int64_t value, int ppem, int unitsPerEm) {
    const std::int64_t product = value * ppem;
    const std::int64_t half = unitsPerEm / 2;
    // Division truncates towards zero, so negative values are rounded as positives and negated. At
    // 16 pixels and 2048 units, 64 units are exactly half a pixel and give 1, and -64 gives -1;
    // adding the half directly would give 0.
    return static_cast<int>(product >= 0 ? (product + half) / unitsPerEm : -((-product + half) / unitsPerEm));
}

constexpr int kDefaultPixelsPerEm = 16;

int PixelsPerEmFor(int height, const TFaceTables& tables) {
    if (height < 0) return -height;
    if (height == 0) return kDefaultPixelsPerEm;
    const int cell = tables.WinAscent + tables.WinDescent;
    // The cell takes the place of the em as divisor: height 20 with 2048 units and a cell of 2288
    // gives 18. The lower limit of 1 keeps tiny heights from vanishing, and a face without a cell
    // uses the height as its em.
    return cell > 0 ? std::max(1, ScaleFontUnits(height, tables.UnitsPerEm, cell)) : height;
}

// The character set a font really writes in: the default set is the
// program's ANSI code page, and a symbol face writes only symbols.
int EffectiveCharSet(int requested, bool symbolFace) {
    // Tested first, so a symbol face overrides even an explicitly requested set.
    if (symbolFace) return kSymbolCharSet;
    if (requested == kDefaultCharSet) return CharSetForCodePage(AnsiCodePage());
    return requested;
}

// Leading outside the cell: what the typographic line gap adds beyond the
// part of the Windows cell that the ascender and descender leave free.
int ExternalLeadingUnits(const TFaceTables& t) {
    // HheaDescender is negative, so subtracting it adds its depth. A cell of 2400 around 2300
    // units leaves 100 free, and a line gap of 150 then gives a leading of 50.
    const int free = (t.WinAscent + t.WinDescent) - (t.HheaAscender - t.HheaDescender);
    return std::max(0, t.HheaLineGap - free);
}

}  // namespace

struct TFontService::TImpl {
    explicit TImpl(const std::string& configuration) : Catalog(configuration), Library(OpenFontLibrary()) {}
    std::shared_ptr<TFaceData> Face(const TCatalogFace& face) {
        // The index is part of the key because one collection file holds several faces. If loading
        // throws, the slot stays null and the next request tries again.
        auto& slot = Faces[{face.File, face.Index}];
        if (!slot) slot = std::make_shared<TFaceData>(Library, face.File, face.Index);
        return slot;
    }
    TFontCatalog Catalog;
    std::shared_ptr<TFontLibrary> Library;
    std::map<std::pair<std::string, int>, std::shared_ptr<TFaceData>> Faces;
};

TPlatformFont::TPlatformFont(std::shared_ptr<TFaceData> face, const TFontRequest& request, std::string faceName)
    : Face_(std::move(face)), Request_(request), FaceName_(std::move(faceName)) {
    const TFaceTables& t = Face_->Tables();
    // Must be set before the first use of scale, which reads it.
    PixelsPerEm_ = PixelsPerEmFor(request.Height, t);
    const auto scale = [&](std::int64_t units) { return ScaleFontUnits(units, PixelsPerEm_, t.UnitsPerEm); };
    Metrics_.Ascent = scale(t.WinAscent);
    Metrics_.Descent = scale(t.WinDescent);
    // Summed from the rounded parts so that Height equals Ascent + Descent exactly, even where it
    // misses the requested cell height a little.
    Metrics_.Height = Metrics_.Ascent + Metrics_.Descent;
    Metrics_.InternalLeading = std::max(0, Metrics_.Height - PixelsPerEm_);
    Metrics_.ExternalLeading = scale(ExternalLeadingUnits(t));
    Metrics_.AveCharWidth = scale(t.AvgCharWidth);
    Metrics_.MaxCharWidth = scale(t.MaxAdvance);
    // Weight and slant repeat the request, not what the face file itself declares.
    Metrics_.Weight = request.Weight;
    Metrics_.Italic = request.Italic;
    Metrics_.CharSet = request.CharSet;
    Metrics_.PitchAndFamily = t.FixedPitch ? kFixedPitch : kVariablePitch;
    const TByteGlyphs& glyphs = Face_->GlyphsFor(request.CharSet);
    for (int b = 0; b < 256; ++b) Widths_[b] = scale(glyphs.Advances[b]);
}

TPlatformFont::~TPlatformFont() = default;

const std::vector<TKerningPair>& TPlatformFont::KerningPairs() const {
    if (!KerningRead_) {
        const TFaceTables& t = Face_->Tables();
        // Pairs that round to nothing are dropped: at 16 pixels and 2048 units, -50 disappears and
        // -80 becomes -1. The order of KerningFor is kept.
        for (const TByteKerning& pair : Face_->KerningFor(Request_.CharSet))
            if (const int amount = ScaleFontUnits(pair.Amount, PixelsPerEm_, t.UnitsPerEm))
                KerningPairs_.push_back({pair.First, pair.Second, amount});
        // A separate flag, because an empty list is also a valid result and would otherwise be
        // read again on each call.
        KerningRead_ = true;
    }
    return KerningPairs_;
}

const std::string& TPlatformFont::FontFile() const { return Face_->File(); }
int TPlatformFont::FaceIndex() const { return Face_->Index(); }
const TFaceTables& TPlatformFont::FaceTables() const { return Face_->Tables(); }
const TGlyphOutline& TPlatformFont::GlyphOutline(std::uint32_t glyph) const { return Face_->GlyphOutline(glyph); }
const std::array<std::uint32_t, 256>& TPlatformFont::Glyphs() const { return Face_->GlyphsFor(Request_.CharSet).Glyphs; }

TFontService::TFontService() : Impl_(std::make_unique<TImpl>(std::string())) {}
TFontService::TFontService(const std::string& configurationFile) : Impl_(std::make_unique<TImpl>(configurationFile)) {}
TFontService::~TFontService() = default;

std::unique_ptr<TPlatformFont> TFontService::CreateFont(const TFontRequest& request) {
    const TResolvedFace resolved = Impl_->Catalog.Resolve(request.FaceName, request.CharSet, request.PitchAndFamily,
                                                          request.Weight, request.Italic);
    TFontRequest effective = request;
    // Resolve has seen the set as requested; from here on the font carries the one it really
    // writes in.
    effective.CharSet = EffectiveCharSet(request.CharSet, resolved.Family->IsSymbol());
    return std::make_unique<TPlatformFont>(Impl_->Face(*resolved.Face), effective, resolved.ReadBackName);
}

std::vector<TFontFamilyInfo> TFontService::EnumerateFamilies(int charSet) const {
    std::vector<TFontFamilyInfo> result;
    for (const TCatalogFamily& family : Impl_->Catalog.Families()) {
        const int pitch = family.FixedPitch ? kFixedPitch | kFamilyModern : kVariablePitch;
        const int type = family.Scalable ? kTrueTypeFontType : kRasterFontType;
        // A family appears once per matching set, so the default set lists one that covers three
        // sets three times.
        for (const int covered : family.CharSets)
            if (charSet == kDefaultCharSet || covered == charSet) result.push_back({family.Name, covered, type, pitch});
    }
    return result;
}

std::string TFontService::ResolveFaceName(const std::string& name, int charSet, int pitchAndFamily) const {
    // Asks for a regular upright face, as only the name is wanted; no font file is loaded through
    // TImpl.
    return Impl_->Catalog.Resolve(name, charSet, pitchAndFamily, 400, false).ReadBackName;
}

namespace {
std::unique_ptr<TFontService>& InstalledService() {
    // A local static is built on the first call, so the slot is ready even for code that runs
    // during static initialisation.
    static std::unique_ptr<TFontService> service;
    return service;
}
}  // namespace

TFontService& FontService() {
    auto& service = InstalledService();
    if (!service) service = std::make_unique<TFontService>();
    return *service;
}

// The former service is destroyed here, so references FontService gave out before no longer hold,
// while fonts already created keep their faces alive. Installing null makes the next FontService
// call build the default service.
void InstallFontService(std::unique_ptr<TFontService> service) { InstalledService() = std::move(service); }
