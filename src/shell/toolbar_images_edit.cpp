// Editing: undo, the clipboard, the Vavuve Vede, deleting and finding.
#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

void Undo(QPainter& p) { CurvedArrow(p, false, 1); }
void Redo(QPainter& p) { CurvedArrow(p, true, 1); }
// The last argument doubles the arrow head, which is all that tells the "all" commands from the
// single step.
void UndoAll(QPainter& p) { CurvedArrow(p, false, 2); }
void RedoAll(QPainter& p) { CurvedArrow(p, true, 2); }

void Delete(QPainter& p) {
    // The text cursor and what goes after it.
    p.setPen(QPen(kInk, 1));
    // An upright with a short bar at each end; the red cross to its right gets a thicker pen and
    // stays clear of it.
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 13));
    p.drawLine(QPointF(2, 2.5), QPointF(5, 2.5));
    p.drawLine(QPointF(2, 13.5), QPointF(5, 13.5));
    p.setPen(QPen(kRed, 2));
    p.drawLine(QPointF(7, 4), QPointF(14, 11));
    p.drawLine(QPointF(7, 11), QPointF(14, 4));
}

// Fits a pair of scissors into `box`, with `ring` the diameter of each handle. For Cut the handles
// start at y 14.5 - 4 = 10.5, and the blades run from (5.5, 10.5) to (11, 1.5) and from (10.5,
// 10.5) to (5, 1.5), crossing in between. The fractions scale with the ring, so the small copy in
// CutToBank keeps its shape.
void Scissors(QPainter& p, const QRectF& box, double ring) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    const double blades = box.bottom() - ring;
    p.drawEllipse(QRectF(box.left(), blades, ring, ring));
    p.drawEllipse(QRectF(box.right() - ring, blades, ring, ring));
    p.drawLine(QPointF(box.left() + 0.75 * ring, blades), QPointF(box.right() - 0.625 * ring, box.top()));
    p.drawLine(QPointF(box.right() - 0.75 * ring, blades), QPointF(box.left() + 0.625 * ring, box.top()));
}

void Cut(QPainter& p) { Scissors(p, QRectF(QPointF(2.5, 1.5), QPointF(13.5, 14.5)), 4); }

void Copy(QPainter& p) {
    // The rear sheet goes first, so the second one covers its lower right part.
    Page(p, {1.5, 0.5});
    Page(p, {5.5, 2.5});
}

void Paste(QPainter& p) { Clipboard(p); }

void PastePlainText(QPainter& p) {
    Clipboard(p);
    // The letter lies on the sheet that Clipboard draws last, so it has to follow that call.
    Text(p, QRectF(7, 6, 9, 9), "A", 8, false, QFont::Bold);
}

// The Vavuve Vede: a stack of clippings.
void ClipStack(QPainter& p) {
    Outlined(p, kPaper);
    // Counts down to paint from back to front: the rearmost sheet is at (4.5, 0.5) and the front
    // one at (0.5, 4.5). Counting up would bury the front sheet, which the text lines below are
    // placed on.
    for (int i = 2; i >= 0; --i) p.drawRect(QRectF(0.5 + 2 * i, 4.5 - 2 * i, 9, 8));
    TextLines(p, 2.5, 7.5, 7.5, 3, 2);
    p.fillRect(QRectF(3, 4, 4, 1), kBrown);
}

void ClipBank(QPainter& p) {
    // With no badge to leave room for, the stack moves towards the middle of the cell. The shift
    // stays on the painter after the return.
    p.translate(2, 1);
    ClipStack(p);
}

void AppendToBank(QPainter& p) {
    ClipStack(p);
    PlusBadge(p);
}

void CutToBank(QPainter& p) {
    ClipStack(p);
    // The smaller box with handles of 3 units fits the corner where the other bank pictures have
    // their badge.
    Scissors(p, QRectF(QPointF(9.5, 8.5), QPointF(15.5, 15.5)), 3);
}

void EmptyBank(QPainter& p) {
    ClipStack(p);
    CrossBadge(p);
}

void PasteFromBank(QPainter& p) {
    ClipStack(p);
    Arrow(p, {8, 10}, {14, 15}, kGreen);
}

void Binoculars(QPainter& p, double lift) {
    // Raises the whole picture by moving the origin, and the opposite shift at the end puts it
    // back, so that FindNext can place its arrow in plain cell coordinates.
    p.translate(0, -lift);
    Outlined(p, kBlue);
    p.drawRect(QRectF(2.5, 3.5, 4, 7));
    p.drawRect(QRectF(9.5, 3.5, 4, 7));
    p.drawRect(QRectF(6.5, 5.5, 3, 3));
    p.setBrush(kLightBlue);
    p.drawEllipse(QPointF(4.5, 11.5), 3, 3);
    p.drawEllipse(QPointF(11.5, 11.5), 3, 3);
    p.translate(0, lift);
}

void Find(QPainter& p) { Binoculars(p, 0); }

void FindNext(QPainter& p) {
    // Lifted by 2, the lenses end at y 12.5 instead of 14.5, which makes room for the arrow
    // underneath.
    Binoculars(p, 2);
    Arrow(p, {4, 14.5}, {15, 14.5}, kGreen);
}

void ReplaceNext(QPainter& p) {
    Text(p, QRectF(0, 0, 8, 8), "a", 9, false, QFont::Bold);
    Text(p, QRectF(8, 8, 8, 8), "b", 9, false, QFont::Bold, kBlue);
    Arrow(p, {3.5, 9}, {8.5, 13.5});
    Arrow(p, {9, 1.5}, {15, 1.5}, kGreen);
}

// The last picture of the list belongs to no command: it shows the caret codes a
// search text takes for special characters.
void SpecialSymbolToFind(QPainter& p) {
    Text(p, QRectF(0, 1, 12, 14), "^", 14, false, QFont::Bold, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // A small filled triangle pointing down, with the pen off so that no outline widens it.
    const QPointF menu[] = {{10, 11}, {15, 11}, {12.5, 13.5}};
    p.drawPolygon(menu, 3);
}

// Each row pairs a number with the function that paints its picture. A new picture needs its
// function above and a row here.
const TToolbarPicture kPictures[] = {
    {3200, Delete},         {3340, Copy},        {3360, Paste},         {3380, PastePlainText},
    {3420, Cut},            {3440, AppendToBank}, {3445, CutToBank},    {3460, EmptyBank},
    {3480, PasteFromBank},  {3640, Find},        {3645, FindNext},      {3646, ReplaceNext},
    {3840, Undo},           {3860, Redo},        {3880, UndoAll},       {3900, RedoAll},
    {6400, ClipBank},       {1000000000, SpecialSymbolToFind},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run, and its length follows
// the table.
std::span<const TToolbarPicture> EditPictures() { return kPictures; }

}  // namespace toolbar_images
