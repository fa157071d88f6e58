#include "shell/toolbar_button_images.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 190);
const QColor kYellow(235, 190, 60);

void Page(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    const QPointF sheet[] = {{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}};
    p.drawPolygon(sheet, 5);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
}

void Lines(QPainter& p, int alignment) {
    p.setPen(QPen(kInk, 1));
    const int widths[] = {12, 8, 12, 6, 12};
    for (int i = 0; i < 5; ++i) {
        const int w = alignment == 3 ? 12 : widths[i];
        const int left = alignment == 0 || alignment == 3 ? 2 : alignment == 1 ? 2 + (12 - w) / 2 : 14 - w;
        p.drawLine(QPointF(left, 3.5 + 2 * i), QPointF(left + w, 3.5 + 2 * i));
    }
}

void Letter(QPainter& p, const QString& text, int weight, bool italic, int decoration) {
    QFont font("Liberation Serif");
    font.setPixelSize(13);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, 16, 14), Qt::AlignCenter, text);
    if (decoration == 1) p.drawLine(QPointF(4, 14.5), QPointF(12, 14.5));
    if (decoration == 2) p.drawLine(QPointF(3, 7.5), QPointF(13, 7.5));
}

void Tile(QPainter& p, const std::string& caption) {
    QString text;
    for (const char c : caption)
        if (c != '&' && c != '.' && c != ' ' && c != '"') {
            text = QString(QChar(c)).toUpper();
            break;
        }
    p.setPen(QPen(kBlue, 1));
    p.setBrush(QColor(225, 235, 250));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    QFont font("Liberation Sans");
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
}

void Draw(QPainter& p, int id, const std::string& caption) {
    switch (id) {
    case 100: Page(p); return;
    case 120:  // open: a folder
        p.setPen(QPen(kInk, 1));
        p.setBrush(kYellow);
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.drawRect(QRectF(1.5, 2.5, 5, 2));
        return;
    case 180:
    case 220:  // save: a disk
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
        return;
    case 280:  // print: a printer
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        return;
    case 3420:  // cut: scissors
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2.5, 10.5, 4, 4));
        p.drawEllipse(QRectF(9.5, 10.5, 4, 4));
        p.drawLine(QPointF(5.5, 10.5), QPointF(11, 1.5));
        p.drawLine(QPointF(10.5, 10.5), QPointF(5, 1.5));
        return;
    case 3340:  // copy: two pages
        p.translate(-2, -1);
        Page(p);
        p.translate(4, 2);
        Page(p);
        return;
    case 3360:  // paste: a page on a clipboard
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        p.translate(3, 1);
        Page(p);
        return;
    case 12120: Letter(p, "B", QFont::Bold, false, 0); return;
    case 12140: Letter(p, "I", QFont::Normal, true, 0); return;
    case 12160: Letter(p, "U", QFont::Normal, false, 1); return;
    case 12170: Letter(p, "S", QFont::Normal, false, 2); return;
    case 9080: Lines(p, 0); return;
    case 9081: Lines(p, 1); return;
    case 9082: Lines(p, 2); return;
    case 9083: Lines(p, 3); return;
    case 3840:
    case 3860: {  // undo and redo: a curved arrow
        if (id == 3860) p.translate(16, 0), p.scale(-1, 1);
        p.setPen(QPen(kBlue, 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        path.moveTo(4, 6);
        path.cubicTo(10, 2, 15, 8, 10, 13);
        p.drawPath(path);
        p.setBrush(kBlue);
        p.setPen(Qt::NoPen);
        const QPointF head[] = {{1, 6}, {6, 2}, {6, 10}};
        p.drawPolygon(head, 3);
        return;
    }
    default: Tile(p, caption); return;
    }
}

QImage Grayed(const QImage& image) {
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int v = 128 + qGray(row[x]) / 2;
            row[x] = qRgba(v, v, v, qAlpha(row[x]) / 2);
        }
    }
    grey.setDevicePixelRatio(image.devicePixelRatio());
    return grey;
}

}  // namespace

QImage ToolbarButtonImage(int id, const std::string& caption, int scale, bool grayed) {
    QImage image(kToolbarImageSize * scale, kToolbarImageSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, scale > 1);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        Draw(painter, id, caption);
    }
    image.setDevicePixelRatio(scale);
    return grayed ? Grayed(image) : image;
}

QIcon ToolbarButtonIcon(int id, const std::string& caption) {
    QIcon icon;
    for (int scale : {1, 2}) {
        icon.addPixmap(QPixmap::fromImage(ToolbarButtonImage(id, caption, scale, false)), QIcon::Normal);
        icon.addPixmap(QPixmap::fromImage(ToolbarButtonImage(id, caption, scale, true)), QIcon::Disabled);
    }
    return icon;
}
