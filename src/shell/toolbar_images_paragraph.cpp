// Paragraph formatting: the dialog, alignment, indents, line spacing, space around, tabs, styles, bullets.
#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

void ParagraphFormat(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(5, 2.5), QPointF(15, 2.5));
    TextLines(p, 1, 15, 4.5, 3, 2);
    p.drawLine(QPointF(1, 10.5), QPointF(7, 10.5));
    Pilcrow(p, QRectF(7, 5, 9, 11), 10, kBlue);
}

// The badge pictures below start from this mark and paint their badge afterwards, so that it lies
// on top.
void ParagraphMark(QPainter& p) { Pilcrow(p, QRectF(0, 0, 10, 14), 13); }

void CopyParagraphFormat(QPainter& p) {
    ParagraphMark(p);
    CopyBadge(p);
}

void PasteParagraphFormat(QPainter& p) {
    ParagraphMark(p);
    ClipboardBadge(p);
}

void ResetParagraphFormat(QPainter& p) {
    ParagraphMark(p);
    EraserBadge(p);
}

// Both directions share the same text lines; only the start and the end of the arrow are swapped.
void Indent(QPainter& p, bool increase) {
    TextLines(p, 7, 15, 2.5, 6, 2);
    if (increase) Arrow(p, {0.5, 7.5}, {5.5, 7.5});
    else Arrow(p, {5.5, 7.5}, {0.5, 7.5});
}

// The arrow runs opposite to that of Indent: a larger outdent moves the first line to the left, so
// an increase points left.
void FirstLineOutdent(QPainter& p, bool increase) {
    TextLines(p, 1, 15, 2.5, 1, 2);
    TextLines(p, 7, 15, 4.5, 5, 2);
    if (increase) Arrow(p, {5.5, 8.5}, {0.5, 8.5});
    else Arrow(p, {0.5, 8.5}, {5.5, 8.5});
}

// The line count follows from the step so that the lines fill the height: step 2 gives 14 / 2 + 1
// = 8 lines, step 3 gives 4 + 1 = 5 and step 4 gives 3 + 1 = 4. The cast drops the fraction.
void LineSpacing(QPainter& p, double step) {
    TextLines(p, 6, 15, 1.5, static_cast<int>(14 / step) + 1, step);
    DoubleArrow(p, {2.5, 0}, {2.5, 16});
}

void SpaceBefore(QPainter& p) {
    TextLines(p, 1, 15, 9.5, 4, 2);
    DoubleArrow(p, {8, 0}, {8, 8});
}

void SpaceAfter(QPainter& p) {
    TextLines(p, 1, 15, 0.5, 4, 2);
    DoubleArrow(p, {8, 8}, {8, 16});
}

void SpaceAround(QPainter& p) {
    TextLines(p, 1, 15, 6.5, 2, 2);
    DoubleArrow(p, {8, 0}, {8, 6});
    DoubleArrow(p, {8, 10}, {8, 16});
}

void Tabs(QPainter& p) {
    Outlined(p, kYellow);
    p.drawRect(QRectF(0.5, 0.5, 15, 5));
    p.setPen(QPen(kInk, 1));
    // Each tab stop is an upright with a foot 3 long to its right; the second foot ends at 14.5,
    // inside the box.
    for (const double x : {5.5, 11.5}) {
        p.drawLine(QPointF(x, 2), QPointF(x, 5));
        p.drawLine(QPointF(x, 4.5), QPointF(x + 3, 4.5));
    }
    Arrow(p, {1, 10.5}, {11, 10.5});
    // Set again after the arrow, so that the stop line does not depend on the pen Arrow leaves
    // behind.
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(11.5, 8), QPointF(11.5, 13));
    TextLines(p, 1, 15, 14.5, 1, 2);
}

void Style(QPainter& p) {
    Text(p, QRectF(0, 0, 10, 15), "A", 13, true, QFont::Bold, kBlue);
    Pilcrow(p, QRectF(8, 0, 8, 15), 11);
}

void UpdateStyle(QPainter& p) {
    Text(p, QRectF(0, 0, 8, 11), "A", 10, true, QFont::Bold, kBlue);
    Pilcrow(p, QRectF(6, 0, 7, 11), 9);
    CheckBadge(p, {8, 11});
}

void Bullets(QPainter& p) {
    // Rows are 5 apart. The square of row 1 spans y 7 to 10 and its text line lies at 8.5, level
    // with its middle.
    for (int i = 0; i < 3; ++i) {
        p.fillRect(QRectF(1, 2 + 5 * i, 3, 3), kBlue);
        TextLines(p, 6, 15, 3.5 + 5 * i, 1, 1);
    }
}

// Lambdas bind the extra argument. They must not capture anything, as only then do they convert to
// the plain function pointer in Draw.
const TToolbarPicture kPictures[] = {
    {9000, ParagraphFormat},
    {9020, CopyParagraphFormat},
    {9040, PasteParagraphFormat},
    {9080, [](QPainter& p) { Lines(p, 0); }},
    {9081, [](QPainter& p) { Lines(p, 1); }},
    {9082, [](QPainter& p) { Lines(p, 2); }},
    {9083, [](QPainter& p) { Lines(p, 3); }},
    {9100, [](QPainter& p) { Indent(p, true); }},
    {9120, [](QPainter& p) { Indent(p, false); }},
    {9140, [](QPainter& p) { FirstLineOutdent(p, true); }},
    {9160, [](QPainter& p) { FirstLineOutdent(p, false); }},
    {9180, [](QPainter& p) { LineSpacing(p, 2); }},
    {9200, [](QPainter& p) { LineSpacing(p, 3); }},
    {9220, [](QPainter& p) { LineSpacing(p, 4); }},
    {9240, SpaceBefore},
    {9243, SpaceAfter},
    {9246, SpaceAround},
    {9260, ResetParagraphFormat},
    {9280, Tabs},
    {9300, Style},
    {9310, UpdateStyle},
    {9320, Bullets},
};

}  // namespace

std::span<const TToolbarPicture> ParagraphPictures() { return kPictures; }

}  // namespace toolbar_images
