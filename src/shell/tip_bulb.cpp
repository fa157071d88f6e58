/*
 * Paints the bulb in fixed coordinates of 22 by 32: first the glass with its filament, then the
 * screw base under it.
 */
#include "shell/tip_bulb.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void DrawGlass(QPainter& painter) {
    QPainterPath glass;
    // The outline is symmetric about x = 11, half the width, and ends at y = 22, where the base
    // begins.
    glass.moveTo(7, 22);
    glass.cubicTo(7, 17, 1, 15, 1, 9);
    glass.cubicTo(1, 4, 5.5, 1, 11, 1);
    glass.cubicTo(16.5, 1, 21, 4, 21, 9);
    glass.cubicTo(21, 15, 15, 17, 15, 22);
    glass.closeSubpath();
    QRadialGradient light(QPointF(8, 7), 13);
    light.setColorAt(0, QColor(255, 255, 220));
    light.setColorAt(1, QColor(250, 200, 40));
    painter.setPen(QPen(QColor(150, 110, 0), 1));
    painter.setBrush(light);
    painter.drawPath(glass);
    painter.setPen(QPen(QColor(200, 120, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(8, 21), QPointF(9, 12), QPointF(11, 15), QPointF(13, 12), QPointF(14, 21)}));
}

void DrawBase(QPainter& painter) {
    painter.setPen(QPen(QColor(80, 80, 80), 1));
    // Three bands of alternating grey, with tops at 22.5, 25 and 27.5; the last one ends at 30,
    // overlapping the tip drawn from 29.
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(i % 2 == 0 ? QColor(190, 190, 190) : QColor(150, 150, 150));
        painter.drawRoundedRect(QRectF(6.5, 22.5 + i * 2.5, 9, 2.5), 1, 1);
    }
    painter.setBrush(QColor(70, 70, 70));
    painter.drawEllipse(QRectF(9, 29, 4, 2.5));
}

}  // namespace

QPixmap TipBulbImage(qreal devicePixelRatio) {
    QPixmap image(QSize(kTipBulbWidth, kTipBulbHeight) * devicePixelRatio);
    // At a ratio of 2 the pixmap has 44 by 64 pixels, yet the painter still works in 22 by 32.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGlass(painter);
    DrawBase(painter);
    return image;
}
