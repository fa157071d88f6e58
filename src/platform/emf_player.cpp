// Playing an enhanced metafile: records with 32-bit fields at fixed offsets
// from the record's start; offsets inside a record are checked against it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/errors.h"
#include "platform/byte_reader.h"
#include "platform/code_pages.h"
#include "platform/metafile_clipping.h"
#include "platform/metafile_dib.h"
#include "platform/metafile_painter.h"
#include "platform/metafile_player.h"
#include "platform/metafile_records.h"

namespace {

// The type numbers of the records that are played. The 16-bit poly records, 85 to 91, run in the
// same order as their 32-bit forms, 2 to 8, and PlayShape relies on that constant distance of 83.
enum : std::uint32_t {
    kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5, kPolylineTo = 6, kPolyPolyline = 7,
    kPolyPolygon = 8, kSetWindowExt = 9, kSetWindowOrg = 10, kSetViewportExt = 11, kSetViewportOrg = 12,
    kSetPixel = 15, kSetMapMode = 17, kSetBkMode = 18, kSetPolyFillMode = 19, kSetTextAlign = 22,
    kSetTextColor = 24, kSetBkColor = 25, kOffsetClipRegion = 26, kMoveTo = 27, kExcludeClipRect = 29,
    kIntersectClipRect = 30, kScaleViewportExt = 31, kScaleWindowExt = 32, kSaveDc = 33, kRestoreDc = 34,
    kSetWorldTransform = 35, kModifyWorldTransform = 36, kSelectObject = 37, kCreatePen = 38,
    kCreateBrushIndirect = 39, kDeleteObject = 40, kAngleArc = 41, kEllipse = 42, kRectangle = 43, kRoundRect = 44, kArc = 45,
    kChord = 46, kPie = 47, kSelectPalette = 48, kCreatePalette = 49, kLineTo = 54, kArcTo = 55,
    kSetArcDirection = 57, kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62,
    kStrokeAndFillPath = 63, kStrokePath = 64, kSelectClipPath = 67, kAbortPath = 68, kFillRegion = 71,
    kFrameRegion = 72, kInvertRegion = 73, kPaintRegion = 74, kExtSelectClipRegion = 75, kBitBlt = 76,
    kStretchBlt = 77, kSetDibitsToDevice = 80, kStretchDibits = 81, kExtCreateFont = 82, kExtTextOutA = 83, kExtTextOutW = 84,
    kPolyBezier16 = 85, kPolygon16 = 86, kPolyline16 = 87, kPolyBezierTo16 = 88, kPolylineTo16 = 89,
    kPolyPolyline16 = 90, kPolyPolygon16 = 91, kCreateMonoBrush = 93, kCreateDibPatternBrush = 94,
    kExtCreatePen = 95, kAlphaBlend = 114,
};

enum : int { kBrushNull = 1, kBrushHatched = 2 };
// The top bit of an object index marks a stock object, which is looked up by number and not in the
// metafile's own table.
enum : std::uint32_t { kStockObject = 0x80000000u, kSymbolCharSet = 2 };
constexpr std::size_t kMaxObjects = 65535;

// Plays records one at a time. Play puts the record into R_ and the handlers read its fields from
// there by offset; type and size take the first 8 bytes, so a record's own fields begin at 8.
// Drawing state lives in the painter's device context and created objects in Objects_, and both
// carry over from record to record, so records must be played in file order.
class TEnhancedMetafilePlayer {
public:
    TEnhancedMetafilePlayer(TMetaPainter& painter, std::size_t objects) : P_(painter), Objects_(objects) {}
    void Play(const TMetaRecord& record);

private:
    // Coordinates are widened to double here, so the sums and scaling done with them cannot
    // overflow 32 bits.
    double Long(std::uint64_t at) const { return R_.I32(at); }
    TPointF PointAt(std::uint64_t at) const { return {Long(at), Long(at + 4)}; }
    TRectF RectAt(std::uint64_t at) const { return {Long(at), Long(at + 4), Long(at + 8), Long(at + 12)}; }
    TAffine TransformAt(std::uint64_t at) const {
        return {R_.F32(at), R_.F32(at + 4), R_.F32(at + 8), R_.F32(at + 12), R_.F32(at + 16), R_.F32(at + 20)};
    }
    // Many records describe a block of data by two fields, its offset from the record's start and
    // its size. The arguments are the places of those two fields, not the values themselves.
    std::span<const std::uint8_t> Part(std::uint64_t offsetAt, std::uint64_t sizeAt) const {
        return R_.Span(R_.U32(offsetAt), R_.U32(sizeAt));
    }

    bool PlayState(std::uint32_t type);
    bool PlayShape(std::uint32_t type);
    bool PlayPath(std::uint32_t type);
    bool PlayObject(std::uint32_t type);
    bool PlayRegion(std::uint32_t type);
    void PlayText(std::uint32_t type);
    void PlayBitmap(std::uint32_t type);
    void PlayPoly(std::uint32_t type, bool wide);
    void PlayAngleArc();
    void PlayPolyPoly(std::uint32_t type, bool wide);
    std::optional<TMetaObject> CreateObject(std::uint32_t type) const;
    const TMetaObject* Object(std::uint32_t index) const;
    TMetaRegion RegionAt(std::uint64_t at, std::uint64_t size) const;
    std::optional<TRegion> ClipRegionOfRecord() const;

    TMetaPainter& P_;
    TMetaObjectTable Objects_;
    // Empty until Play sets it, so no handler may run outside Play.
    TRecordData R_{{}};
    // Gives a selected stock object a place to live, so that Object can return a pointer to it
    // just as it does for table entries.
    std::optional<TMetaObject> Stock_;
};

void TEnhancedMetafilePlayer::Play(const TMetaRecord& record) {
    R_ = TRecordData(record.Bytes);
    const std::uint32_t type = record.Type;
    // Each handler returns false only for a type it does not know, so the first that knows the
    // type ends the search. The device context may already be changed when a later field turns out
    // unreadable; that change stays.
    if (PlayState(type) || PlayShape(type) || PlayPath(type) || PlayObject(type) || PlayRegion(type)) return;
    if (type == kExtTextOutA || type == kExtTextOutW) PlayText(type);
    if (type == kBitBlt || type == kStretchBlt || type == kStretchDibits || type == kSetDibitsToDevice ||
        type == kAlphaBlend)
        PlayBitmap(type);
    // Comments (EMF+ among them) and everything else that does not draw are skipped.
}

bool TEnhancedMetafilePlayer::PlayState(std::uint32_t type) {
    TMetaDeviceContext& dc = P_.Dc();
    switch (type) {
    case kSetWindowExt: dc.WindowExt = PointAt(8); break;
    case kSetWindowOrg: dc.WindowOrg = PointAt(8); break;
    case kSetViewportExt: dc.ViewportExt = PointAt(8); break;
    case kSetViewportOrg: dc.ViewportOrg = PointAt(8); break;
    case kScaleViewportExt: case kScaleWindowExt: {
        TPointF& ext = type == kScaleViewportExt ? dc.ViewportExt : dc.WindowExt;
        // Each axis is multiplied by one field and divided by the next: an extent of 100 with 3
        // and 2 becomes 150. A zero divisor on either axis leaves both extents as they were.
        if (R_.I32(12) != 0 && R_.I32(20) != 0) ext = {ext.X * Long(8) / Long(12), ext.Y * Long(16) / Long(20)};
        break;
    }
    case kSetMapMode: dc.MapMode = R_.I32(8); break;
    case kSetBkMode: dc.BkMode = R_.I32(8); break;
    case kSetPolyFillMode: dc.PolyFillMode = R_.I32(8) == 2 ? TFillMode::Winding : TFillMode::Alternate; break;
    case kSetTextAlign: dc.TextAlign = R_.I32(8); break;
    // The colour is resolved now, against the device context as it stands, and the result is
    // stored. A palette selected later does not alter it.
    case kSetTextColor: dc.TextColor = ResolveColor(dc, R_.U32(8)); break;
    case kSetBkColor: dc.BkColor = ResolveColor(dc, R_.U32(8)); break;
    case kSetArcDirection: dc.ArcClockwise = R_.I32(8) == 2; break;
    case kSaveDc: P_.SaveDc(); break;
    case kRestoreDc: P_.RestoreDc(R_.I32(8)); break;
    case kSetWorldTransform: {
        const TAffine world = TransformAt(8);
        // A transform with an infinite or NaN element would spoil the coordinates of whatever is
        // drawn after it, so the old one stays in force.
        if (world.IsFinite()) dc.World = world;
        break;
    }
    case kModifyWorldTransform: {
        const TAffine change = TransformAt(8);
        if (!change.IsFinite()) break;
        // Mode 1 resets the transform and mode 4 replaces it. Modes 2 and 3 differ in order: with
        // a change that doubles and a current transform that adds 10, mode 2 takes 5 to 20 and
        // mode 3 takes it to 30. Other modes change nothing.
        switch (R_.U32(32)) {
        case 1: dc.World = TAffine{}; break;
        case 2: dc.World = change.Then(dc.World); break;
        case 3: dc.World = dc.World.Then(change); break;
        case 4: dc.World = change; break;
        }
        break;
    }
    default: return false;
    }
    return true;
}

void TEnhancedMetafilePlayer::PlayPoly(std::uint32_t type, bool wide) {
    // The bounding rectangle at 8 is not used. The point count is at 24 and the points follow at
    // 28, with coordinates of 32 bits each when `wide` is set and 16 bits otherwise.
    const std::uint32_t count = R_.U32(24);
    const std::vector<TPointF> points = wide ? R_.Points32(28, count) : R_.Points16(28, count);
    switch (type) {
    case kPolyBezier: P_.PolyBezier(points, false); break;
    case kPolyBezierTo: P_.PolyBezier(points, true); break;
    case kPolyline: P_.Polyline(points); break;
    case kPolylineTo: P_.PolylineTo(points); break;
    default: {
        // A single polygon is drawn as a group of one. The count comes from the points actually
        // returned, so the two agree.
        const int counts[] = {int(points.size())};
        P_.PolyPolygon(points, counts);
    }
    }
}

void TEnhancedMetafilePlayer::PlayPolyPoly(std::uint32_t type, bool wide) {
    const std::uint32_t polygons = R_.U32(24);
    const std::uint32_t total = R_.U32(28);
    const std::vector<int> counts = R_.Counts(32, polygons, true, total);
    // The points begin right after the list of counts, so 3 polygons put them at 32 + 12 = 44. The
    // sum is done in 64 bits because a large polygon count would wrap in 32.
    const std::uint64_t pointsAt = 32 + 4 * std::uint64_t(polygons);
    const std::vector<TPointF> points = wide ? R_.Points32(pointsAt, total) : R_.Points16(pointsAt, total);
    if (type == kPolyPolyline)
        P_.PolyPolyline(points, counts);
    else
        P_.PolyPolygon(points, counts);
}

// A line from the current position to the arc's start, then the arc; angles
// in degrees, counterclockwise as seen on the device.
void TEnhancedMetafilePlayer::PlayAngleArc() {
    const TPointF centre = PointAt(8);
    const double radius = R_.U32(16);
    const double start = R_.F32(20), sweep = R_.F32(24);
    if (!std::isfinite(start) || !std::isfinite(sweep)) return;
    // More than a full turn would only retrace the circle, and the limit also bounds the number of
    // points.
    const double degrees = std::clamp(sweep, -360.0, 360.0);
    // About one segment for every 5 degrees: a sweep of 90 gives 18 steps and 19 points, a full
    // turn 72 steps. The minimum of 2 keeps the division below valid for a very small or zero
    // sweep.
    const int steps = std::max(2, int(std::abs(degrees) / 5));
    std::vector<TPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (start + degrees * i / steps) * std::numbers::pi / 180;
        // The sine is subtracted because y grows downwards, so that a positive sweep turns
        // counterclockwise.
        points.push_back({centre.X + radius * std::cos(angle), centre.Y - radius * std::sin(angle)});
    }
    P_.PolylineTo(points);
}

bool TEnhancedMetafilePlayer::PlayShape(std::uint32_t type) {
    switch (type) {
    case kPolyBezier: case kPolygon: case kPolyline: case kPolyBezierTo: case kPolylineTo: PlayPoly(type, true); break;
    case kPolyBezier16: case kPolygon16: case kPolyline16: case kPolyBezierTo16: case kPolylineTo16:
        // Turns the 16-bit type into its 32-bit twin, for example 86 - 83 = 3, so PlayPoly has to
        // tell the shapes apart only once. The false argument still selects the 16-bit point
        // layout.
        PlayPoly(type - (kPolyBezier16 - kPolyBezier), false);
        break;
    case kPolyPolyline: case kPolyPolygon: PlayPolyPoly(type, true); break;
    case kPolyPolyline16: case kPolyPolygon16: PlayPolyPoly(type - (kPolyPolyline16 - kPolyPolyline), false); break;
    case kMoveTo: P_.MoveTo(PointAt(8)); break;
    case kLineTo: P_.LineTo(PointAt(8)); break;
    case kSetPixel: P_.SetPixel(PointAt(8), ResolveColor(P_.Dc(), R_.U32(16))); break;
    case kEllipse: P_.Ellipse(RectAt(8)); break;
    case kRectangle: P_.Rectangle(RectAt(8)); break;
    case kRoundRect: P_.RoundRect(RectAt(8), Long(24), Long(28)); break;
    // The rectangle of the whole ellipse fills 8 to 23; the points that fix the arc's two ends
    // follow at 24 and 32. Chord, pie and arc-to records have the same layout.
    case kArc: P_.Arc(RectAt(8), PointAt(24), PointAt(32), TArcKind::Arc); break;
    case kChord: P_.Arc(RectAt(8), PointAt(24), PointAt(32), TArcKind::Chord); break;
    case kPie: P_.Arc(RectAt(8), PointAt(24), PointAt(32), TArcKind::Pie); break;
    case kArcTo: P_.ArcTo(RectAt(8), PointAt(24), PointAt(32)); break;
    case kAngleArc: PlayAngleArc(); break;
    default: return false;
    }
    return true;
}

bool TEnhancedMetafilePlayer::PlayPath(std::uint32_t type) {
    switch (type) {
    case kBeginPath: P_.BeginPath(); break;
    case kEndPath: P_.EndPath(); break;
    case kCloseFigure: P_.CloseFigure(); break;
    case kFillPath: P_.FillPath(); break;
    case kStrokeAndFillPath: P_.StrokeAndFillPath(); break;
    case kStrokePath: P_.StrokePath(); break;
    // The one path record here with a field of its own: the mode by which the path is combined
    // with the clip.
    case kSelectClipPath: P_.SelectClipPath(R_.I32(8)); break;
    case kAbortPath: P_.AbortPath(); break;
    default: return false;
    }
    return true;
}

// The object returned belongs to the player and may be replaced by a later record, so callers copy
// what they need and do not keep the pointer. Null means there is nothing to use.
const TMetaObject* TEnhancedMetafilePlayer::Object(std::uint32_t index) const {
    return (index & kStockObject) ? (Stock_ ? &*Stock_ : nullptr) : Objects_.Find(index);
}

// Builds an object from the fields of a create record. The index at 8 is left to PlayObject, which
// stores the result, so nothing in the player changes here.
std::optional<TMetaObject> TEnhancedMetafilePlayer::CreateObject(std::uint32_t type) const {
    switch (type) {
    case kCreatePen: {
        TMetaPen pen;
        pen.Style = R_.I32(12) & 0x0F;
        // The width is stored as a point; only its x part, at 16, is used.
        pen.Width = Long(16);
        pen.Color = TColor::FromColorRef(R_.U32(24));
        return pen;
    }
    case kExtCreatePen: {
        TMetaPen pen;
        const std::uint32_t style = R_.U32(28);
        pen.Style = int(style & 0x0F);
        // These bits hold the pen's type, and zero means cosmetic.
        pen.Cosmetic = (style & 0x000F0000u) == 0;
        pen.Width = R_.U32(32);
        pen.Color = TColor::FromColorRef(R_.U32(40));
        // A pen whose brush is null draws nothing, so it overrides the line style read above.
        if (R_.U32(36) == kBrushNull) pen.Style = kPenNull;
        return pen;
    }
    case kCreateBrushIndirect: {
        TMetaBrush brush;
        const std::uint32_t style = R_.U32(12);
        // Only null and hatched brushes are told apart here; any other style falls back to a solid
        // brush in the record's colour.
        brush.Kind = style == kBrushNull ? TBrushKind::Null : style == kBrushHatched ? TBrushKind::Hatched : TBrushKind::Solid;
        brush.Color = ResolveColor(P_.Dc(), R_.U32(16));
        brush.Hatch = R_.I32(20);
        return brush;
    }
    case kCreateMonoBrush: case kCreateDibPatternBrush: {
        TMetaBrush brush;
        const auto bitmap = DecodeRecordDib(Part(16, 20), Part(24, 28));
        // A bitmap that cannot be decoded still yields a default brush, so the index is filled and
        // later select records find an object there.
        if (!bitmap) return brush;
        brush.Kind = TBrushKind::Pattern;
        brush.Pattern = bitmap->Picture;
        return brush;
    }
    case kExtCreateFont: {
        TMetaFont font;
        font.Height = Long(12);
        font.Escapement = R_.I32(20);
        font.Weight = R_.I32(28);
        font.Italic = R_.U8(32) != 0;
        font.Underline = R_.U8(33) != 0;
        font.StrikeOut = R_.U8(34) != 0;
        font.CharSet = R_.U8(35);
        font.PitchAndFamily = R_.U8(39);
        std::u32string face;
        // The name has room for 32 two-byte characters, from 40 up to 104. It ends at the first
        // zero, at the end of that room or at the end of a shorter record, whichever comes first.
        for (std::uint64_t at = 40; at < 104 && R_.Has(at, 2) && R_.U16(at) != 0; at += 2) face += char32_t(R_.U16(at));
        std::string utf8;
        // ASCII characters pass unchanged. Others become one byte of the font's character set, and
        // those for which there is none are left out of the name.
        for (const char32_t c : face) {
            std::uint8_t byte;
            if (c < 0x80) utf8 += char(c);
            else if (EncodeChar(c, font.CharSet, byte)) utf8 += char(byte);
        }
        font.FaceName = utf8;
        return font;
    }
    case kCreatePalette: {
        TMetaPalette palette;
        const std::uint16_t count = R_.U16(14);
        // Entries take 4 bytes, of which the first three are red, green and blue. A count larger
        // than the record holds gives a shorter palette, not an error.
        for (std::uint64_t i = 0; i < count && R_.Has(16 + 4 * i, 4); ++i)
            palette.Colors.push_back(TColor::FromRgb(R_.U8(16 + 4 * i), R_.U8(17 + 4 * i), R_.U8(18 + 4 * i)));
        return palette;
    }
    default: return std::nullopt;
    }
}

bool TEnhancedMetafilePlayer::PlayObject(std::uint32_t type) {
    TMetaDeviceContext& dc = P_.Dc();
    switch (type) {
    case kSelectObject: {
        const std::uint32_t index = R_.U32(8);
        // Must come before the lookup below, which returns whatever Stock_ holds.
        if (index & kStockObject) Stock_ = StockObject(index);
        const TMetaObject* object = Object(index);
        if (!object) break;
        // The object has one kind, so at most one of these three assignments happens. The device
        // context gets a copy, which is why deleting or replacing the object afterwards leaves the
        // current pen, brush or font alone. Palettes are not taken here, since they have a select
        // record of their own.
        if (const auto* pen = std::get_if<TMetaPen>(object)) dc.Pen = *pen;
        if (const auto* brush = std::get_if<TMetaBrush>(object)) dc.Brush = *brush;
        if (const auto* font = std::get_if<TMetaFont>(object)) dc.Font = *font;
        break;
    }
    case kSelectPalette:
        if (const TMetaObject* object = Objects_.Find(R_.U32(8)))
            if (const auto* palette = std::get_if<TMetaPalette>(object)) dc.Palette = *palette;
        break;
    case kDeleteObject: Objects_.Delete(R_.U32(8)); break;
    case kCreatePen: case kExtCreatePen: case kCreateBrushIndirect: case kCreateMonoBrush:
    case kCreateDibPatternBrush: case kExtCreateFont: case kCreatePalette: {
        const std::uint32_t index = R_.U32(8);
        // The new object goes to the index that the record names, the same number by which later
        // records select or delete it.
        if (auto object = CreateObject(type)) Objects_.Put(index, std::move(*object));
        break;
    }
    default: return false;
    }
    return true;
}

// Region data: a 32-byte header with the rectangle count at 8, then the rectangles.
TMetaRegion TEnhancedMetafilePlayer::RegionAt(std::uint64_t at, std::uint64_t size) const {
    const auto data = R_.Span(at, size);
    TRecordData region(data);
    const std::uint32_t count = region.U32(8);
    // The header states its own size, and the rectangles begin after it. A stated size below 32 is
    // raised to 32, so that header fields are not read as rectangles.
    const std::uint64_t headerSize = std::max<std::uint32_t>(region.U32(0), 32);
    // Asked only for its bounds check; the result is not used. It has to come before the reserve,
    // or a false count could demand a huge amount of memory. Each rectangle takes 16 bytes, so a
    // count of 3 needs 48 and yields 12 values.
    region.Span(headerSize, std::uint64_t(count) * 16);
    TMetaRegion result;
    result.Rects.reserve(std::size_t(count) * 4);
    for (std::uint64_t i = 0; i < std::uint64_t(count) * 4; ++i) result.Rects.push_back(region.I32(headerSize + 4 * i));
    return result;
}

bool TEnhancedMetafilePlayer::PlayRegion(std::uint32_t type) {
    switch (type) {
    case kIntersectClipRect: P_.IntersectClipRect(RectAt(8)); break;
    case kExcludeClipRect: P_.ExcludeClipRect(RectAt(8)); break;
    case kOffsetClipRegion: P_.OffsetClip(PointAt(8)); break;
    case kExtSelectClipRegion: {
        const std::uint32_t size = R_.U32(8);
        const int mode = R_.I32(12);
        // Without region data there is nothing to convert, so a null region goes on together with
        // the mode.
        if (size == 0) {
            P_.CombineClip(nullptr, mode);
            break;
        }
        const TRegion region = P_.DeviceRegion(RegionAt(16, size));
        P_.CombineClip(&region, mode);
        break;
    }
    case kFillRegion: case kFrameRegion: {
        const TMetaObject* object = Object(R_.U32(28));
        const TMetaBrush* brush = object ? std::get_if<TMetaBrush>(object) : nullptr;
        // An index that names no object, or one that is not a brush, makes the record draw
        // nothing.
        if (!brush) break;
        if (type == kFillRegion) {
            P_.FillRegion(P_.DeviceRegion(RegionAt(32, R_.U32(24))), *brush);
            break;
        }
        const TAffine& map = P_.DeviceToCanvas();
        // The frame's thickness is scaled like the picture, but held between 1 and 4096 pixels. A
        // thickness of 3 at a scale of 0.1 would be 0.3 pixels and is raised to 1, so the frame
        // does not vanish when the picture is drawn small.
        const int width = ClampedPixels(Long(32) * std::abs(map.A), 1, 4096);
        const int height = ClampedPixels(Long(36) * std::abs(map.D), 1, 4096);
        // The region data starts at 40 here and not at 32, because the frame's width and height
        // come before it.
        P_.FrameRegion(P_.DeviceRegion(RegionAt(40, R_.U32(24))), *brush, width, height);
        break;
    }
    // This record and the next name no brush, so their region data starts at 28. The paint record
    // takes the brush now selected in the device context.
    case kInvertRegion: P_.InvertRegion(P_.DeviceRegion(RegionAt(28, R_.U32(24)))); break;
    case kPaintRegion: P_.FillRegion(P_.DeviceRegion(RegionAt(28, R_.U32(24))), P_.Dc().Brush); break;
    default: return false;
    }
    return true;
}

// Wide characters become bytes of the font's character set; a symbol font
// takes the low byte of its private-use characters.
std::vector<std::uint8_t> NarrowText(std::span<const std::uint8_t> wide, int charSet) {
    std::vector<std::uint8_t> bytes;
    // Each 16-bit unit gives exactly one byte, so the n-th byte still belongs to the n-th advance
    // in PlayText. An odd byte at the end is ignored.
    for (std::size_t i = 0; i + 1 < wide.size(); i += 2) {
        const char32_t c = char32_t(wide[i] | (wide[i + 1] << 8));
        std::uint8_t byte = '?';
        // The low byte is taken directly, so 0xF041 becomes 0x41. For other fonts ASCII needs no
        // lookup, and a character that the set lacks shows as a question mark.
        if (std::uint32_t(charSet) == kSymbolCharSet)
            byte = std::uint8_t(c);
        else if (c < 0x80 || !EncodeChar(c, charSet, byte))
            byte = c < 0x80 ? std::uint8_t(c) : '?';
        bytes.push_back(byte);
    }
    return bytes;
}

void TEnhancedMetafilePlayer::PlayText(std::uint32_t type) {
    const TPointF reference = PointAt(36);
    const std::uint32_t count = R_.U32(44);
    const std::uint32_t options = R_.U32(52);
    // Glyph indices name glyphs of a particular font file, which this font may not be.
    if (options & kTextGlyphIndex) return;
    const TRectF box = RectAt(56);
    const bool wide = type == kExtTextOutW;
    // The text's offset counts from the start of the record. The length is multiplied in 64 bits,
    // so a large count cannot wrap to a small size that would pass the check.
    const auto text = R_.Span(R_.U32(48), std::uint64_t(count) * (wide ? 2 : 1));
    const std::vector<std::uint8_t> bytes =
        wide ? NarrowText(text, P_.Dc().Font.CharSet) : std::vector<std::uint8_t>(text.begin(), text.end());
    std::vector<double> advances;
    // Paired advances hold an x and a y for each character, and only x is read. With pairs,
    // character 2 has its advance at dx + 16; without them, at dx + 8.
    const std::uint64_t step = (options & kTextPairedAdvances) ? 8 : 4;
    const std::uint32_t dx = R_.U32(72);
    // Advances are optional: when the offset is zero or the list does not fit in the record, the
    // text is still drawn, with an empty list handed on.
    if (dx != 0 && R_.Has(dx, std::uint64_t(count) * step))
        for (std::uint64_t i = 0; i < count; ++i) advances.push_back(Long(dx + i * step));
    P_.TextOut(reference, bytes, advances, options, &box);
}

void TEnhancedMetafilePlayer::PlayBitmap(std::uint32_t type) {
    const TPointF origin = PointAt(24);
    if (type == kStretchDibits) {
        const auto bitmap = DecodeRecordDib(Part(48, 52), Part(56, 60));
        if (!bitmap) return;
        // The source corner is at 32 and its size at 40; the size to draw is stored separately, at
        // 72, so the bitmap may be stretched.
        const TRect source = SourceRect(*bitmap, R_.I32(32), R_.I32(36), R_.I32(40), R_.I32(44), true);
        P_.StretchBitmap(bitmap->Picture, source, origin, PointAt(72), R_.U32(68));
        return;
    }
    if (type == kSetDibitsToDevice) {
        // Only whole bitmaps: a band of scan lines would need the rows around it.
        const auto bitmap = DecodeRecordDib(Part(48, 52), Part(56, 60));
        // The fields at 68 and 72 are the first scan line and the number of lines. Only a start of
        // 0 with as many lines as the bitmap is high means the whole bitmap.
        if (!bitmap || R_.U32(68) != 0 || R_.U32(72) != std::uint32_t(bitmap->Picture.Height)) return;
        const TRect source = SourceRect(*bitmap, R_.I32(32), R_.I32(36), R_.I32(40), R_.I32(44), true);
        // This record has no separate target size, so the source's own size is used for it.
        P_.StretchBitmap(bitmap->Picture, source, origin, {double(source.Width()), double(source.Height())},
                         0x00CC0020);
        return;
    }
    const TPointF size = PointAt(32);
    // For an alpha blend the same field holds the blend function, not a raster operation. Its
    // alpha is taken from bits 16 to 23: 0x01800000 gives 128.
    const std::uint32_t rop = R_.U32(40);
    if (type == kAlphaBlend) {
        const auto bitmap = DecodeRecordDib(Part(84, 88), Part(92, 96));
        if (!bitmap) return;
        const TRect source = SourceRect(*bitmap, R_.I32(44), R_.I32(48), R_.I32(100), R_.I32(104), false);
        // The blend function's third byte is the constant alpha.
        P_.BlendBitmap(bitmap->Picture, source, origin, size, int((rop >> 16) & 0xFF));
        return;
    }
    if (R_.U32(88) == 0) {  // no source bitmap: the brush through the operation
        P_.PatternBlit(origin, size, rop);
        return;
    }
    const auto bitmap = DecodeRecordDib(Part(84, 88), Part(92, 96));
    if (!bitmap) return;
    const bool stretched = type == kStretchBlt;
    // Only a stretching record stores a source size, at 100 and 104. A plain blit copies as much
    // as it draws, so the target size at 32 and 36 serves for both, and the fields past 96 are not
    // read.
    const TRect source = SourceRect(*bitmap, R_.I32(44), R_.I32(48), stretched ? R_.I32(100) : R_.I32(32),
                                    stretched ? R_.I32(104) : R_.I32(36), false);
    P_.StretchBitmap(bitmap->Picture, source, origin, size, rop);
}

// The header's frame (hundredths of a millimetre) as device units of the
// reference device, or its bounds (device units, inclusive) when the frame is
// unusable.
TRectF PictureFrame(std::span<const std::uint8_t> data, TDeviceUnits& units) {
    const auto value = [&](std::size_t at) { return double(std::int32_t(PeekDWord(data, at))); };
    // The reference device's size in pixels is at 72 and in millimetres at 80. A header too short
    // for them, or one with a zero or negative size, leaves the caller's default units in place.
    if (data.size() >= 88 && value(72) > 0 && value(76) > 0 && value(80) > 0 && value(84) > 0) {
        units.PixelsPerMmX = value(72) / value(80);
        units.PixelsPerMmY = value(76) / value(84);
    }
    // Hundredths of a millimetre become millimetres and then pixels. With 1920 pixels over 480 mm
    // there are 4 to the millimetre, so a frame edge at 10000 lies at 400.
    const TRectF frame{value(24) / 100 * units.PixelsPerMmX, value(28) / 100 * units.PixelsPerMmY,
                       value(32) / 100 * units.PixelsPerMmX, value(36) / 100 * units.PixelsPerMmY};
    if (frame.Right > frame.Left && frame.Bottom > frame.Top) return frame;
    // The bounds include their last row and column, so 0 to 99 is 100 units wide.
    return {value(8), value(12), value(16) + 1, value(20) + 1};
}

}  // namespace

void PlayEnhancedMetafile(TCanvas& canvas, std::span<const std::uint8_t> data, const TRect& target) {
    if (data.size() < 52) return;
    TDeviceUnits units;
    const TRectF frame = PictureFrame(data, units);
    // The bounds used as a fallback may be empty or reversed too. The divisions below need a
    // positive width and height.
    if (!(frame.Right > frame.Left && frame.Bottom > frame.Top)) return;
    const double sx = target.Width() / (frame.Right - frame.Left);
    const double sy = target.Height() / (frame.Bottom - frame.Top);
    // Moves the frame's corner onto the target's after scaling. With a frame from 100 to 500 and a
    // target from 10 to 210, the scale is 0.5 and the shift 10 - 50 = -40, so 100 lands on 10 and
    // 500 on 210.
    const TAffine fit = TAffine::Scaling(sx, sy, target.Left - frame.Left * sx, target.Top - frame.Top * sy);
    TMetaPainter painter(canvas, target, fit, units);
    TEnhancedMetafilePlayer player(painter, std::min<std::size_t>(PeekWord(data, 48), kMaxObjects));
    TClipScope inTarget(canvas, target);
    for (const TMetaRecord& record : EnhancedMetafileRecords(data)) {
        // The try block is inside the loop so that only the failing record is lost. Objects and
        // drawing state set up by earlier records stay as they are for the later ones. Exceptions
        // of other types end the drawing and reach the caller.
        try {
            player.Play(record);
        } catch (const EGeneralError&) {
            // A damaged record is skipped; the rest of the picture still draws.
        }
    }
}
