/*
 * Paints the document window's own mouse cursors and hands out finished QCursor objects. DrawingOf
 * pairs a cursor index with a hot spot and a painting function put together from the small shape
 * functions; Drawn runs that function on a transparent pixmap. DocumentCursor keeps what it makes
 * and uses Qt's standard shapes for indexes without a drawing, while DocumentCursorImage draws
 * afresh on each call and returns a null image for those. Both need a running QGuiApplication.
 */
#include "view/document_cursor_images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>
#include <functional>
#include <optional>

namespace {

// Shapes and hot spots use this 32 by 32 grid whatever the pixel ratio; at ratio 2 the pixmap has
// 64 by 64 pixels.
constexpr int kSide = 32;  // design pixels at 96 dots per inch

// Every shape is drawn twice: a white outline, then the black shape over it, so that it
// shows on the page and on the dark selection alike.
void Stroke(QPainter& p, const QPainterPath& path, qreal width) {
    // Without this, a brush left by an earlier shape would fill the path.
    p.setBrush(Qt::NoBrush);
    // Two units wider than the black pen, so one unit of white shows on either side.
    p.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
}

void Fill(QPainter& p, const QPainterPath& path) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(Qt::black);
    p.drawPath(path);
}

// The I-beam: its stem leans for italic and thickens for bold.
void Caret(QPainter& p, bool bold, bool italic) {
    // The top moves right and the bottom left by the same amount. An italic stem runs from (19, 7)
    // to (13, 25) and still passes through the hot spot at (16, 16).
    const qreal lean = italic ? 3 : 0;
    QPainterPath beam;
    beam.moveTo(16 + lean, 7);
    beam.lineTo(16 - lean, 25);
    beam.moveTo(12 + lean, 6);
    beam.lineTo(20 + lean, 6);
    beam.moveTo(12 - lean, 26);
    beam.lineTo(20 - lean, 26);
    Stroke(p, beam, bold ? 3 : 1);
}

QPainterPath ArrowPath(bool mirrored) {
    QPainterPath arrow;
    const QPointF points[] = {{1, 1}, {1, 17}, {5, 13}, {8, 20}, {10, 19}, {7, 12}, {12, 12}};
    for (std::size_t i = 0; i < std::size(points); ++i) {
        // Mirroring maps x to 31 - x, so the tip moves from 1 to 30, the hot spot x that the
        // mirrored cursors use.
        const QPointF q = mirrored ? QPointF(kSide - 1 - points[i].x(), points[i].y()) : points[i];
        if (i == 0) arrow.moveTo(q);
        else arrow.lineTo(q);
    }
    arrow.closeSubpath();
    return arrow;
}

void Arrow(QPainter& p, bool mirrored) { Fill(p, ArrowPath(mirrored)); }

// The brush that marks "Format by Template".
void Brush(QPainter& p) {
    QPainterPath head;
    // The lower right corner keeps clear of the hot spots of the cursors that carry the brush:
    // (16, 16), (1, 1) and (30, 1).
    head.addRect(22, 20, 8, 5);
    Fill(p, head);
    QPainterPath handle;
    handle.moveTo(26, 25);
    handle.lineTo(26, 30);
    Stroke(p, handle, 2);
}

void TextBox(QPainter& p, bool plus) {
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // At ratio 1 the half coordinates centre the one-unit pen on whole pixels, so the dotted frame
    // is not smeared over two.
    p.drawRect(QRectF(9.5, 21.5, 14, 8));
    if (!plus) return;
    QPainterPath cross;
    cross.moveTo(26, 14);
    cross.lineTo(26, 22);
    cross.moveTo(22, 18);
    cross.lineTo(30, 18);
    Stroke(p, cross, 2);
}

void Glass(QPainter& p) {
    QPainterPath lens;
    // The lens is centred on the cursor's hot spot. Its rim crosses the diagonal near 17.7, so the
    // handle starting at 18 joins it.
    lens.addEllipse(QPointF(12, 12), 8, 8);
    Stroke(p, lens, 2);
    QPainterPath handle;
    handle.moveTo(18, 18);
    handle.lineTo(27, 27);
    Stroke(p, handle, 4);
}

struct TCursorDrawing {
    QPoint HotSpot;
    std::function<void(QPainter&)> Draw;
};

std::optional<TCursorDrawing> DrawingOf(TCursorIndex index) {
    // The template carets are a range of the enumeration, not names of their own.
    switch (static_cast<int>(index)) {
    case ciNormalCaret:
    case ciItalicCaret:
    case ciBoldCaret:
    case ciBoldItalicCaret:
    case ciTemplateNormalCaret:
    case ciTemplateNormalCaret + 1:
    case ciTemplateNormalCaret + 2:
    case ciTemplateNormalCaret + 3: {
        // Offset within either range of four: bit 0 is italic, bit 1 bold, so 2 is bold and
        // upright. Both ranges must stay consecutive in the order normal, italic, bold, bold
        // italic.
        const int style = index >= ciTemplateNormalCaret ? index - ciTemplateNormalCaret : index - ciNormalCaret;
        const bool brush = index >= ciTemplateNormalCaret;
        // Captured by value, because the function is called after DrawingOf has returned.
        return TCursorDrawing{{16, 16}, [style, brush](QPainter& p) {
                                  Caret(p, (style & 2) != 0, (style & 1) != 0);
                                  if (brush) Brush(p);
                              }};
    }
    case ciSelectLine: return TCursorDrawing{{kSide - 2, 1}, [](QPainter& p) { Arrow(p, true); }};
    case ciTemplateSelectLine:
        return TCursorDrawing{{kSide - 2, 1}, [](QPainter& p) {
                                  Arrow(p, true);
                                  Brush(p);
                              }};
    case ciTemplateArrow:
        return TCursorDrawing{{1, 1}, [](QPainter& p) {
                                  Arrow(p, false);
                                  Brush(p);
                              }};
    case ciDragText:
    case ciDuplicateText:
        return TCursorDrawing{{1, 1}, [index](QPainter& p) {
                                  Arrow(p, false);
                                  TextBox(p, index == ciDuplicateText);
                              }};
    case ciSelectObject:
        return TCursorDrawing{{1, 1}, [](QPainter& p) {
                                  Arrow(p, false);
                                  QPainterPath square;
                                  square.addRect(16, 18, 9, 9);
                                  Fill(p, square);
                              }};
    case ciMagnifyingGlass: return TCursorDrawing{{12, 12}, Glass};
    // Tells the callers that the index has no drawing here.
    default: return std::nullopt;
    }
}

QCursor Drawn(const TCursorDrawing& drawing, qreal ratio) {
    QPixmap image(static_cast<int>(kSide * ratio), static_cast<int>(kSide * ratio));
    // Set before painting starts, so that the painter scales design units to pixels by itself.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // At ratio 1 thin lines stay crisp without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, ratio > 1);
    drawing.Draw(painter);
    // Painting has to be finished before the pixmap is passed on to the cursor.
    painter.end();
    return QCursor(image, drawing.HotSpot.x(), drawing.HotSpot.y());
}

}  // namespace

QImage DocumentCursorImage(TCursorIndex index, int ratio) {
    const std::optional<TCursorDrawing> drawing = DrawingOf(index);
    if (!drawing) return {};
    return Drawn(*drawing, ratio).pixmap().toImage();
}

const QCursor& DocumentCursor(TCursorIndex index) {
    // Filled on first use and not replaced afterwards, so the returned references stay valid while
    // the program runs.
    static std::array<std::optional<QCursor>, kCursorCount> cursors;
    // The index is used unchecked, so it must be below kCursorCount.
    std::optional<QCursor>& cursor = cursors[index];
    if (cursor) return *cursor;
    // Drawn at 2x on screens that have more than one pixel to a design pixel.
    const qreal ratio = qGuiApp->devicePixelRatio() > 1 ? 2 : 1;
    if (const std::optional<TCursorDrawing> drawing = DrawingOf(index)) cursor = Drawn(*drawing, ratio);
    else if (index == ciHand) cursor = QCursor(Qt::OpenHandCursor);
    else if (index == ciFist) cursor = QCursor(Qt::ClosedHandCursor);
    else if (index == ciFinger) cursor = QCursor(Qt::PointingHandCursor);
    else if (index == ciSizeDiagonalDown) cursor = QCursor(Qt::SizeFDiagCursor);
    else if (index == ciSizeVertical) cursor = QCursor(Qt::SizeVerCursor);
    else if (index == ciSizeDiagonalUp) cursor = QCursor(Qt::SizeBDiagCursor);
    else if (index == ciSizeHorizontal) cursor = QCursor(Qt::SizeHorCursor);
    else cursor = QCursor(Qt::ArrowCursor);
    return *cursor;
}
