/*
 * Paints the program's icon, its splash window and its about box with Qt. Both windows call
 * PaintSplashPicture first and then draw their own line of text, since the picture covers the
 * whole area and leaves its title font set on the painter. The about box also shows credits over
 * the picture; a click or Escape hides them, and the next one closes the box.
 */
#include "shell/about_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QIcon>
#include <QPixmap>
#include <algorithm>
#include <QScreen>
#include <QTextEdit>

#include "foundation/resources.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/version.h"
#include "shell/ansi_text.h"

namespace {
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 340;

QString Text(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

// Text with a one-pixel outline in `outline`, readable on any part of the picture.
void OutlinedText(QPainter& painter, const QRect& box, int flags, const QString& text, const QColor& fill,
                  const QColor& outline) {
    painter.setPen(outline);
    // The outline is the text drawn at its eight neighbouring positions; the fill must come last
    // to cover all but the edge.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) painter.drawText(box.translated(dx, dy), flags, text);
    painter.setPen(fill);
    painter.drawText(box, flags, text);
}
}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF page(size * 0.15, size * 0.05, size * 0.7, size * 0.9);
        painter.setPen(QPen(QColor(0, 0, 128), std::max(1.0, size / 32.0)));
        painter.setBrush(Qt::white);
        painter.drawRect(page);
        // Lines of text on the page, the first one blue.
        for (int line = 0; line < 4; ++line) {
            // At size 32 the page starts at 1.6 and is 28.8 high, so the lines lie at about 8.8,
            // 13.7, 18.6 and 23.5.
            const double y = page.top() + page.height() * (0.25 + 0.17 * line);
            painter.setPen(QPen(line == 0 ? QColor(40, 70, 140) : Qt::darkGray, std::max(1.0, size / 16.0)));
            painter.drawLine(QPointF(page.left() + size * 0.1, y), QPointF(page.right() - size * 0.1, y));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void PaintSplashPicture(QPainter& painter, const QRect& area) {
    QLinearGradient ground(area.topLeft(), area.bottomRight());
    ground.setColorAt(0, QColor(40, 70, 140));
    ground.setColorAt(1, QColor(150, 190, 235));
    painter.fillRect(area, ground);
    QFont title = painter.font();
    title.setPointSize(30);
    title.setBold(true);
    painter.setFont(title);
    OutlinedText(painter, QRect(area.left(), area.top() + 40, area.width(), 60), Qt::AlignHCenter,
                 QGuiApplication::applicationDisplayName().isEmpty() ? "Solvanta" : QGuiApplication::applicationDisplayName(),
                 Qt::white, QColor(20, 30, 80));
    painter.setPen(QColor(0, 0, 128));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
    // shrunk by one to keep the frame within the area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

TSplashWindow::TSplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    // Closing the window deletes it, so it must be created with new and not used after it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kPictureWidth, kPictureHeight);
    // On a 1920 by 1080 screen at the origin the centres are (959, 539) and (199, 169), so the
    // window goes to (760, 370). Without a primary screen its position is left alone.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TSplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSplashPicture(painter, rect());
    // This is still the bold title font, so the notice comes out bold too and only the size is
    // changed.
    QFont notice = painter.font();
    notice.setPointSize(9);
    painter.setFont(notice);
    OutlinedText(painter, rect().adjusted(0, 0, -25, -5), Qt::AlignRight | Qt::AlignBottom, "Starting...", Qt::black,
                 Qt::white);
}

TAboutBox::TAboutBox(QWidget* parent, const std::string& versionText)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Version_(versionText.empty() ? kVersionText : versionText),
      Credits_(new QTextEdit(this)) {
    resize(kPictureWidth, kPictureHeight);
    const std::span<const std::uint8_t> credits = LoadResourceData("CREDITS", "CREDITS");
    Credits_->setPlainText(Text(std::string(credits.begin(), credits.end())));
    Credits_->setReadOnly(true);
    Credits_->setAlignment(Qt::AlignHCenter);
    // The width is taken from the resize above: 400 less 50 leaves 350, with a margin of 25 on
    // either side.
    Credits_->setGeometry(25, 245, width() - 50, 80);
    Credits_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Credits_->setStyleSheet("QTextEdit { background: rgb(70, 90, 120); color: white; border: 1px solid aqua; }");
    // Without the focus the credits cannot take key presses, so Escape reaches the box itself.
    Credits_->setFocusPolicy(Qt::NoFocus);
}

// A child widget counts as visible only while its window is shown, so this is false before the box
// appears.
bool TAboutBox::CreditsShown() const { return Credits_->isVisible(); }

void TAboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintSplashPicture(painter, rect());
    QFont version = painter.font();
    version.setPointSize(10);
    painter.setFont(version);
    OutlinedText(painter, QRect(0, 130, width() - 25, 20), Qt::AlignRight, Text(FmtStr(kStrVersion, Version_)),
                 Qt::blue, Qt::white);
}

void TAboutBox::mousePressEvent(QMouseEvent*) { Dismiss(); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject and close the box on Escape at once, even with the credits showing, so
    // the key is handled here.
    if (event->key() == Qt::Key_Escape) Dismiss();
    else QDialog::keyPressEvent(event);
}

void TAboutBox::Dismiss() {
    if (Credits_->isVisible()) Credits_->hide();
    else accept();
}
