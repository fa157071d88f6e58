// Inserting: the date, the time, a symbol, a picture, a file.
#include <cmath>
#include <numbers>

#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

void Date(QPainter& p) {
    Outlined(p, kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), kRed);
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 4));
    p.drawLine(QPointF(11.5, 1), QPointF(11.5, 4));
    // The day marks sit 2 apart, at x 3 to 11 and y 8, 10 and 12. Row 1, column 2, the square at
    // (7, 10), is the one in red.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            p.fillRect(QRectF(3 + 2 * column, 8 + 2 * row, 1, 1), row == 1 && column == 2 ? kRed : kInk);
}

void Time(QPainter& p) {
    Outlined(p, kPaper);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    // Steps of 3 give the four quarter ticks. Y grows downwards, hence the negated cosine: hour 0
    // gives (0, -1), straight up, and hour 3 gives (1, 0), to the right.
    for (int hour = 0; hour < 12; hour += 3) {
        const double angle = hour * std::numbers::pi / 6;
        const QPointF way(std::sin(angle), -std::cos(angle));
        p.drawLine(QPointF(8, 8) + 5.5 * way, QPointF(8, 8) + 4.5 * way);
    }
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(8.5, 8.5), QPointF(8.5, 3.5));
    p.setPen(QPen(kBlue, 1));
    p.drawLine(QPointF(8.5, 8.5), QPointF(11.5, 10.5));
}

void Symbol(QPainter& p) { Text(p, QRectF(0, 0, 16, 16), QString(QChar(0x03A9)), 15, true, QFont::Bold, kBlue); }

void Picture(QPainter& p) { Landscape(p, QRectF(1.5, 2.5, 13, 11)); }

void InsertFile(QPainter& p) {
    Page(p, {5.5, 1.5});
    PageText(p, {5.5, 1.5});
    Arrow(p, {0, 9.5}, {9, 9.5}, kGreen);
}

// Static storage, so the span handed out below stays valid for the whole run. The unnamed
// namespace lets each group have its own table of this name.
const TToolbarPicture kPictures[] = {
    {3540, Date}, {3560, Time}, {3580, Symbol}, {3600, Picture}, {3620, InsertFile},
};

}  // namespace

std::span<const TToolbarPicture> InsertPictures() { return kPictures; }

}  // namespace toolbar_images
