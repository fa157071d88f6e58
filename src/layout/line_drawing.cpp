// The text of a line: the scan of its encoded content into runs, each drawn at
// the screen x of its first boundary with the differences of the boundaries'
// screen x as advances, so that however a run is split it lands in place.
#include "layout/line_drawing.h"

#include <algorithm>

#include "layout/line_drawer.h"
#include "layout/line_metrics.h"
#include "layout/line_states.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "layout/screen_x.h"
#include "layout/service_bitmap.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/units.h"
#include "platform/canvas.h"

namespace {

// Turns a laid-out line into drawing calls. DrawLine chooses the surface, the target itself when
// printing and otherwise a bitmap copied to the window, and DrawLineContent runs a TLineDrawer on
// it. The constructor fixes the x of every boundary and the bytes to show; the scan then walks
// text and tags, collecting characters into a pending run that is flushed before the format
// changes or something else is drawn. Between steps the current character C_ equals R_ + N_, the
// start of the run plus its length, and new cases in the scan must keep it so.
constexpr std::uint8_t kBulletGlyph = 0xB7;
// The least distance from the bullet's left edge to the start of the text.
constexpr std::int32_t kMinBulletAdvance = 270;  // twips

// The glyph shown for a plain-text code while special symbols are visible.
std::uint8_t DisplayGlyph(std::uint8_t code) {
    switch (code) {
    case scParagraphEnd: return 0xB6;
    case scNonbreakingSpace: return 0xB0;
    case scNonbreakingHyphen: return 0x96;
    case scLongDash: return 0x97;
    case scShortDash: return 0x96;
    case scOptionalHyphen: return '-';
    case ' ': return 0xB7;
    default: return code;
    }
}

// What a hidden nonbreaking space, nonbreaking hyphen or dash shows.
std::uint8_t HiddenGlyph(std::uint8_t code) {
    switch (code) {
    case scNonbreakingSpace: return ' ';
    case scNonbreakingHyphen: return '-';
    case scLongDash: return 0x97;
    default: return 0x96;
    }
}

std::int32_t ParIndexOf(const TDocument& doc, const TParagraph& paragraph) {
    return paragraph.ParIndex >= 0 ? paragraph.ParIndex : doc.IndexOfParagraph(paragraph);
}

}  // namespace

TLineDrawer::TLineDrawer(TDocument& doc, const TParLine& line, const TLineSurface& surface, const TParLine* next)
    : Doc_(doc),
      Line_(line),
      Paragraph_(*line.Paragraph),
      Surface_(surface),
      Canvas_(*surface.Canvas),
      Printing_(doc.HasDocState(dsPrinting)),
      Visible_(doc.HasDocState(dsShowSpecialSymbols) && !doc.HasDocState(dsPrinting)),
      H_(ScreenHeight(doc, line, next)),
      B_(ScreenBaseline(doc, line)),
      ParIndex_(ParIndexOf(doc, *line.Paragraph)) {
    const std::int32_t first = line.GetPreciseCharPositions(0);
    const std::int32_t start = doc.PageParams().ScreenLeftMargin + LineStartScreenX(first, doc.MarginZoom);
    Xs_.resize(static_cast<std::size_t>(line.Count) + 1);
    // Each x is measured from the line's first boundary, not from its neighbour, so rounding does
    // not add up along the line. Count characters need Count + 1 boundaries, the last being the
    // right edge.
    for (std::int32_t k = 0; k <= line.Count; ++k)
        Xs_[static_cast<std::size_t>(k)] =
            start + BoundaryOffsetX(first, line.GetPreciseCharPositions(k), doc.MarginZoom);
    const std::uint8_t* plain = Paragraph_.PlainText().Data() + line.CharStart;
    Display_.assign(reinterpret_cast<const char*>(plain), static_cast<std::size_t>(line.Count));
    if (Visible_)
        for (char& c : Display_) c = static_cast<char>(DisplayGlyph(static_cast<std::uint8_t>(c)));
}

void TLineDrawer::Draw() {
    DrawMarginMarks();
    // Tags in the content record only changes, so a line that starts inside a paragraph needs the
    // format in force at its first byte before the scan begins.
    Format_ = LoadLineState(Paragraph_.LineStates, Line_.StateOffset);
    SetTextColor();
    FontDirty_ = true;
    Scan();
    // Flushing with no pending run can still draw the bullet. That matters when nothing has been
    // passed, as in an empty paragraph with its mark hidden, and when the line holds only objects.
    if (N_ > 0 || R_ == 0 || O_ == Line_.Count) Flush();
    DrawBarTabs();
    if (Printing_) return;
    DrawSelection();
    DrawMarginLines();
}

void TLineDrawer::Scan() {
    const std::uint8_t* content = Paragraph_.Content().Data();
    const std::int32_t end = Line_.ByteStart + Line_.ByteLength;
    std::int32_t at = Line_.ByteStart;
    while (at < end) {
        if (content[at] != 0) {
            std::int32_t n = 0;
            while (at + n < end && content[at + n] != 0) ++n;
            N_ += n;
            C_ += n;
            at += n;
            continue;
        }
        // A tag cut off by the line's end stops the scan rather than being read past it.
        if (at + kTagSize > end) break;
        const TParTag tag = ReadTag(content + at);
        at += kTagSize;
        ScanTag(tag.Kind, tag.Aux, tag.Value);
    }
}

void TLineDrawer::ScanTag(std::uint8_t kind, std::uint8_t aux, std::int32_t value) {
    if (kind == tkSpecialChar) {
        SpecialChar(static_cast<std::uint8_t>(value & 0xFF), aux);
        return;
    }
    if (kind == tkPicture || kind == tkOLEObject) {
        if (N_ > 0) Flush();
        if (C_ < Line_.Count) DrawObject(value);
        // An object takes one character position. Moving R_ as well keeps its byte out of the next
        // run, and O_ lets the bullet test see that only objects have gone by.
        ++C_;
        ++R_;
        ++O_;
        return;
    }
    // Expansion, kerning and language are in the boundaries already.
    if (kind > tkLastCharAttribute || kind == caExpansion || kind == caKerning || kind == caLanguage) return;
    // The pending characters belong to the old format, so they must be drawn before the new value
    // is stored.
    if (N_ > 0) Flush();
    Format_[kind] = value;
    if (kind == caColor)
        SetTextColor();
    else
        FontDirty_ = true;
}

void TLineDrawer::SpecialChar(std::uint8_t code, std::uint8_t aux) {
    switch (code) {
    case scParagraphEnd:
        if (Visible_) ++N_, ++C_;
        return;
    case scLineBreak:
        if (!Visible_) return;
        if (N_ > 0) Flush();
        DrawLineBreakArrow();
        return;
    case scPageBreak:
        if (!Visible_) return;
        if (N_ > 0) Flush();
        DrawPageBreakLabel();
        return;
    case scTab:
        if (N_ > 0) Flush();
        DrawTab(aux);
        ++C_;
        ++R_;
        return;
    case scNonbreakingSpace:
    case scNonbreakingHyphen:
    case scLongDash:
    case scShortDash:
        if (Visible_) {
            ++N_, ++C_;
            return;
        }
        // Display_ holds a glyph for these codes only while symbols are visible. Hidden, it still
        // holds the raw code, so the character cannot join a run and is drawn alone.
        if (N_ > 0) Flush();
        DrawLoneChar(HiddenGlyph(code));
        return;
    case scOptionalHyphen: {
        if (N_ > 0) Flush();
        // An optional hyphen shows only where the layout gave it room. Precise positions 400 and
        // 440 mean a hyphen is drawn; 400 and 400 mean the character is stepped over. The test on
        // C_ keeps C_ + 1 within the boundaries.
        const bool hasWidth = C_ < Line_.Count &&
                              Line_.GetPreciseCharPositions(C_ + 1) - Line_.GetPreciseCharPositions(C_) >= 8;
        if (Visible_) DrawOptionalHyphenMarker();
        if (hasWidth && Visible_) {
            ++N_, ++C_;
        } else if (hasWidth) {
            DrawLoneChar('-');
        } else {
            ++C_;
            ++R_;
        }
        return;
    }
    default: return;
    }
}

// A character drawn on its own with a glyph of its own: the next run starts after it.
void TLineDrawer::DrawLoneChar(std::uint8_t glyph) {
    if (C_ >= Line_.Count) return;
    SelectIfDirty();
    const std::uint8_t bytes[1] = {glyph};
    const int advance[1] = {X(C_ + 1) - X(C_)};
    Canvas_.DrawText(*Font_->Font, ToSurface(TPoint{X(C_), Baseline()}), bytes, advance, TextColor_);
    ++C_;
    ++R_;
}

// The font comes first because drawing needs Font_, and the bullet comes before R_ moves on
// because it is due only while R_ equals O_.
void TLineDrawer::Flush() {
    SelectIfDirty();
    DrawBulletIfDue();
    if (N_ > 0) DrawRun(R_, N_);
    R_ += N_;
    N_ = 0;
}

void TLineDrawer::DrawRun(std::int32_t first, std::int32_t count) {
    // Keeps the last advance from reading beyond the final boundary.
    count = std::min(count, Line_.Count - first);
    if (count <= 0) return;
    std::vector<int> advances(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) advances[static_cast<std::size_t>(k)] = X(first + k + 1) - X(first + k);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Display_.data()) + first;
    Canvas_.DrawText(*Font_->Font, ToSurface(TPoint{X(first), Baseline()}),
                     std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(count)), advances, TextColor_);
}

void TLineDrawer::DrawBulletIfDue() {
    if (BulletDone_ || !Line_.IsFirstLine() || R_ != O_) return;
    BulletDone_ = true;
    if (ParAttr(Paragraph_, paBullet) != 1 || FontManager().SymbolFont() < 0) return;
    const TCharFormatingState saved = Format_;
    // The bullet takes its size and colour from the end of the paragraph, whatever the format of
    // the first run; only the font is replaced.
    Format_ = Paragraph_.GetCharFormatAt(Paragraph_.PlainLength());
    Format_[caFont] = FontManager().SymbolFont();
    FontDirty_ = true;
    SelectIfDirty();
    SetTextColor();
    // The largest of three distances wins. At 15 twips to a pixel the minimum is 18; with a glyph
    // 9 wide and a first indent of -360 twips, d becomes 24 and the bullet starts 24 pixels left
    // of the text.
    std::int32_t d = std::max(Doc_.TwipsToScreenX(kMinBulletAdvance), Font_->Widths[kBulletGlyph]);
    const std::int32_t firstIndent = ParAttr(Paragraph_, paFirstIndent);
    if (firstIndent < 0) d = std::max(d, Doc_.TwipsToScreenX(-firstIndent));
    const std::uint8_t bytes[1] = {kBulletGlyph};
    const int advance[1] = {Font_->Widths[kBulletGlyph]};
    Canvas_.DrawText(*Font_->Font, ToSurface(TPoint{X(0) - d, Baseline()}), bytes, advance, TextColor_);
    // Flush draws its run straight after this, so the run's own font and colour have to be
    // selected again here.
    Format_ = saved;
    FontDirty_ = true;
    SelectIfDirty();
    SetTextColor();
}

void TLineDrawer::SelectIfDirty() {
    if (!FontDirty_ && Font_ != nullptr) return;
    std::int32_t size = Format_[caSize];
    if (Format_[caScript] != 0) size = TFontManager::ScriptSize(size);
    Font_ = &FontManager().SelectFont(Format_, Doc_.HalfPointsToScreenFontHeight(size), Printing_);
    FontDirty_ = false;
}

void TLineDrawer::SetTextColor() { TextColor_ = TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().TextColor(Format_[caColor]))); }

std::int32_t TLineDrawer::Raise() const { return RaiseOffset(Doc_, Line_, Format_[caVerticalOffset]); }

// A superscript's cell starts where a full-size cell would, a subscript's ends where one would.
std::int32_t TLineDrawer::BaselineOf(const TSharedFont& font, std::int32_t script) const {
    const std::int32_t a = font.Metrics.Ascent, d = font.Metrics.Descent;
    const std::int32_t base = B_ + Raise();
    // The font is already reduced to script size, and 100 / 65 scales its ascent back up. An
    // ascent of 13 stands for 20, so the baseline rises by 7.
    if (script == 1) return base - MulDiv(a, 100, 65) + a;
    if (script == 2) return base + MulDiv(d, 100, 65) - d;
    return base;
}

std::int32_t TLineDrawer::Baseline() const { return BaselineOf(*Font_, Format_[caScript]); }

TColor TLineDrawer::RoleColor(int role) const {
    return TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(role)));
}

void TLineDrawer::Fill(const TRect& r, TColor color) { Canvas_.FillRect(ToSurface(r), color); }

void TLineDrawer::Invert(const TRect& r) { Canvas_.InvertRect(ToSurface(r)); }

void DrawLineContent(TDocument& doc, const TParLine& line, const TLineSurface& surface, const TParLine* next) {
    TLineDrawer(doc, line, surface, next).Draw();
}

void DrawLine(TDocument& doc, const TParLine& line, const TLineDrawTarget& target, std::int32_t X, std::int32_t Y,
              const TParLine* next) {
    TLineSurface surface;
    surface.Block = target.Block;
    if (doc.HasDocState(dsPrinting)) {
        surface.Canvas = target.Canvas;
        surface.Origin = {X, Y};
        DrawLineContent(doc, line, surface, next);
        return;
    }
    const TPageParams& params = doc.PageParams();
    // L and T are the parts of the line left of and above the window. At X = -30, L is 30, and the
    // origin of -L puts the line's column 30 at column 0 of the bitmap.
    const std::int32_t L = X < 0 ? -X : 0, T = Y < 0 ? -Y : 0;
    const std::int32_t H = ScreenHeight(doc, line, next);
    const std::int32_t W = std::min(params.ScreenPageWidth, target.TextArea.Width()) + L;
    TServiceBitmap& bitmap = ServiceBitmap();
    bitmap.EnsureSize(W, H);
    TImageCanvas& image = bitmap.Canvas();
    // Marks, bars and highlights invert what they find, so the background must be in place before
    // the line is drawn.
    image.FillRect({0, 0, W, H}, TColor::FromColorRef(static_cast<std::uint32_t>(ColorManager().ActiveColor(crPageBackground))));
    surface.Canvas = &image;
    surface.Origin = {-L, -T};
    surface.Skip = {L, T};
    surface.VisibleWidth = W - L;
    surface.VisibleHeight = bitmap.Height();
    DrawLineContent(doc, line, surface, next);
    const TRect shown = TRect::FromSize(X, Y, params.ScreenPageWidth, H).Intersection(target.PageRect)
                            .Intersection(target.TextArea);
    if (shown.IsEmpty()) return;
    // Bitmap column 0 appears at X + L on the target: at 0 for X = -30, at 50 for X = 50.
    // Subtracting that turns target coordinates into bitmap ones, and likewise for rows.
    const TRect source = shown.Offset(-(X + L), -(Y + T));
    target.Canvas->CopyImage(image, source, {shown.Left, shown.Top});
}
