#include "shell/file_type_glyph.h"

#include <QAbstractFileIconProvider>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <optional>

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kPlainLines(120, 120, 120);

QMimeType TypeOf(const QString& path, bool onDisk) {
    // A name that is not on disk yet could still match a file of that name in
    // the working folder; only the extension may decide then.
    const QMimeDatabase types;
    return onDisk ? types.mimeTypeForFile(path) : types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
}

bool IsPlainText(const QString& typeName) {
    const QMimeType type = QMimeDatabase().mimeTypeForName(typeName);
    return typeName == "text/plain" || (type.isValid() && type.inherits("text/plain"));
}

// Rich text counts as plain text to the MIME database; to us it is the
// richer kind, so the word processors' own types are named first.
std::optional<QColor> WordProcessorColor(const QString& typeName) {
    if (typeName == "application/rtf" || typeName == "text/rtf") return QColor(30, 90, 190);
    if (typeName == "application/msword" || typeName.startsWith("application/vnd.ms-word") ||
        typeName.startsWith("application/vnd.openxmlformats-officedocument.wordprocessingml"))
        return QColor(20, 50, 140);
    if (typeName == "application/x-mswrite") return QColor(0, 128, 128);
    return std::nullopt;
}

QColor KindColor(const QString& typeName) {
    if (const std::optional<QColor> own = WordProcessorColor(typeName)) return *own;
    // Other types still differ from each other, and always in the same way.
    static const std::array<QColor, 5> others{QColor(190, 60, 50), QColor(60, 140, 60), QColor(150, 80, 170),
                                              QColor(200, 130, 30), QColor(90, 90, 90)};
    unsigned sum = 0;
    for (const QChar c : typeName) sum = sum * 31 + c.unicode();
    return others[sum % others.size()];
}

void DrawPage(QPainter& p, const QString& typeName) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    const QPointF sheet[] = {{2.5, 0.5}, {9.5, 0.5}, {13.5, 4.5}, {13.5, 15.5}, {2.5, 15.5}};
    p.drawPolygon(sheet, 5);
    p.drawLine(QPointF(9.5, 0.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(13.5, 4.5));
    if (!WordProcessorColor(typeName) && IsPlainText(typeName)) {
        p.setPen(QPen(kPlainLines, 1));
        p.drawLine(QPointF(4, 3.5), QPointF(8, 3.5));
        for (const double y : {6.5, 8.5, 10.5, 12.5}) p.drawLine(QPointF(4, y), QPointF(12, y));
        return;
    }
    const QColor kind = KindColor(typeName);
    p.setPen(QPen(kind, 1));
    p.drawLine(QPointF(4, 3.5), QPointF(8, 3.5));
    p.drawLine(QPointF(4, 6.5), QPointF(12, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kind);
    p.drawRect(QRectF(4, 9, 8, 5));
}

}  // namespace

QString FileTypeName(const std::string& fileName, bool onDisk) {
    return TypeOf(QFile::decodeName(fileName.c_str()), onDisk).name();
}

QImage OwnFileTypeImage(const QString& typeName, int scale) {
    QImage image(kFileTypeGlyphSize * scale, kFileTypeGlyphSize * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Lines on half pixels are whole pixels at 1x without smoothing and whole pairs at 2x with it.
        painter.setRenderHint(QPainter::Antialiasing, scale > 1);
        painter.scale(scale, scale);
        DrawPage(painter, typeName);
    }
    image.setDevicePixelRatio(scale);
    return image;
}

QIcon FileTypeGlyph(const std::string& fileName, bool onDisk) {
    const QString path = QFile::decodeName(fileName.c_str());
    const QMimeType type = TypeOf(path, onDisk);
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    // The desktop's own answer for a real file; the base provider gives no
    // picture rather than the style's one page for every type.
    if (onDisk) {
        const QIcon desktop = QAbstractFileIconProvider().icon(QFileInfo(path));
        if (!desktop.isNull()) return desktop;
    }
    QIcon own;
    for (const int scale : {1, 2}) own.addPixmap(QPixmap::fromImage(OwnFileTypeImage(type.name(), scale)));
    return own;
}
