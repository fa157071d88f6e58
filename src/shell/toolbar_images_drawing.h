#pragma once
// The shapes the toolbar pictures are built from. Coordinates are in the
// 16 x 16 design grid; a 1-pixel outline lies on half-pixel coordinates so
// that it fills whole pixels at 1x and stays sharp when drawn at 2x.
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace toolbar_images {

inline const QColor kInk(40, 40, 40);
inline const QColor kPaper(255, 255, 255);
inline const QColor kBlue(30, 90, 190);
inline const QColor kLightBlue(225, 235, 250);
inline const QColor kYellow(235, 190, 60);
inline const QColor kGrey(170, 170, 170);
inline const QColor kBrown(160, 110, 60);
inline const QColor kRed(200, 40, 30);
inline const QColor kGreen(40, 150, 60);

// Ink outline around `fill` (Qt::NoBrush for none).
void Outlined(QPainter& p, const QBrush& fill);

// The sheet with a folded corner, 10 x 14 at its top left corner `at`.
void Page(QPainter& p, QPointF at = {3.5, 1.5});
// Short lines of text on a page drawn at `at`.
void PageText(QPainter& p, QPointF at = {3.5, 1.5});
// Five lines of text across the cell; alignment 0 left, 1 centre, 2 right, 3 justified.
void Lines(QPainter& p, int alignment);
// `count` full-width text lines from x `left` to `right`, starting at y `top`, `step` apart.
void TextLines(QPainter& p, double left, double right, double top, int count, double step);

void Folder(QPainter& p);
// A diskette filling `r`.
void Disk(QPainter& p, const QRectF& r = {1.5, 1.5, 13, 13});
void Envelope(QPainter& p, const QRectF& r);
// A window with a blue title bar.
void Window(QPainter& p, const QRectF& r);
// The board with its clip and a sheet on it.
void Clipboard(QPainter& p);
// A framed picture of a hill under the sun.
void Landscape(QPainter& p, const QRectF& r);
// A lens of `radius` around `centre` with its handle towards the bottom right.
void Magnifier(QPainter& p, QPointF centre, double radius);

// A straight arrow with a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour = kBlue);
// A straight arrow with a head at both ends.
void DoubleArrow(QPainter& p, QPointF a, QPointF b, const QColor& colour = kBlue);
// The undo arrow, turned right for redo; `heads` 2 draws the doubled head of "all".
void CurvedArrow(QPainter& p, bool forward, int heads);

// `text` centred in `r`.
void Text(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool serif, int weight = QFont::Normal,
          const QColor& colour = kInk, bool italic = false);

// The paragraph mark.
void Pilcrow(QPainter& p, const QRectF& r, int pixelSize, const QColor& colour = kInk);

// Small marks in the bottom right corner that tell close commands apart.
void CrossBadge(QPainter& p, QPointF centre = {12, 12});
void PlusBadge(QPainter& p, QPointF centre = {12, 12});
void CheckBadge(QPainter& p, QPointF at = {9, 10});
void CopyBadge(QPainter& p);
void ClipboardBadge(QPainter& p);
void EraserBadge(QPainter& p);
void DiskBadge(QPainter& p);

}  // namespace toolbar_images
