// Tools: the mouse modes, spelling, paragraph tools, keyboard layouts, case and the calculator.
#include <QPainterPath>

#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

// The palm, fingers and thumb are united into one path before drawing, so that the ink runs round
// the whole hand and not round each finger.
void EasyHand(QPainter& p) {
    QPainterPath hand;
    hand.addRoundedRect(QRectF(4.5, 6.5, 9, 8), 2, 2);
    const QRectF fingers[] = {
        {4.5, 3.5, 2, 7}, {6.5, 1.5, 2, 8}, {8.5, 1.5, 2, 8}, {10.5, 2.5, 2, 8}, {12.5, 5.5, 1, 5}};
    for (const QRectF& finger : fingers) {
        QPainterPath one;
        one.addRoundedRect(finger, 1, 1);
        hand = hand.united(one);
    }
    QPainterPath thumb;
    thumb.addPolygon(QPolygonF{{1.5, 8.5}, {3, 7.5}, {5.5, 10}, {5.5, 13.5}});
    // A polygon added to a path stays open; this joins its last point to the first.
    thumb.closeSubpath();
    Outlined(p, kYellow);
    p.drawPath(hand.united(thumb));
}

void FormatByTemplate(QPainter& p) {
    // A paint brush that carries the template's formatting.
    p.setPen(QPen(kBrown, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13.5, 2.5), QPointF(10, 6));
    Outlined(p, kGrey);
    const QPointF ferrule[] = {{8, 5}, {11, 8}, {9, 10}, {6, 7}};
    p.drawPolygon(ferrule, 4);
    p.setBrush(kBlue);
    // The bristles begin with the edge from (6, 7) to (9, 10), which is also an edge of the
    // ferrule, so no gap shows between them.
    const QPointF bristles[] = {{6, 7}, {9, 10}, {4.5, 14.5}, {1.5, 14.5}, {1.5, 11.5}};
    p.drawPolygon(bristles, 5);
}

void MagnifyingGlass(QPainter& p) {
    Magnifier(p, {6.5, 6.5}, 5);
    p.setPen(QPen(kBlue, 1));
    p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
    p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
}

void Spelling(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 9), "abc", 9, false, QFont::Bold);
    CheckBadge(p, {4, 11});
}

// The tip lies at y tip and the flat side at y base, 3 to each side of x. A tip greater than the
// base points down, a smaller one points up.
void Triangle(QPainter& p, double x, double tip, double base) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    const QPointF points[] = {{x, tip}, {x - 3, base}, {x + 3, base}};
    p.drawPolygon(points, 3);
}

void JoinParagraphs(QPainter& p) {
    TextLines(p, 1, 15, 1.5, 2, 2);
    TextLines(p, 1, 15, 12.5, 2, 2);
    // The first triangle points down and the second up, and their tips meet at (8, 8) between the
    // two blocks of text.
    Triangle(p, 8, 8, 5);
    Triangle(p, 8, 8, 11);
}

void SplitParagraphs(QPainter& p) {
    TextLines(p, 1, 15, 1.5, 2, 2);
    TextLines(p, 1, 15, 12.5, 2, 2);
    // The bases lie at 7.5 and 8.5, back to back, so the tips point away from each other, towards
    // the text blocks.
    Triangle(p, 8, 5, 7.5);
    Triangle(p, 8, 11, 8.5);
}

// Only the letters change places; the arrow points down for both orders, so the picture reads from
// top to bottom.
void Sort(QPainter& p, bool ascending) {
    Text(p, QRectF(0, 0, 9, 8), ascending ? "A" : "Z", 8, false, QFont::Bold);
    Text(p, QRectF(0, 8, 9, 8), ascending ? "Z" : "A", 8, false, QFont::Bold);
    Arrow(p, {12.5, 1}, {12.5, 15});
}

void Keyboard(QPainter& p, double top) {
    Outlined(p, kGrey);
    p.drawRoundedRect(QRectF(0.5, top, 15, 9), 1, 1);
    // The last row has 5 - 4 = 1 key, 8 wide where the others are 2, as a space bar.
    for (int row = 0; row < 3; ++row)
        for (int key = 0; key < 5 - (row == 2 ? 4 : 0); ++key)
            p.fillRect(QRectF(2 + row % 2 + 3 * key, top + 1.5 + 2 * row, row == 2 ? 8 : 2, 1), kPaper);
}

void NextLayout(QPainter& p) {
    Keyboard(p, 0.5);
    Arrow(p, {2, 13.5}, {15, 13.5}, kGreen);
}

void ConvertLayouts(QPainter& p) {
    Keyboard(p, 0.5);
    // The two arrows overlap on one line. Each starts 3 short of the other's tip, so both heads
    // stay clear at x 1 and 15.
    Arrow(p, {4, 13.5}, {15, 13.5}, kGreen);
    Arrow(p, {12, 13.5}, {1, 13.5}, kGreen);
}

void Uppercase(QPainter& p) { Text(p, QRectF(0, 0, 16, 16), "AB", 10, false, QFont::Bold); }
void Lowercase(QPainter& p) { Text(p, QRectF(0, 0, 16, 16), "ab", 11, false, QFont::Bold); }

void InvertCase(QPainter& p) {
    Text(p, QRectF(0, 0, 16, 12), "aA", 10, false, QFont::Bold);
    Arrow(p, {5, 13.5}, {15, 13.5}, kGreen);
    Arrow(p, {11, 13.5}, {1, 13.5}, kGreen);
}

void InsertFunction(QPainter& p) { Text(p, QRectF(0, 0, 16, 16), "f(x)", 10, true, QFont::Normal, kBlue, true); }

void Calculator(QPainter& p) {
    Outlined(p, kGrey);
    p.drawRect(QRectF(2.5, 0.5, 11, 15));
    p.setBrush(kLightBlue);
    p.drawRect(QRectF(4.5, 2.5, 7, 3));
    // Keys are 2 wide with a gap of 1, at x 4, 7, 10 and y 7, 10, 13. The bottom right one, at
    // (10, 13), is blue.
    for (int row = 0; row < 3; ++row)
        for (int key = 0; key < 3; ++key)
            p.fillRect(QRectF(4 + 3 * key, 7 + 3 * row, 2, 2), row == 2 && key == 2 ? kBlue : kPaper);
}

// The two sort commands share one function, and their lambdas fix its direction.
const TToolbarPicture kPictures[] = {
    {701, EasyHand},          {702, FormatByTemplate},
    {703, MagnifyingGlass},   {800, Spelling},
    {3920, JoinParagraphs},   {3925, SplitParagraphs},
    {3930, [](QPainter& p) { Sort(p, true); }},
    {3931, [](QPainter& p) { Sort(p, false); }},
    {3940, NextLayout},       {3960, ConvertLayouts},
    {3980, Uppercase},        {4000, Lowercase},
    {4020, InvertCase},       {4100, InsertFunction},
    {4120, Calculator},
};

}  // namespace

std::span<const TToolbarPicture> ToolPictures() { return kPictures; }

}  // namespace toolbar_images
