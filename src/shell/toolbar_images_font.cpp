// Character formatting: the font dialog, styles of the letters, size, position and spacing.
#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

// Draws one serif letter with an optional line: `decoration` 1 is an underline at y 14.5, just
// below the text box of 14 units, 2 is a strike through the middle at 7.5, and other values add
// none.
void Letter(QPainter& p, const QString& text, int weight, bool italic, int decoration) {
    Text(p, QRectF(0, 0, 16, 14), text, 13, true, weight, kInk, italic);
    p.setPen(QPen(kInk, 1));
    if (decoration == 1) p.drawLine(QPointF(4, 14.5), QPointF(12, 14.5));
    if (decoration == 2) p.drawLine(QPointF(3, 7.5), QPointF(13, 7.5));
}

void Font(QPainter& p) {
    Text(p, QRectF(0, 0, 11, 15), "A", 14, true, QFont::Bold, kBlue);
    // The small letter's box starts at x 8, inside the box of the capital, so the two stand close
    // together.
    Text(p, QRectF(8, 3, 8, 12), "a", 11, true);
}

// The common base of the copy, paste and reset pictures. The letter keeps to the left 11 units,
// and the badge is drawn after it, over the lower right corner.
void FontMark(QPainter& p) { Text(p, QRectF(0, 0, 11, 14), "A", 13, true, QFont::Bold); }

void CopyFontFormat(QPainter& p) {
    FontMark(p);
    CopyBadge(p);
}

void PasteFontFormat(QPainter& p) {
    FontMark(p);
    ClipboardBadge(p);
}

void ResetFontFormat(QPainter& p) {
    FontMark(p);
    EraserBadge(p);
}

void Script(QPainter& p, bool raised) {
    Text(p, QRectF(0, 2, 11, 13), "x", 13, true);
    // Only the top of the box differs: 0 puts the digit in the upper half of the cell and 8 in the
    // lower.
    Text(p, QRectF(9, raised ? 0 : 8, 7, 8), "2", 8, false, QFont::Bold, kBlue);
}

void FontSize(QPainter& p, bool grow) {
    Text(p, QRectF(0, 0, 11, 16), "A", grow ? 14 : 10, true, QFont::Bold);
    // Both arrows use the same column between y 2 and 10 with their ends swapped, so the direction
    // agrees with the larger or smaller letter.
    if (grow) Arrow(p, {13.5, 10}, {13.5, 2});
    else Arrow(p, {13.5, 2}, {13.5, 10});
}

void ShrinkPageCount(QPainter& p) {
    Outlined(p, kPaper);
    p.drawRect(QRectF(4.5, 2.5, 7, 11));
    p.setPen(QPen(kGrey, 1));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(6, 4.5 + 2 * i), QPointF(10, 4.5 + 2 * i));
    // An arrow's tip reaches half a unit past its end point, so the two tips at x 4.5 and 11.5
    // just touch the sides of the page.
    Arrow(p, {0, 8.5}, {4, 8.5});
    Arrow(p, {16, 8.5}, {12, 8.5});
}

void Spacing(QPainter& p, bool expand) {
    // The spread letters are made with a space between them, not with a letter spacing set on the
    // font.
    Text(p, QRectF(0, 4, 16, 12), expand ? "A B" : "AB", 9, false, QFont::Bold);
    if (expand) {
        // Expanding starts the arrows near the middle and points them outwards; condensing swaps
        // the ends of the same two arrows.
        Arrow(p, {6, 2.5}, {0.5, 2.5});
        Arrow(p, {10, 2.5}, {15.5, 2.5});
    } else {
        Arrow(p, {0.5, 2.5}, {6, 2.5});
        Arrow(p, {15.5, 2.5}, {10, 2.5});
    }
}

void Offset(QPainter& p, bool up) {
    // A raised or lowered letter beside one that keeps the line.
    Text(p, QRectF(0, 3, 6, 11), "a", 10, true);
    // The small letter's box stays at y 3 while this one starts at 0 or 5, so the shift shows
    // against a fixed neighbour.
    Text(p, QRectF(4, up ? 0 : 5, 9, 11), "A", 11, true, QFont::Bold, kBlue);
    if (up) Arrow(p, {14, 14}, {14, 2});
    else Arrow(p, {14, 2}, {14, 14});
}

// Functions that take just a painter are listed by name. Those with more parameters are wrapped in
// lambdas that fix the arguments, which lets one function serve a pair of opposite commands.
const TToolbarPicture kPictures[] = {
    {12000, Font},
    {12020, CopyFontFormat},
    {12040, PasteFontFormat},
    {12120, [](QPainter& p) { Letter(p, "B", QFont::Bold, false, 0); }},
    {12140, [](QPainter& p) { Letter(p, "I", QFont::Normal, true, 0); }},
    {12160, [](QPainter& p) { Letter(p, "U", QFont::Normal, false, 1); }},
    {12170, [](QPainter& p) { Letter(p, "S", QFont::Normal, false, 2); }},
    {12180, [](QPainter& p) { Script(p, true); }},
    {12200, [](QPainter& p) { Script(p, false); }},
    {12220, [](QPainter& p) { FontSize(p, false); }},
    {12240, [](QPainter& p) { FontSize(p, true); }},
    {12310, ShrinkPageCount},
    {12320, ResetFontFormat},
    {12340, [](QPainter& p) { Spacing(p, false); }},
    {12360, [](QPainter& p) { Spacing(p, true); }},
    {12380, [](QPainter& p) { Offset(p, true); }},
    {12400, [](QPainter& p) { Offset(p, false); }},
};

}  // namespace

// Refers to the static table above, so callers may keep the span.
std::span<const TToolbarPicture> FontPictures() { return kPictures; }

}  // namespace toolbar_images
