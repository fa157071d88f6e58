// Draws every toolbar picture of the image list on contact sheets: each at 1x,
// greyed, at 2x, and magnified four times from 1x and twice from 2x, so that
// the single pixels can be judged.
// Usage: toolbar_images_sheet SOURCE_DIR OUTPUT_PREFIX
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <map>

#include "shell/toolbar_button_images.h"

namespace {

// Lays out the toolbar pictures on numbered PNG sheets, 24 to a sheet, each beside its id and hint
// text. Hints reads a tab-separated table into a map from id to text, and main looks up each id of
// the picture list there, in the list's order. A missing hint table gives an empty map, and the
// sheets are then drawn without hint texts; a missing picture list ends the run with 1, and too
// few arguments with 2.
std::map<int, QString> Hints(const QString& file) {
    std::map<int, QString> hints;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return hints;
    QTextStream text(&in);
    while (!text.atEnd()) {
        const QStringList fields = text.readLine().split('\t');
        if (fields.size() >= 2) hints[fields[0].toInt()] = fields[1];
    }
    return hints;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString source = argv[1], prefix = argv[2];
    const std::map<int, QString> hints = Hints(source + "/resources/tables/hints.tsv");
    QFile list(source + "/resources/tables/toolbar_images.tsv");
    if (!list.open(QIODevice::ReadOnly)) return 1;
    QList<int> ids;
    // A list that ends in a newline splits into a last empty piece, which toInt would turn into id
    // 0; trimming also takes off a carriage return.
    for (const QByteArray& line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) ids << line.trimmed().toInt();
    constexpr int kColumns = 4, kRows = 6, kCellWidth = 300, kCellHeight = 84;
    for (int first = 0, sheet = 1; first < ids.size(); first += kColumns * kRows, ++sheet) {
        QImage page(kColumns * kCellWidth, kRows * kCellHeight, QImage::Format_RGB32);
        page.fill(QColor(239, 239, 239));
        QPainter p(&page);
        p.setFont(QFont("Liberation Sans", 8));
        for (int i = first; i < std::min<int>(ids.size(), first + kColumns * kRows); ++i) {
            // Cells fill row by row: the sixth picture of a sheet (i - first = 5) gets column 1
            // and row 1, so x = 300 and y = 84.
            const int id = ids[i], x = (i - first) % kColumns * kCellWidth, y = (i - first) / kColumns * kCellHeight;
            const auto hint = hints.find(id);
            const std::string caption = hint == hints.end() ? std::string("?") : hint->second.toStdString();
            const QImage one = ToolbarButtonImage(id, caption, 1, false);
            const QImage grey = ToolbarButtonImage(id, caption, 1, true);
            QImage two = ToolbarButtonImage(id, caption, 2, false);
            // At a device pixel ratio of 2 drawImage would shrink the picture to half size; at 1
            // each of its pixels covers one of the page.
            two.setDevicePixelRatio(1);
            p.drawImage(x + 4, y + 4, one);
            p.drawImage(x + 4, y + 24, grey);
            p.drawImage(x + 24, y + 4, two);
            p.drawImage(QRect(x + 60, y + 4, 64, 64), one);
            p.drawImage(QRect(x + 128, y + 4, 64, 64), two);
            p.setPen(Qt::black);
            p.drawText(QRect(x + 196, y + 4, kCellWidth - 200, 70), Qt::TextWordWrap,
                       QString::number(id) + "\n" + (hint == hints.end() ? QString() : hint->second));
        }
        p.end();
        page.save(prefix + "-" + QString::number(sheet) + ".png");
    }
    return 0;
}
