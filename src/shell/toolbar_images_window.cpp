// Arranging the document windows, and help.
#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

void Cascade(QPainter& p) {
    // Each window is 3 further right and down, at 0.5, 3.5 and 6.5. The last is painted over the
    // others and so looks like the front one.
    for (int i = 0; i < 3; ++i) Window(p, QRectF(0.5 + 3 * i, 0.5 + 3 * i, 9, 8));
}

void TileHorizontal(QPainter& p) {
    Window(p, QRectF(0.5, 0.5, 15, 7));
    Window(p, QRectF(0.5, 8.5, 15, 7));
}

void TileVertical(QPainter& p) {
    Window(p, QRectF(0.5, 0.5, 7, 15));
    Window(p, QRectF(8.5, 0.5, 7, 15));
}

// Shared by the two pictures below, which differ in the direction and colour of the arrow above
// the bars.
void MinimizedBars(QPainter& p) {
    Outlined(p, kBlue);
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(0.5 + 5 * i, 12.5, 4, 3));
}

void MinimizeAll(QPainter& p) {
    MinimizedBars(p);
    Arrow(p, {8, 1}, {8, 10});
}

void UndoMinimizeAll(QPainter& p) {
    MinimizedBars(p);
    Arrow(p, {8, 10}, {8, 1}, kGreen);
}

void Help(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 7, 7);
    Text(p, QRectF(0, 0, 16, 16), "?", 12, false, QFont::Bold, kPaper);
}

void Web(QPainter& p) {
    const QPointF centre(8, 8);
    Outlined(p, kLightBlue);
    p.drawEllipse(centre, 7, 7);
    // The circle is filled already; the ellipse inside it is a mere outline.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 1));
    p.drawEllipse(centre, 3, 7);
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    // At 3.5 from the centre a circle of radius 7 is about 6.06 wide to each side. The line goes
    // 5.5 to each side, so its ends stay inside the rim.
    p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
}

const TToolbarPicture kPictures[] = {
    {90000, Cascade},     {90020, TileHorizontal}, {90040, TileVertical}, {90060, MinimizeAll},
    {90080, UndoMinimizeAll}, {100000, Help},      {101120, Web},
};

}  // namespace

std::span<const TToolbarPicture> WindowPictures() { return kPictures; }

}  // namespace toolbar_images
