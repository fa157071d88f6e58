// Documents: new, open, close, save, page settings, printing, mail, statistics, options.
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace toolbar_images {
namespace {

void NewDocument(QPainter& p) { Page(p); }

void CloseDocument(QPainter& p) {
    // One unit to the left of the default place, so that the cross at the bottom right hides less
    // of the sheet.
    Page(p, {2.5, 1.5});
    CrossBadge(p);
}

void CloseAll(QPainter& p) {
    Page(p, {1.5, 0.5});
    Page(p, {4.5, 2.5});
    CrossBadge(p);
}

void Save(QPainter& p) { Disk(p); }

void SaveAs(QPainter& p) {
    // Smaller than the plain diskette, leaving the bottom right corner for the pencil.
    Disk(p, QRectF(1.5, 1.5, 11, 11));
    // A pencil writing the new name.
    Outlined(p, kYellow);
    const QPointF pencil[] = {{9.5, 13.5}, {14.5, 8.5}, {15.5, 9.5}, {10.5, 14.5}};
    p.drawPolygon(pencil, 4);
    p.setBrush(kInk);
    // Shares the edge from (9.5, 13.5) to (10.5, 14.5) with the pencil's body, which makes it the
    // sharpened end.
    const QPointF point[] = {{9.5, 13.5}, {10.5, 14.5}, {8.5, 15.5}};
    p.drawPolygon(point, 3);
}

void SaveAll(QPainter& p) {
    Disk(p, QRectF(0.5, 0.5, 10, 10));
    Disk(p, QRectF(5.5, 5.5, 10, 10));
}

void PageSettings(QPainter& p) {
    Page(p, {4.5, 0.5});
    // The margins and the ruler that measures them.
    p.setPen(QPen(kBlue, 1, Qt::DotLine));
    // The brush is still the paper colour left by Page, so the dotted frame is filled white and
    // blends with the sheet.
    p.drawRect(QRectF(6.5, 4.5, 5, 8));
    Outlined(p, kYellow);
    p.drawRect(QRectF(0.5, 0.5, 3, 15));
    // Drawn after the upright ruler, so the level one covers the corner where they meet.
    p.drawRect(QRectF(0.5, 12.5, 15, 3));
    p.setPen(QPen(kInk, 1));
    // Marks are 3 units apart: 2.5, 5.5, 8.5 and 11.5 down the upright ruler, and 5.5 to 14.5
    // along the level one, which starts past the corner.
    for (int i = 0; i < 4; ++i) {
        p.drawLine(QPointF(2, 2.5 + 3 * i), QPointF(3, 2.5 + 3 * i));
        p.drawLine(QPointF(5.5 + 3 * i, 14), QPointF(5.5 + 3 * i, 15));
    }
}

void Print(QPainter& p) {
    Outlined(p, kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kGrey);
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    // The front sheet has to follow the body, as it lies over its lower edge; the rear sheet was
    // drawn before it and ends where the body begins.
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
}

void Preview(QPainter& p) {
    Page(p, {1.5, 0.5});
    PageText(p, {1.5, 0.5});
    // The lens is filled, so it must come after the text that it partly covers.
    Magnifier(p, {9.5, 9.5}, 3.5);
}

void SendByMail(QPainter& p) { Envelope(p, QRectF(0.5, 3.5, 15, 10)); }

void SendAllByMail(QPainter& p) {
    Envelope(p, QRectF(0.5, 1.5, 11, 8));
    Envelope(p, QRectF(4.5, 6.5, 11, 8));
}

void Statistics(QPainter& p) {
    Outlined(p, kBlue);
    // The three bars differ in top and height but share the base line: 8.5 + 5, 3.5 + 10 and 6.5 +
    // 7 all give 13.5.
    p.drawRect(QRectF(3.5, 8.5, 3, 5));
    p.setBrush(kGreen);
    p.drawRect(QRectF(7.5, 3.5, 3, 10));
    p.setBrush(kYellow);
    p.drawRect(QRectF(11.5, 6.5, 3, 7));
    p.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
    p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
}

void Options(QPainter& p) {
    // A gear: eight teeth round a hub.
    QPainterPath gear;
    const QPointF centre(8, 8);
    for (int i = 0; i < 16; ++i) {
        // Each of the 16 steps covers 22.5 degrees centred on its own angle, so step 0 runs from
        // -11.25 to 11.25. Even steps lie at radius 7 and form the teeth, odd ones at radius 5 and
        // form the gaps.
        const double inner = (i - 0.5) * std::numbers::pi / 8, outer = (i + 0.5) * std::numbers::pi / 8;
        const double radius = i % 2 == 0 ? 7 : 5;
        const QPointF a = centre + radius * QPointF(std::cos(inner), std::sin(inner));
        const QPointF b = centre + radius * QPointF(std::cos(outer), std::sin(outer));
        // Only the first step opens the outline; for the others the line to `a` draws the flank
        // between tooth and gap.
        if (i == 0) gear.moveTo(a);
        else gear.lineTo(a);
        gear.lineTo(b);
    }
    gear.closeSubpath();
    // With the path's default odd-even filling, a circle inside the outline becomes a hole and not
    // a second grey disc.
    gear.addEllipse(centre, 2, 2);
    Outlined(p, kGrey);
    p.drawPath(gear);
}

void SaveSelection(QPainter& p) {
    Page(p, {1.5, 0.5});
    p.fillRect(QRectF(3, 6, 6, 4), kBlue);
    // Drawn last so that the diskette stays whole over the page and its marked text.
    DiskBadge(p);
}

void SavePicture(QPainter& p) {
    Landscape(p, QRectF(0.5, 1.5, 12, 10));
    DiskBadge(p);
}

// The table is read through the span returned below; the folder picture comes straight from the
// shared shapes, as it needs no changes.
const TToolbarPicture kPictures[] = {
    {100, NewDocument},   {120, Folder},       {140, CloseDocument}, {160, CloseAll},
    {180, Save},          {200, SaveAs},       {220, SaveAll},       {260, PageSettings},
    {280, Print},         {290, Preview},      {300, SendByMail},    {320, SendAllByMail},
    {600, Statistics},    {640, Options},      {3680, SaveSelection}, {3700, SavePicture},
};

}  // namespace

std::span<const TToolbarPicture> FilePictures() { return kPictures; }

}  // namespace toolbar_images
