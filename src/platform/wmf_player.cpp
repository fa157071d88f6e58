// Playing a Windows metafile: its records, read with their parameters in the
// order the format stores them (often last coordinate first).
#include <algorithm>
#include <cmath>

#include "foundation/errors.h"
#include "platform/byte_reader.h"
#include "platform/metafile_clipping.h"
#include "platform/metafile_dib.h"
#include "platform/metafile_painter.h"
#include "platform/metafile_player.h"
#include "platform/metafile_records.h"

namespace {

// A type that Play does not list goes to PlayState, which ignores what it has no case for, as with
// kRealizePalette.
enum : std::uint32_t {
    kSaveDc = 0x001E, kRealizePalette = 0x0035, kCreatePalette = 0x00F7, kSetBkMode = 0x0102, kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106, kRestoreDc = 0x0127, kInvertRegion = 0x012A, kPaintRegion = 0x012B,
    kSelectClipRegion = 0x012C, kSelectObject = 0x012D, kSetTextAlign = 0x012E, kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0, kSetBkColor = 0x0201, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C, kOffsetWindowOrg = 0x020F, kLineTo = 0x0213, kMoveTo = 0x0214,
    kOffsetClipRegion = 0x0220, kFillRegion = 0x0228, kSelectPalette = 0x0234, kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB, kCreateBrushIndirect = 0x02FC, kPolygon = 0x0324, kPolyline = 0x0325,
    kScaleWindowExt = 0x0410, kEllipse = 0x0418, kExcludeClipRect = 0x0415, kIntersectClipRect = 0x0416,
    kRectangle = 0x041B, kSetPixel = 0x041F, kFrameRegion = 0x0429, kTextOut = 0x0521, kPolyPolygon = 0x0538,
    kRoundRect = 0x061C, kPatBlt = 0x061D, kCreateRegion = 0x06FF, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830,
    kDibBitBlt = 0x0940, kExtTextOut = 0x0A32, kDibStretchBlt = 0x0B41, kStretchDib = 0x0F43,
    // Objects of old device-dependent bitmaps: they are not drawn but take a slot.
    kCreatePatternBrush = 0x01F9, kCreateBitmapIndirect = 0x02FD, kCreateBitmap = 0x06FE,
};

enum : int { kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2 };
constexpr std::size_t kMaxObjects = 65535;

// Parameters begin after the size and function fields.
constexpr std::uint64_t kParams = 6;

// Plays records one at a time. Play puts the record into R_, which the reading helpers and the
// Play methods then share; drawing state lives in the painter's device context, and the objects
// that records create live in Objects_, addressed by slot. An EGeneralError ends just the current
// record, as the caller goes on with the next.
class TWindowsMetafilePlayer {
public:
    TWindowsMetafilePlayer(TMetaPainter& painter, std::size_t objects) : P_(painter), Objects_(objects) {}
    void Play(const TMetaRecord& record);

private:
    // The n-th 16-bit parameter.
    std::int16_t Arg(std::uint64_t n) const { return R_.I16(kParams + 2 * n); }
    double ArgF(std::uint64_t n) const { return Arg(n); }
    // A rectangle stored bottom, right, top, left from parameter n on.
    TRectF ReversedRect(std::uint64_t n) const { return {ArgF(n + 3), ArgF(n + 2), ArgF(n + 1), ArgF(n)}; }
    // Stored y first: the words 20, 100 give the point (100, 20).
    TPointF ReversedPoint(std::uint64_t n) const { return {ArgF(n + 1), ArgF(n)}; }
    // n counts words although a colour fills two, so what follows it is at n + 2.
    std::uint32_t ColorArg(std::uint64_t n) const { return R_.U32(kParams + 2 * n); }

    void PlayState(std::uint32_t type);
    void PlayShape(std::uint32_t type);
    void PlayObject(std::uint32_t type);
    void PlayRegion(std::uint32_t type);
    void PlayText(std::uint32_t type);
    void PlayBitmap(std::uint32_t type);
    void Select(std::size_t index);
    TMetaObject CreateObject(std::uint32_t type) const;
    TMetaRegion ReadRegion() const;
    const TMetaRegion* RegionAt(std::size_t index) const;
    const TMetaBrush* BrushAt(std::size_t index) const;

    TMetaPainter& P_;
    TMetaObjectTable Objects_;
    TRecordData R_{{}};
};

void TWindowsMetafilePlayer::Play(const TMetaRecord& record) {
    // Must come before the dispatch, since the methods called below get just the type and read the
    // rest from R_.
    R_ = TRecordData(record.Bytes);
    switch (record.Type) {
    case kCreatePalette: case kCreatePenIndirect: case kCreateFontIndirect: case kCreateBrushIndirect:
    case kDibCreatePatternBrush: case kCreateRegion: case kSelectObject: case kSelectPalette: case kDeleteObject:
    case kCreatePatternBrush: case kCreateBitmapIndirect: case kCreateBitmap:
        PlayObject(record.Type);
        break;
    case kLineTo: case kMoveTo: case kPolygon: case kPolyline: case kPolyPolygon: case kEllipse: case kRectangle:
    case kRoundRect: case kArc: case kPie: case kChord: case kSetPixel:
        PlayShape(record.Type);
        break;
    case kInvertRegion: case kPaintRegion: case kFillRegion: case kFrameRegion: case kSelectClipRegion:
    case kOffsetClipRegion: case kExcludeClipRect: case kIntersectClipRect:
        PlayRegion(record.Type);
        break;
    case kTextOut: case kExtTextOut: PlayText(record.Type); break;
    case kPatBlt: case kDibBitBlt: case kDibStretchBlt: case kStretchDib: PlayBitmap(record.Type); break;
    default: PlayState(record.Type);
    }
}

void TWindowsMetafilePlayer::PlayState(std::uint32_t type) {
    TMetaDeviceContext& dc = P_.Dc();
    switch (type) {
    case kSaveDc: P_.SaveDc(); break;
    // Read signed, because RestoreDC takes a negative number as relative to the current state, -1
    // being the last one saved.
    case kRestoreDc: P_.RestoreDc(Arg(0)); break;
    case kSetBkMode: dc.BkMode = Arg(0); break;
    case kSetMapMode: dc.MapMode = Arg(0); break;
    case kSetPolyFillMode: dc.PolyFillMode = Arg(0) == 2 ? TFillMode::Winding : TFillMode::Alternate; break;
    case kSetTextAlign: dc.TextAlign = R_.U16(kParams); break;
    case kSetBkColor: dc.BkColor = ResolveColor(dc, ColorArg(0)); break;
    case kSetTextColor: dc.TextColor = ResolveColor(dc, ColorArg(0)); break;
    case kSetWindowOrg: dc.WindowOrg = ReversedPoint(0); break;
    case kSetWindowExt: dc.WindowExt = ReversedPoint(0); break;
    case kOffsetWindowOrg: dc.WindowOrg = {dc.WindowOrg.X + ArgF(1), dc.WindowOrg.Y + ArgF(0)}; break;
    case kScaleWindowExt:
        // The words are y denominator, y numerator, x denominator, x numerator. With 2, 1, 4, 3 an
        // extent of 800 by 600 becomes 600 by 300. A zero denominator leaves both axes alone.
        if (Arg(0) != 0 && Arg(2) != 0)
            dc.WindowExt = {dc.WindowExt.X * ArgF(3) / ArgF(2), dc.WindowExt.Y * ArgF(1) / ArgF(0)};
        break;
    // The viewport is the picture's rectangle, which the metafile cannot move;
    // palettes realise themselves. Other records do not draw.
    default: break;
    }
}

void TWindowsMetafilePlayer::PlayShape(std::uint32_t type) {
    switch (type) {
    case kMoveTo: P_.MoveTo(ReversedPoint(0)); break;
    case kLineTo: P_.LineTo(ReversedPoint(0)); break;
    case kPolygon: case kPolyline: {
        const std::vector<TPointF> points = R_.Points16(kParams + 2, R_.U16(kParams));
        if (type == kPolyline) {
            P_.Polyline(points);
        } else {
            const int counts[] = {int(points.size())};
            P_.PolyPolygon(points, counts);
        }
        break;
    }
    case kPolyPolygon: {
        const std::uint16_t polygons = R_.U16(kParams);
        // The counts, a word each, stand between the number of polygons and the points: for 3
        // polygons the points begin at 6 + 2 + 6 = 14.
        const std::uint64_t pointsAt = kParams + 2 + 2 * std::uint64_t(polygons);
        // The last argument is how many points of 4 bytes fit behind the counts: a record of 54
        // bytes with points at 14 has room for 10. The min keeps the unsigned subtraction from
        // wrapping when the record ends earlier.
        const std::vector<int> counts = R_.Counts(kParams + 2, polygons, false, (R_.Size() - std::min<std::uint64_t>(R_.Size(), pointsAt)) / 4);
        std::uint64_t total = 0;
        for (const int c : counts) total += std::uint64_t(c);
        P_.PolyPolygon(R_.Points16(pointsAt, total), counts);
        break;
    }
    case kEllipse: P_.Ellipse(ReversedRect(0)); break;
    case kRectangle: P_.Rectangle(ReversedRect(0)); break;
    case kRoundRect: P_.RoundRect(ReversedRect(2), ArgF(1), ArgF(0)); break;
    case kArc: case kPie: case kChord:
        // The record holds the end point, the start point and then the bounding box, each last
        // coordinate first.
        P_.Arc(ReversedRect(4), ReversedPoint(2), ReversedPoint(0),
               type == kArc ? TArcKind::Arc : type == kPie ? TArcKind::Pie : TArcKind::Chord);
        break;
    case kSetPixel: P_.SetPixel(ReversedPoint(2), ResolveColor(P_.Dc(), ColorArg(0))); break;
    }
}

TMetaRegion TWindowsMetafilePlayer::ReadRegion() const {
    // nextInChain, objectType, objectCount, regionSize, scanCount, maxScan, bounds, then the scans.
    const std::uint16_t scans = R_.U16(kParams + 10);
    // Eleven words stand before the scans: objectCount takes two and bounds four.
    std::uint64_t at = kParams + 22;
    TMetaRegion region;
    // A scan whose head no longer fits ends the loop, so a region cut off there keeps the scans
    // read so far.
    for (std::uint16_t s = 0; s < scans && R_.Has(at, 6); ++s) {
        const std::uint16_t count = R_.U16(at);
        const std::int16_t top = R_.I16(at + 2);
        const std::int16_t bottom = R_.I16(at + 4);
        at += 6;
        // count is the number of x coordinates, two for each rectangle; 4 gives two rectangles
        // with the same top and bottom.
        for (std::uint32_t k = 0; k + 1 < count; k += 2) {
            region.Rects.insert(region.Rects.end(), {R_.I16(at), top, R_.I16(at + 2), bottom});
            at += 4;
        }
        // Steps over an unpaired coordinate, if the count is odd, and over the count that is
        // repeated after the scan. With 4 coordinates a scan takes 6 + 8 + 2 = 16 bytes.
        at += 2 * (count % 2) + 2;
    }
    return region;
}

// Every creation takes a slot, even one whose record is damaged, so that the
// indices of the objects after it stay right.
TMetaObject DefaultObject(std::uint32_t type) {
    switch (type) {
    case kCreatePenIndirect: return TMetaPen{};
    case kCreateBrushIndirect: case kDibCreatePatternBrush: case kCreatePatternBrush: return TMetaBrush{};
    case kCreateFontIndirect: return TMetaFont{};
    case kCreatePalette: return TMetaPalette{};
    case kCreateRegion: return TMetaRegion{};
    // An empty palette fills the slot of a bitmap object; Select has no branch for palettes, so
    // choosing it leaves pen, brush, font and clip alone.
    default: return TMetaPalette{};
    }
}

TMetaObject TWindowsMetafilePlayer::CreateObject(std::uint32_t type) const {
    switch (type) {
    case kCreatePenIndirect: {
        TMetaPen pen;
        // Drops the flags above the line style: 0x0102 becomes 2.
        pen.Style = R_.U16(kParams) & 0x0F;
        pen.Width = Arg(1);
        pen.Color = TColor::FromColorRef(R_.U32(kParams + 6));
        return pen;
    }
    case kCreateBrushIndirect: {
        TMetaBrush brush;
        const std::uint16_t style = R_.U16(kParams);
        brush.Kind = style == kBrushNull ? TBrushKind::Null : style == kBrushHatched ? TBrushKind::Hatched : TBrushKind::Solid;
        // Resolved against the context as it stands now; the brush keeps the result.
        brush.Color = ResolveColor(P_.Dc(), R_.U32(kParams + 2));
        brush.Hatch = R_.U16(kParams + 6);
        return brush;
    }
    case kDibCreatePatternBrush: {
        TMetaBrush brush;
        brush.Kind = TBrushKind::Pattern;
        // Two words precede the bitmap. A record that ends before them yields a length of 0
        // instead of a wrapped one.
        const auto bitmap = DecodeRecordDib(R_.Span(kParams + 4, R_.Size() - std::min<std::uint64_t>(R_.Size(), kParams + 4)));
        // A bitmap that cannot be decoded leaves a solid brush in its default colour.
        if (bitmap) brush.Pattern = bitmap->Picture;
        else brush.Kind = TBrushKind::Solid;
        return brush;
    }
    case kCreateFontIndirect: {
        TMetaFont font;
        font.Height = Arg(0);
        font.Escapement = Arg(2);
        font.Weight = Arg(4);
        font.Italic = R_.U8(kParams + 10) != 0;
        font.Underline = R_.U8(kParams + 11) != 0;
        font.StrikeOut = R_.U8(kParams + 12) != 0;
        font.CharSet = R_.U8(kParams + 13);
        font.PitchAndFamily = R_.U8(kParams + 17);
        // The name has at most 32 bytes and ends earlier at a zero byte or at the end of the
        // record.
        for (std::uint64_t i = kParams + 18; i < R_.Size() && i < kParams + 50 && R_.U8(i) != 0; ++i)
            font.FaceName += char(R_.U8(i));
        return font;
    }
    case kCreatePalette: {
        TMetaPalette palette;
        const std::uint16_t count = R_.U16(kParams + 2);
        // Reads the entries that fit: a count of 256 with 40 bytes behind it gives 10 colours. The
        // fourth byte of an entry is left out.
        for (std::uint64_t i = 0; i < count && R_.Has(kParams + 4 + 4 * i, 4); ++i) {
            const std::uint64_t at = kParams + 4 + 4 * i;
            palette.Colors.push_back(TColor::FromRgb(R_.U8(at), R_.U8(at + 1), R_.U8(at + 2)));
        }
        return palette;
    }
    case kCreateRegion: return ReadRegion();
    default: return DefaultObject(type);
    }
}

// Copies a pen, brush or font into the context, so deleting its slot later does not undo the
// selection. An index without an object changes nothing.
void TWindowsMetafilePlayer::Select(std::size_t index) {
    const TMetaObject* object = Objects_.Find(index);
    if (!object) return;
    TMetaDeviceContext& dc = P_.Dc();
    if (const auto* pen = std::get_if<TMetaPen>(object)) dc.Pen = *pen;
    if (const auto* brush = std::get_if<TMetaBrush>(object)) dc.Brush = *brush;
    if (const auto* font = std::get_if<TMetaFont>(object)) dc.Font = *font;
    if (const auto* region = std::get_if<TMetaRegion>(object)) {
        const TRegion clip = P_.LogicalRegion(*region);
        P_.CombineClip(&clip, kRgnCopy);
    }
}

void TWindowsMetafilePlayer::PlayObject(std::uint32_t type) {
    switch (type) {
    case kSelectObject: Select(R_.U16(kParams)); return;
    case kDeleteObject: Objects_.Delete(R_.U16(kParams)); return;
    case kSelectPalette:
        if (const TMetaObject* object = Objects_.Find(R_.U16(kParams)))
            if (const auto* palette = std::get_if<TMetaPalette>(object)) P_.Dc().Palette = *palette;
        return;
    default:
        try {
            // CreateObject runs before a slot is taken, so when it throws the default object below
            // takes the one slot that this record is due.
            Objects_.AddToFreeSlot(CreateObject(type));
        } catch (const EGeneralError&) {
            Objects_.AddToFreeSlot(DefaultObject(type));
        }
    }
}

// Null when the slot holds nothing or another kind of object; BrushAt answers alike.
const TMetaRegion* TWindowsMetafilePlayer::RegionAt(std::size_t index) const {
    const TMetaObject* object = Objects_.Find(index);
    return object ? std::get_if<TMetaRegion>(object) : nullptr;
}

const TMetaBrush* TWindowsMetafilePlayer::BrushAt(std::size_t index) const {
    const TMetaObject* object = Objects_.Find(index);
    return object ? std::get_if<TMetaBrush>(object) : nullptr;
}

void TWindowsMetafilePlayer::PlayRegion(std::uint32_t type) {
    switch (type) {
    case kExcludeClipRect: P_.ExcludeClipRect(ReversedRect(0)); return;
    case kIntersectClipRect: P_.IntersectClipRect(ReversedRect(0)); return;
    case kOffsetClipRegion: P_.OffsetClip(ReversedPoint(0)); return;
    case kSelectClipRegion: {
        const TMetaRegion* region = RegionAt(R_.U16(kParams));
        // With no region at the index the clip is replaced by none, as SelectClipRgn does for a
        // null region.
        if (!region) {
            P_.CombineClip(nullptr, kRgnCopy);
            return;
        }
        const TRegion clip = P_.LogicalRegion(*region);
        P_.CombineClip(&clip, kRgnCopy);
        return;
    }
    default: break;
    }
    // The four drawing records share this start: word 0 names the region, and fill and frame name
    // their brush in word 1. Invert needs no brush and paint takes the selected one.
    const TMetaRegion* region = RegionAt(R_.U16(kParams));
    if (!region) return;
    const TRegion area = P_.LogicalRegion(*region);
    if (type == kInvertRegion) {
        P_.InvertRegion(area);
    } else if (type == kPaintRegion) {
        P_.FillRegion(area, P_.Dc().Brush);
    } else if (const TMetaBrush* brush = BrushAt(R_.U16(kParams + 2))) {
        if (type == kFillRegion) {
            P_.FillRegion(area, *brush);
        } else {
            // Words 2 and 3 are the frame's height and width in logical units; 20 units at a scale
            // of 0.25 make 5 pixels, with 1 and 4096 as the limits.
            const double scale = P_.LogicalToCanvas().MeanScale();
            P_.FrameRegion(area, *brush, ClampedPixels(ArgF(3) * scale, 1, 4096), ClampedPixels(ArgF(2) * scale, 1, 4096));
        }
    }
}

void TWindowsMetafilePlayer::PlayText(std::uint32_t type) {
    if (type == kTextOut) {
        const std::uint16_t length = R_.U16(kParams);
        // The text is padded to whole words: 5 bytes take 6, so the position, y before x, begins
        // at kParams + 8.
        const std::uint64_t after = kParams + 2 + (length + 1u) / 2 * 2;
        P_.TextOut({double(R_.I16(after + 2)), double(R_.I16(after))}, R_.Span(kParams + 2, length), {}, 0,
                   nullptr);
        return;
    }
    const TPointF reference = ReversedPoint(0);
    const std::uint16_t length = R_.U16(kParams + 4);
    const std::uint16_t options = R_.U16(kParams + 6);
    std::uint64_t at = kParams + 8;
    TRectF box;
    // The record holds a rectangle just when one of these options is set, so the text begins at
    // kParams + 8 without it and at kParams + 16 with it.
    const bool hasBox = options & (kTextOpaque | kTextClipped);
    if (hasBox) {
        // Unlike the rectangles of shapes and clips, this one is stored left, top, right, bottom.
        box = {double(R_.I16(at)), double(R_.I16(at + 2)), double(R_.I16(at + 4)), double(R_.I16(at + 6))};
        at += 8;
    }
    const auto bytes = R_.Span(at, length);
    at += (length + 1u) / 2 * 2;
    std::vector<double> advances;
    // Advances are optional. Unless one for each byte fits, none is read: 3 bytes of text need 6
    // bytes here.
    if (R_.Has(at, 2 * std::uint64_t(length)))
        for (std::uint16_t i = 0; i < length; ++i) advances.push_back(R_.I16(at + 2 * i));
    P_.TextOut(reference, bytes, advances, options, hasBox ? &box : nullptr);
}

void TWindowsMetafilePlayer::PlayBitmap(std::uint32_t type) {
    const std::uint32_t rop = R_.U32(kParams);
    // Counts the parameter words, since the length alone tells a blit without a bitmap from one
    // with.
    const std::uint64_t words = (R_.Size() - kParams) / 2;
    const auto rest = [&](std::uint64_t at) { return R_.Span(at, R_.Size() - std::min<std::uint64_t>(R_.Size(), at)); };
    switch (type) {
    case kPatBlt: P_.PatternBlit(ReversedPoint(4), ReversedPoint(2), rop); return;
    case kStretchDib: {
        // rop, usage, source height, width, y, x, target height, width, y, x, DIB.
        const auto bitmap = DecodeRecordDib(rest(kParams + 22));
        if (!bitmap) return;
        P_.StretchBitmap(bitmap->Picture, SourceRect(*bitmap, Arg(6), Arg(5), Arg(4), Arg(3), true),
                         ReversedPoint(9), ReversedPoint(7), rop);
        return;
    }
    case kDibStretchBlt: {
        // This form has a spare word after the source position, so the target lies one word later
        // than in the form with a bitmap: 7 and 9 instead of 6 and 8.
        if (words == 11) {  // no bitmap: the brush through the operation
            P_.PatternBlit(ReversedPoint(9), ReversedPoint(7), rop);
            return;
        }
        const auto bitmap = DecodeRecordDib(rest(kParams + 20));
        if (!bitmap) return;
        P_.StretchBitmap(bitmap->Picture, SourceRect(*bitmap, Arg(5), Arg(4), Arg(3), Arg(2), false), ReversedPoint(8),
                         ReversedPoint(6), rop);
        return;
    }
    case kDibBitBlt: {
        // Two words for the operation, two for the source position, one spare and four for the
        // target make 9; with a bitmap the spare word is absent and 8 words, or 16 bytes, precede
        // it.
        if (words == 9) {
            P_.PatternBlit(ReversedPoint(7), ReversedPoint(5), rop);
            return;
        }
        const auto bitmap = DecodeRecordDib(rest(kParams + 16));
        if (!bitmap) return;
        // Arg(5) and Arg(4) serve as source and target size alike, because this record does not
        // scale.
        P_.StretchBitmap(bitmap->Picture, SourceRect(*bitmap, Arg(3), Arg(2), Arg(5), Arg(4), false), ReversedPoint(6),
                         ReversedPoint(4), rop);
        return;
    }
    }
}

}  // namespace

void PlayWindowsMetafile(TCanvas& canvas, std::span<const std::uint8_t> data, const TRect& target) {
    // Not 0 when a header with the picture's frame stands before the standard one of 18 bytes; the
    // words read at 6 to 14 below belong to it.
    const std::size_t header = WindowsMetafileHeaderOffset(data);
    if (data.size() < header + 18) return;
    TDeviceUnits units;
    if (header != 0) {
        // The fixed mapping modes measure in inches and millimetres; the frame
        // says how many of its units make an inch, and the target how many pixels it has.
        const double unitsPerInch = PeekWord(data, 14);
        const double frameWidth = std::abs(double(std::int16_t(PeekWord(data, 10))) - std::int16_t(PeekWord(data, 6)));
        const double frameHeight = std::abs(double(std::int16_t(PeekWord(data, 12))) - std::int16_t(PeekWord(data, 8)));
        if (unitsPerInch > 0 && frameWidth > 0 && frameHeight > 0) {
            // A frame 2000 units wide at 1000 units per inch is 50.8 mm; on 508 pixels that makes
            // 10 pixels per mm.
            units.PixelsPerMmX = target.Width() * unitsPerInch / (frameWidth * 25.4);
            units.PixelsPerMmY = target.Height() * unitsPerInch / (frameHeight * 25.4);
        }
    }
    TMetaPainter painter(canvas, target, TAffine{}, units);
    TMetaDeviceContext& dc = painter.Dc();
    // What a program does before it plays a picture: the picture's rectangle
    // is the viewport and the window its own declared frame.
    dc.MapMode = kMapAnisotropic;
    dc.ViewportOrg = {double(target.Left), double(target.Top)};
    dc.ViewportExt = {double(target.Width()), double(target.Height())};
    // Without a frame one unit is one pixel until the records set a window of their own.
    dc.WindowExt = dc.ViewportExt;
    if (header != 0) {
        const auto coordinate = [&](std::size_t at) { return double(std::int16_t(PeekWord(data, at))); };
        dc.WindowOrg = {coordinate(6), coordinate(8)};
        dc.WindowExt = {coordinate(10) - coordinate(6), coordinate(12) - coordinate(8)};
    }
    TWindowsMetafilePlayer player(painter, std::min<std::size_t>(PeekWord(data, header + 10), kMaxObjects));
    TClipScope inTarget(canvas, target);
    for (const TMetaRecord& record : WindowsMetafileRecords(data)) {
        // Inside the loop, so that a throw costs one record; state it changed before failing stays
        // changed.
        try {
            player.Play(record);
        } catch (const EGeneralError&) {
            // A damaged record is skipped; the rest of the picture still draws.
        }
    }
}
