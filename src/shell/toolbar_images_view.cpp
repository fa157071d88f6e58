// The view: pages, special symbols, margins, the ruler, zoom, the toolbars themselves.
#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

void PreviousPage(QPainter& p) {
    Page(p);
    Arrow(p, {8, 13}, {8, 5});
}

void NextPage(QPainter& p) {
    Page(p);
    Arrow(p, {8, 4}, {8, 12});
}

void SpecialSymbols(QPainter& p) { Pilcrow(p, QRectF(0, 0, 16, 16), 15, kBlue); }

void MarginBorders(QPainter& p) {
    Page(p);
    p.setPen(QPen(kBlue, 1, Qt::DotLine));
    // Without this the rectangle would be filled with whatever brush is set and hide the page
    // inside the margins.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5.5, 5.5, 5, 7));
}

void Ruler(QPainter& p) {
    Outlined(p, kYellow);
    p.drawRect(QRectF(0.5, 4.5, 15, 7));
    p.setPen(QPen(kInk, 1));
    // Marks stand at x 2 to 14 in steps of 2. Multiples of 4, that is 4, 8 and 12, reach down to y
    // 9, the others only to 7.
    for (int x = 2; x < 15; x += 2) p.drawLine(QPointF(x + 0.5, 5), QPointF(x + 0.5, x % 4 == 0 ? 9 : 7));
}

void ZoomPageWidth(QPainter& p) {
    Page(p);
    DoubleArrow(p, {0, 9.5}, {16, 9.5});
}

void ZoomTextWidth(QPainter& p) {
    TextLines(p, 1, 15, 1.5, 2, 2);
    TextLines(p, 1, 15, 12.5, 2, 2);
    DoubleArrow(p, {0, 8.5}, {16, 8.5});
}

// A page is 7 wide, so two of them at 0.5 and 8.5 fit side by side with a gap of 1, and a single
// one at 4.5 is centred.
void SmallPage(QPainter& p, double left) {
    Outlined(p, kPaper);
    p.drawRect(QRectF(left, 2.5, 7, 11));
    p.setPen(QPen(kGrey, 1));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(left + 1.5, 4.5 + 2 * i), QPointF(left + 5.5, 4.5 + 2 * i));
}

void ZoomWholePage(QPainter& p) {
    // The page is given its own position here, and the arrow takes the column at x 13.5.
    Page(p, {1.5, 1.5});
    DoubleArrow(p, {13.5, 0}, {13.5, 16});
}

void ZoomOnePage(QPainter& p) { SmallPage(p, 4.5); }

void ZoomTwoPages(QPainter& p) {
    SmallPage(p, 0.5);
    SmallPage(p, 8.5);
}

void Zoom100(QPainter& p) {
    Magnifier(p, {6.5, 6.5}, 5.5);
    // Painted after the glass, so that the percent sign lies over the lens.
    Text(p, QRectF(1, 1, 11, 11), "%", 9, false, QFont::Bold, kBlue);
}

// Both strips have the same shape; the colour of their buttons alone tells the two command sets
// apart.
void ToolbarStrip(QPainter& p, double top, const QColor& buttons) {
    Outlined(p, kLightBlue);
    p.drawRect(QRectF(0.5, top, 10, 5));
    for (int i = 0; i < 3; ++i) p.fillRect(QRectF(2 + 3 * i, top + 1.5, 2, 2), buttons);
}

void SwitchCommandSet(QPainter& p) {
    ToolbarStrip(p, 1.5, kBlue);
    ToolbarStrip(p, 9.5, kYellow);
    DoubleArrow(p, {13.5, 1}, {13.5, 15});
}

void HideAll(QPainter& p) {
    // Everything but the text gives way.
    Outlined(p, kPaper);
    p.drawRect(QRectF(4.5, 4.5, 7, 7));
    // Each arrow starts half a unit outside a corner of the square and runs to the matching corner
    // of the picture.
    Arrow(p, {4, 4}, {0.5, 0.5});
    Arrow(p, {12, 4}, {15.5, 0.5});
    Arrow(p, {4, 12}, {0.5, 15.5});
    Arrow(p, {12, 12}, {15.5, 15.5});
}

// The numbers are the command ids under which these pictures are looked up, so a picture changes
// its command only here.
const TToolbarPicture kPictures[] = {
    {4225, PreviousPage},  {4226, NextPage},      {6000, SpecialSymbols}, {6020, MarginBorders},
    {6060, Ruler},         {6170, ZoomPageWidth}, {6171, ZoomTextWidth},  {6172, ZoomWholePage},
    {6173, ZoomOnePage},   {6174, ZoomTwoPages},  {6175, Zoom100},        {6263, SwitchCommandSet},
    {7000, HideAll},
};

}  // namespace

std::span<const TToolbarPicture> ViewPictures() { return kPictures; }

}  // namespace toolbar_images
