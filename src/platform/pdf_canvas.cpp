/*
 * Turns canvas calls into PDF operators and writes the document as it goes. Drawing between
 * BeginPage and EndPage collects in Content_; EndPage writes that stream and a page object, and
 * Finish adds what the pages share: fonts, resources, page tree, catalog and information. The
 * object numbers of the page tree and the resources are reserved at construction, so pages can
 * refer to them before they are written. Clips_ outlives a page, and its clips are set up anew on
 * the next one.
 */
#include "platform/pdf_canvas.h"

#include "foundation/errors.h"
#include "platform/image_canvas.h"
#include "platform/pdf_content.h"
#include "platform/pdf_fonts.h"
#include "platform/pdf_images.h"
#include "platform/pdf_picture_rule.h"
#include "platform/pdf_syntax.h"
#include "platform/pdf_writer.h"
#include "platform/picture_resampling.h"
#include "platform/picture_source.h"

namespace {

constexpr double kPointsPerInch = 72;
// Four Bézier curves with control points this far along the tangents
// approximate a quarter ellipse within 0.03 %.
constexpr double kQuarterArc = 0.5522847498;

// Runs in the initialiser list ahead of Writer_, so a bad value throws before a writer is created
// for the path. The negated comparison refuses NaN as well as zero and negatives.
double CheckedUnits(double unitsPerInch) {
    if (!(unitsPerInch > 0)) throw EGeneralError("TPdfCanvas: the units per inch must be positive");
    return unitsPerInch;
}

// The part `source` (inside the picture) as a picture of its own, every pixel opaque.
TDecodedPicture OpaquePart(const TDecodedPicture& picture, const TRect& source) {
    // Nothing is checked here: CopyPicture has made sure that the part lies inside the picture.
    TDecodedPicture part = MakePicture(source.Width(), source.Height(), picture.SourceBitsPerPixel, "Picture");
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            part.Pixel(x, y) = picture.Pixel(source.Left + x, source.Top + y) | 0xFF000000u;
    return part;
}

}  // namespace

// Members are initialised in the order the class declares them. Writer_ must stay declared before
// PagesObject_ and ResourcesObject_, which take their numbers from it.
TPdfCanvas::TPdfCanvas(const std::string& path, double unitsPerInch)
    : UnitsPerInch_(CheckedUnits(unitsPerInch)),
      PictureDpi_(kDefaultPdfPictureDpi),
      Writer_(std::make_unique<TPdfWriter>(path)),
      Content_(std::make_unique<TPdfContent>()),
      Fonts_(std::make_unique<TPdfFonts>()),
      Images_(std::make_unique<TPdfImages>()),
      PagesObject_(Writer_->NewObject()),
      ResourcesObject_(Writer_->NewObject()) {}

TPdfCanvas::~TPdfCanvas() {
    try {
        Finish();
    } catch (...) {
        // Nobody is left to tell; a caller who cares calls Finish.
    }
}

// Kept until the information object is written, so it can be set at any time before Finish.
void TPdfCanvas::SetTitle(const std::string& utf8Title) { Title_ = utf8Title; }

void TPdfCanvas::BeginPage(double widthPoints, double heightPoints) {
    if (PageOpen_ || Finished_) throw EGeneralError("TPdfCanvas.BeginPage: a page is open or the document is finished");
    // Written as a negation so that NaN is refused too.
    if (!(widthPoints > 0 && heightPoints > 0))
        throw EGeneralError("TPdfCanvas.BeginPage: the page size must be positive");
    PageOpen_ = true;
    PageWidth_ = widthPoints;
    PageHeight_ = heightPoints;
    // The scale is points per unit: at 1200 units an inch, 72 / 1200 = 0.06.
    Content_->Begin(kPointsPerInch / UnitsPerInch_, heightPoints);
    // A PDF page starts with a fresh graphics state, so clips pushed earlier, even before the
    // first page, are applied again in their original order.
    for (const TRegion& clip : Clips_) ApplyClip(clip);
}

void TPdfCanvas::EndPage() {
    if (!PageOpen_) throw EGeneralError("TPdfCanvas.EndPage: no page is open");
    // Undoes the Save that ApplyClip made for each clip, because a page's saves and restores must
    // balance. Clips_ itself is left alone for the next page.
    for (std::size_t i = 0; i < Clips_.size(); ++i) Content_->Restore();
    PageOpen_ = false;
    const int contents = Writer_->NewObject();
    Writer_->WriteStream(contents, "", Content_->Operators());
    std::string page = "<< /Type /Page /Parent ";
    // The page tree is not written yet; its reserved number is enough for a reference.
    AppendReference(page, PagesObject_);
    page += " /MediaBox [ 0 0 ";
    AppendReal(page, PageWidth_);
    page += ' ';
    AppendReal(page, PageHeight_);
    page += " ] /Resources ";
    AppendReference(page, ResourcesObject_);
    page += " /Contents ";
    AppendReference(page, contents);
    page += " >>";
    const int object = Writer_->NewObject();
    Writer_->WriteObject(object, page);
    // The order of this list is the order of the pages in the document. PageCount reads its size,
    // so an open page is not counted yet.
    PageObjects_.push_back(object);
}

void TPdfCanvas::Finish() {
    if (Finished_) return;
    if (PageOpen_) EndPage();
    // Set before the writing starts: if that throws, the destructor's call to Finish returns at
    // once instead of writing the same objects again.
    Finished_ = true;
    WriteDocumentObjects();
}

// Fonts come last: only now is it known which glyphs they must hold.
void TPdfCanvas::WriteDocumentObjects() {
    TPdfWriter& writer = *Writer_;
    Fonts_->WriteAll(writer);
    // One resource dictionary serves the whole document, and each page refers to it. The four
    // closing brackets at the end close the XObject dictionary and then the outer one.
    std::string resources = "<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<";
    Fonts_->AppendResources(resources);
    resources += ">>/XObject<<";
    Images_->AppendResources(resources);
    writer.WriteObject(ResourcesObject_, resources + ">>>>");

    std::string pages = "<</Type/Pages/Kids[";
    for (const int page : PageObjects_) {
        AppendReference(pages, page);
        pages += ' ';
    }
    pages += "]/Count ";
    // Matches the entries in Kids, since Finish has already ended a page left open.
    AppendInt(pages, PageCount());
    writer.WriteObject(PagesObject_, pages + ">>");

    const int catalog = writer.NewObject();
    std::string root = "<</Type/Catalog/Pages ";
    AppendReference(root, PagesObject_);
    writer.WriteObject(catalog, root + ">>");

    const int info = writer.NewObject();
    std::string about = "<</Producer";
    AppendTextString(about, "Solvanta");
    if (!Title_.empty()) {
        about += "/Title";
        AppendTextString(about, Title_);
    }
    writer.WriteObject(info, about + ">>");
    // Comes last, as it needs the numbers of both the catalog and the information object.
    writer.Finish(catalog, info);
}

void TPdfCanvas::FillRect(const TRect& r, TColor color) {
    if (r.IsEmpty() || !PageOpen_) return;
    Content_->SetFillColor(color);
    Content_->Rectangle(r);
    Content_->Fill();
}

void TPdfCanvas::StrokeLine(TPoint from, TPoint to, const TPen& pen) {
    // A line without length or with a width below 1 leaves no mark.
    if (from == to || pen.Width < 1 || !PageOpen_) return;
    // Horizontal and vertical lines are filled as rectangles, so their edges lie exactly where
    // AxisLineRect puts them; slanted ones are stroked.
    if (from.X == to.X || from.Y == to.Y) {
        FillRect(AxisLineRect(from, to, pen.Width), pen.Color);
        return;
    }
    Content_->SetStrokeColor(pen.Color);
    Content_->SetLineWidth(pen.Width);
    Content_->MoveToCentre(from);
    Content_->LineToCentre(to);
    Content_->Stroke(false);
}

void TPdfCanvas::FillPolygon(std::span<const TPoint> points, TColor color) {
    // Fewer than three points enclose no area.
    if (points.size() < 3 || !PageOpen_) return;
    Content_->SetFillColor(color);
    Content_->MoveTo(points[0]);
    for (const TPoint p : points.subspan(1)) Content_->LineTo(p);
    Content_->ClosePath();
    // The flag is the one FillPolyPolygon passes for modes other than Winding.
    Content_->Fill(true);
}

void TPdfCanvas::FillEllipse(const TRect& bounds, TColor color) {
    if (bounds.IsEmpty() || !PageOpen_) return;
    // Halved as doubles, so an odd width or height keeps its exact centre. For bounds of 100 by 50
    // at the origin the centre is (50, 25), kx about 27.6 and ky about 13.8. The first curve then
    // runs from (100, 25) to (50, 50) with control points (100, 38.8) and (77.6, 50).
    const double rx = bounds.Width() / 2.0, ry = bounds.Height() / 2.0;
    const double cx = bounds.Left + rx, cy = bounds.Top + ry;
    const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
    Content_->SetFillColor(color);
    Content_->MoveTo(cx + rx, cy);
    Content_->CurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    Content_->CurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    Content_->CurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    Content_->CurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    Content_->ClosePath();
    Content_->Fill();
}

// The outlines go into one path and are filled together, so the fill mode can decide about
// overlaps; filled one by one, a hole would be painted over.
void TPdfCanvas::FillPolyPolygon(std::span<const TPoint> points, std::span<const int> counts, TFillMode mode,
                                 TColor color) {
    if (!PageOpen_) return;
    bool any = false;
    std::size_t used = 0;
    for (const int count : counts) {
        // `used` never exceeds the number of points, so the subtraction cannot wrap. A negative or
        // too large count ends the loop, and the outlines before it are still painted.
        if (count < 0 || std::size_t(count) > points.size() - used) break;
        const auto outline = points.subspan(used, std::size_t(count));
        used += std::size_t(count);
        // The points are already counted as used, so a skipped outline does not shift the next:
        // counts of 4, 2 and 3 draw points 0 to 3 and 6 to 8.
        if (outline.size() < 3) continue;
        Content_->MoveTo(outline[0]);
        for (const TPoint p : outline.subspan(1)) Content_->LineTo(p);
        Content_->ClosePath();
        any = true;
    }
    // With no outline added there is no path to fill.
    if (!any) return;
    Content_->SetFillColor(color);
    Content_->Fill(mode != TFillMode::Winding);
}

// Wide lines are stroked as one path so that their corners join; thin ones
// keep the pixel rule of StrokeLine.
void TPdfCanvas::StrokePolyline(std::span<const TPoint> points, const TPen& pen) {
    if (pen.Width <= 1 || points.size() < 2) {
        TCanvas::StrokePolyline(points, pen);
        return;
    }
    if (!PageOpen_) return;
    Content_->SetStrokeColor(pen.Color);
    Content_->SetLineWidth(pen.Width);
    Content_->MoveToCentre(points[0]);
    for (const TPoint p : points.subspan(1)) Content_->LineToCentre(p);
    Content_->Stroke(true);
}

void TPdfCanvas::PaintPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                              TPdfPixels pixels, bool smooth) {
    if (!PageOpen_ || target.IsEmpty() || source.IsEmpty()) return;
    // The intersection differs from the source as soon as the source reaches outside the picture;
    // such a call draws nothing.
    if (source.Intersection({0, 0, picture.Width, picture.Height}) != source) return;
    Content_->DrawImage(Images_->Add(*Writer_, picture, source, pixels, smooth), target);
}

// Pixels without a file of their own (a metafile's bitmaps, say) follow the
// same resolution rule as picture files.
void TPdfCanvas::DrawPicture(const TDecodedPicture& picture, const TRect& target) {
    if (!PageOpen_ || target.IsEmpty()) return;
    // The plan needs the units per inch to turn the target into a real size: 1200 units at 1200 an
    // inch are one inch, whatever the picture's pixel count.
    const TPdfPicturePlan plan =
        PlanPdfPicture({picture.Width, picture.Height}, target.Width(), target.Height(), UnitsPerInch_, PictureDpi_);
    if (plan.Downsampled) {
        const TDecodedPicture shrunk = ShrinkPicture(picture, plan.Size);
        PaintPicture(shrunk, {0, 0, shrunk.Width, shrunk.Height}, target, TPdfPixels::Blended, true);
        return;
    }
    // Smoothing is requested when the picture is scaled, not when one pixel falls on one unit.
    const bool sameSize = target.Width() == picture.Width && target.Height() == picture.Height;
    PaintPicture(picture, {0, 0, picture.Width, picture.Height}, target, TPdfPixels::Blended, !sameSize);
}

void TPdfCanvas::DrawPictureSource(TPictureSource& picture, const TRect& target) {
    // Returns before the source is asked for its size or pixels, so nothing is fetched for a
    // drawing that would be lost.
    if (!PageOpen_ || target.IsEmpty()) return;
    const TPdfPicturePlan plan =
        PlanPdfPicture(picture.PixelSize(), target.Width(), target.Height(), UnitsPerInch_, PictureDpi_);
    // Without bytes of its own a picture is told apart by its pixels.
    if (picture.Identity().empty()) return DrawPicture(picture.PixelsFor(plan.Size), target);
    Content_->DrawImage(Images_->AddSource(*Writer_, picture, plan), target);
}

// An AND leaves the paper where the source is white and an OR where it is
// black; the other pixels are painted as they come. A mask ANDed and a picture
// ORed onto it therefore come out as on a screen.
void TPdfCanvas::CopyPicture(const TDecodedPicture& picture, const TRect& source, const TRect& target,
                             TRasterOp op) {
    // Xor shares the inverted form with NotCopy, because on white paper both give the same: 0xFF ^
    // 0x30 is 0xCF, the inverse of 0x30.
    TPdfPixels pixels = TPdfPixels::Opaque;
    switch (op) {
    case TRasterOp::Copy: pixels = TPdfPixels::Opaque; break;
    case TRasterOp::Xor:
    case TRasterOp::NotCopy: pixels = TPdfPixels::Inverted; break;
    case TRasterOp::And: pixels = TPdfPixels::WhiteIsClear; break;
    case TRasterOp::Or: pixels = TPdfPixels::BlackIsClear; break;
    }
    // A plain copy may be averaged down like any picture; the masks of the other
    // operations must keep their pixels black or white.
    if (op == TRasterOp::Copy && PageOpen_ && !target.IsEmpty() &&
        source.Intersection({0, 0, picture.Width, picture.Height}) == source && !source.IsEmpty()) {
        // Planned from the part that is copied, not from the whole picture.
        const TPdfPicturePlan plan =
            PlanPdfPicture({source.Width(), source.Height()}, target.Width(), target.Height(), UnitsPerInch_, PictureDpi_);
        if (plan.Downsampled) {
            // Cut out before shrinking, so pixels beside the source cannot be averaged into its
            // edges.
            const TDecodedPicture shrunk = ShrinkPicture(OpaquePart(picture, source), plan.Size);
            PaintPicture(shrunk, {0, 0, shrunk.Width, shrunk.Height}, target, TPdfPixels::Opaque, false);
            return;
        }
    }
    // A source or target that failed the tests above arrives here as well; PaintPicture repeats
    // them and draws nothing.
    PaintPicture(picture, source, target, pixels, false);
}

void TPdfCanvas::CopyImage(const TImageCanvas& image, const TRect& source, TPoint target) {
    const TRect inside = source.Intersection(image.Bounds());
    if (inside.IsEmpty() || !PageOpen_) return;
    // The target moves by what was cut off at the left and top: a source starting at x = -5 in an
    // image starting at 0, drawn to 30, lands at 35.
    const TPoint at{target.X + inside.Left - source.Left, target.Y + inside.Top - source.Top};
    PaintPicture(image.ToPicture(), inside, {at.X, at.Y, at.X + inside.Width(), at.Y + inside.Height()},
                 TPdfPixels::Opaque, false);
}

// Paper cannot be inverted: what the operation gives on white paper is painted.
void TPdfCanvas::InvertRect(const TRect& r) { FillRect(r, kBlack); }

void TPdfCanvas::InvertPolygon(std::span<const TPoint> points) { FillPolygon(points, kBlack); }

// A pixel is one unit of the canvas in each direction, so its printed size depends on the units
// per inch.
void TPdfCanvas::SetPixel(TPoint p, TColor color) { FillRect({p.X, p.Y, p.X + 1, p.Y + 1}, color); }

// Saves first, so that a single Restore removes the clip. The rectangles form one path and clip to
// their union, while a clip inside another narrows it. On an open page the saves outstanding equal
// the entries in Clips_.
void TPdfCanvas::ApplyClip(const TRegion& region) {
    Content_->Save();
    for (const TRect& r : region.Rects()) Content_->Rectangle(r);
    // An empty region clips everything away.
    if (region.IsEmpty()) Content_->Rectangle({0, 0, 0, 0});
    Content_->Clip();
}

void TPdfCanvas::PushClip(const TRegion& region) {
    Clips_.push_back(region);
    // With no page open the region is just remembered, and BeginPage applies it.
    if (PageOpen_) ApplyClip(region);
}

void TPdfCanvas::PopClip() {
    if (Clips_.empty()) throw EGeneralError("TCanvas.PopClip: no clip to remove");
    Clips_.pop_back();
    // Without an open page there is no Save to undo; the clip simply does not return on the next
    // page.
    if (PageOpen_) Content_->Restore();
}
