/*
 * Paints the basic shapes and corner badges that the toolbar pictures are put together from. Each
 * function draws straight onto the given painter, so later shapes cover earlier ones and the order
 * of calls decides what is visible. Pen, brush and font are left as the last shape set them, so a
 * caller that goes on drawing has to set what it needs. CurvedArrow alone saves and restores the
 * painter, because it may mirror the coordinates.
 */
#include "shell/toolbar_images_drawing.h"

#include <QLineF>
#include <QPainterPath>
#include <cmath>

namespace toolbar_images {

// Pen and brush stay in force afterwards; callers use this to draw several shapes, changing just
// the brush in between.
void Outlined(QPainter& p, const QBrush& fill) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
}

void Page(QPainter& p, QPointF at) {
    Outlined(p, kPaper);
    const double x = at.x(), y = at.y();
    // The top right corner is cut off by 3 units. Corner to corner the sheet is 9 x 13, and the
    // 1-unit outline brings it to 10 x 14.
    const QPointF sheet[] = {{x, y}, {x + 6, y}, {x + 9, y + 3}, {x + 9, y + 13}, {x, y + 13}};
    p.drawPolygon(sheet, 5);
    p.drawLine(QPointF(x + 6, y), QPointF(x + 6, y + 3));
    p.drawLine(QPointF(x + 6, y + 3), QPointF(x + 9, y + 3));
}

void PageText(QPainter& p, QPointF at) {
    p.setPen(QPen(kGrey, 1));
    const double x = at.x() + 1.5, y = at.y() + 5;
    // For the default page the lines lie at y 6.5, 8.5, 10.5 and 12.5; the last is 3 long instead
    // of 5, like the end of a paragraph.
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(x, y + 2 * i), QPointF(x + (i == 3 ? 3 : 5), y + 2 * i));
}

void Lines(QPainter& p, int alignment) {
    p.setPen(QPen(kInk, 1));
    const int widths[] = {12, 8, 12, 6, 12};
    for (int i = 0; i < 5; ++i) {
        const int w = alignment == 3 ? 12 : widths[i];
        const int left = alignment == 0 || alignment == 3 ? 2 : alignment == 1 ? 2 + (12 - w) / 2 : 14 - w;
        p.drawLine(QPointF(left, 3.5 + 2 * i), QPointF(left + w, 3.5 + 2 * i));
    }
}

void TextLines(QPainter& p, double left, double right, double top, int count, double step) {
    p.setPen(QPen(kInk, 1));
    for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + step * i), QPointF(right, top + step * i));
}

void Folder(QPainter& p) {
    Outlined(p, kYellow);
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    p.drawRect(QRectF(1.5, 2.5, 5, 2));
}

void Disk(QPainter& p, const QRectF& r) {
    // Rounded to whole units so that the inner edges stay on half-pixel coordinates like the outer
    // ones: a height of 13 gives 4.94, so 5, and a height of 7 gives 2.66, so 3.
    const double part = std::round(r.height() * 0.38);
    Outlined(p, kBlue);
    p.drawRect(r);
    p.setBrush(kPaper);
    p.drawRect(QRectF(r.left() + 3, r.top(), r.width() - 6, part));
    p.drawRect(QRectF(r.left() + 2, r.bottom() - part, r.width() - 4, part));
}

void Envelope(QPainter& p, const QRectF& r) {
    Outlined(p, kPaper);
    p.drawRect(r);
    const QPointF flap[] = {r.topLeft(), {r.center().x(), r.center().y() + 1}, r.topRight()};
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(flap, 3);
}

void Window(QPainter& p, const QRectF& r) {
    Outlined(p, kPaper);
    p.drawRect(r);
    // Inset by half a unit on each side so that the title bar does not paint over the outline.
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 2), kBlue);
}

void Clipboard(QPainter& p) {
    Outlined(p, kBrown);
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(kGrey);
    p.drawRect(QRectF(4.5, 1.5, 4, 2));
    Page(p, {6.5, 2.5});
}

void Landscape(QPainter& p, const QRectF& r) {
    Outlined(p, kLightBlue);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    // The hill stands half a unit above the bottom edge to keep the frame visible. For a frame at
    // (0.5, 1.5) of 12 x 10, the peak is at (5.3, 6) and the right foot at (10.8, 11).
    const double ground = r.bottom() - 0.5, hill = r.left() + r.width() * 0.4;
    const QPointF slope[] = {
        {r.left() + 0.5, ground}, {hill, r.top() + r.height() * 0.45}, {hill + r.height() * 0.55, ground}};
    p.drawPolygon(slope, 3);
    p.setBrush(kYellow);
    p.drawEllipse(QPointF(r.right() - 3.5, r.top() + 3), 1.5, 1.5);
}

void Magnifier(QPainter& p, QPointF centre, double radius) {
    // At 0.72 of the radius on both axes the handle starts about 1.02 radii from the centre, just
    // at the rim. It is drawn before the lens, which covers its rounded end.
    const double reach = radius * 0.72;
    p.setPen(QPen(kBrown, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(reach, reach), centre + QPointF(reach + 3.5, reach + 3.5));
    Outlined(p, kLightBlue);
    p.drawEllipse(centre, radius, radius);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    const QLineF shaft(from, to);
    // A unit vector along the shaft; `from` and `to` must differ, or this divides by zero.
    const QPointF along = (to - from) / shaft.length();
    const QPointF across(-along.y(), along.x());
    const QPointF base = to - along * 3;
    p.setPen(QPen(colour, 1));
    p.drawLine(from, base);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The head starts 3 units before `to` and its tip goes half a unit past it. From (13.5, 10) to
    // (13.5, 2) the base is at (13.5, 5), the tip at (13.5, 1.5) and the corners at x 11 and 16.
    const QPointF head[] = {to + along * 0.5, base + across * 2.5, base - across * 2.5};
    p.drawPolygon(head, 3);
}

void DoubleArrow(QPainter& p, QPointF a, QPointF b, const QColor& colour) {
    // Both arrows start in the middle, so each has half the distance for its shaft and head.
    const QPointF middle = (a + b) / 2;
    Arrow(p, middle, a, colour);
    Arrow(p, middle, b, colour);
}

void CurvedArrow(QPainter& p, bool forward, int heads) {
    p.save();
    // Mirrors the cell, x becoming 16 - x, so one set of coordinates serves both directions.
    // Without the save and restore, whatever is drawn next would be mirrored as well.
    if (forward) p.translate(16, 0), p.scale(-1, 1);
    // The heads cover x 1 to 6 and 4 to 9, so the shaft starts at 4 or 7, inside the last one.
    // They are filled after it and hide its end.
    const double start = heads == 2 ? 7 : 4;
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(start, 6);
    path.cubicTo(10, 2, 15, 8, 10, 13);
    p.drawPath(path);
    p.setBrush(kBlue);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < heads; ++i) {
        const double x = 3.0 * i;
        const QPointF head[] = {{1 + x, 6}, {6 + x, 2}, {6 + x, 10}};
        p.drawPolygon(head, 3);
    }
    p.restore();
}

void Text(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool serif, int weight,
          const QColor& colour, bool italic) {
    QFont font(serif ? "Liberation Serif" : "Liberation Sans");
    // A size in pixels follows the painter's scale along with the shapes, independent of the
    // screen's resolution.
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void Pilcrow(QPainter& p, const QRectF& r, int pixelSize, const QColor& colour) {
    Text(p, r, QString(QChar(0x00B6)), pixelSize, true, QFont::Bold, colour);
}

void CrossBadge(QPainter& p, QPointF centre) {
    p.setPen(QPen(kRed, 2));
    p.drawLine(centre + QPointF(-2.5, -2.5), centre + QPointF(2.5, 2.5));
    p.drawLine(centre + QPointF(-2.5, 2.5), centre + QPointF(2.5, -2.5));
}

void PlusBadge(QPainter& p, QPointF centre) {
    p.setPen(QPen(kGreen, 2));
    p.drawLine(centre + QPointF(-3, 0), centre + QPointF(3, 0));
    p.drawLine(centre + QPointF(0, -3), centre + QPointF(0, 3));
}

void CheckBadge(QPainter& p, QPointF at) {
    p.setPen(QPen(kGreen, 2));
    p.setBrush(Qt::NoBrush);
    // `at` is the left end of the tick, not its centre: the default runs from (9, 10) through (11,
    // 13) to (15, 6).
    const QPointF tick[] = {at, at + QPointF(2, 3), at + QPointF(6, -4)};
    p.drawPolyline(tick, 3);
}

void CopyBadge(QPainter& p) {
    Outlined(p, kPaper);
    p.drawRect(QRectF(8.5, 7.5, 4, 5));
    p.drawRect(QRectF(10.5, 9.5, 4, 5));
}

void ClipboardBadge(QPainter& p) {
    Outlined(p, kBrown);
    p.drawRect(QRectF(8.5, 8.5, 6, 7));
    p.setBrush(kPaper);
    p.drawRect(QRectF(10.5, 10.5, 4, 5));
    p.fillRect(QRectF(10, 8, 3, 1), kGrey);
}

void EraserBadge(QPainter& p) {
    Outlined(p, kPaper);
    const QPointF body[] = {{10.5, 9.5}, {12.5, 7.5}, {15.5, 10.5}, {13.5, 12.5}};
    p.drawPolygon(body, 4);
    p.setBrush(kRed);
    // Shares the edge from (10.5, 9.5) to (13.5, 12.5) with the body, so the two parts read as one
    // slanted block.
    const QPointF tip[] = {{10.5, 9.5}, {13.5, 12.5}, {11.5, 14.5}, {8.5, 11.5}};
    p.drawPolygon(tip, 4);
}

void DiskBadge(QPainter& p) { Disk(p, QRectF(8.5, 8.5, 7, 7)); }

}  // namespace toolbar_images
