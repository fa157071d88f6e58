/*
 * Draws a command's button image from the picture groups, or a lettered tile when no group knows
 * the command. ToolbarButtonIcon asks ToolbarButtonImage for each scale and look; the greyed look
 * is worked out from the finished normal picture, so pictures need no disabled variant.
 */
#include "shell/toolbar_button_images.h"

#include <QPainter>

#include "shell/toolbar_images_drawing.h"
#include "shell/toolbar_images_groups.h"

namespace {

using namespace toolbar_images;

// Commands without a picture of their own (a plug-in's, say) still get a button
// that can be told apart: their caption's first letter.
void Tile(QPainter& p, const std::string& caption) {
    // Skips the accelerator mark and punctuation, so "&Open..." gives "O"; a caption with nothing
    // else leaves the tile blank.
    QString text;
    for (const char c : caption)
        if (c != '&' && c != '.' && c != ' ' && c != '"') {
            text = QString(QChar(c)).toUpper();
            break;
        }
    p.setPen(QPen(kBlue, 1));
    p.setBrush(kLightBlue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    Text(p, QRectF(1, 1, 14, 14), text, 10, false, QFont::Bold, kBlue);
}

void Draw(QPainter& p, int id, const std::string& caption) {
    // The first picture with the command's id wins, so the order of the groups decides between
    // duplicates.
    for (const auto group : {FilePictures, EditPictures, InsertPictures, ToolPictures, ViewPictures, WindowPictures,
                             ParagraphPictures, FontPictures})
        for (const TToolbarPicture& picture : group())
            if (picture.Command == id) {
                picture.Draw(p);
                return;
            }
    Tile(p, caption);
}

QImage Grayed(const QImage& image) {
    // The arithmetic below needs plain colour values, not ones premultiplied by alpha as in the
    // source image.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Squeezes brightness into the upper half: black becomes 128 and white stays 255,
            // while an opaque pixel's alpha drops to 127.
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
        // The inner block ends the painter before the image is read or returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, scale > 1);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        Draw(painter, id, caption);
    }
    // Set only after painting: set earlier, the ratio would add to the painter's own scaling and
    // draw a 2x picture four times as large.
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
