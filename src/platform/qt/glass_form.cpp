/*
 * Shows a modal message over a picture of the screen behind it. The constructor measures the font,
 * sizes the window, places the buttons and renders background, outline and text into one image,
 * which paintEvent merely copies. Size, font and text rectangle must be set before the snapshot,
 * since it draws with them, and the grab must come before the window is shown or the box would
 * photograph itself. A button, the close box, or Esc where a cancel button exists, ends the dialog
 * through done().
 */
#include "platform/qt/glass_form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kFirstMeasured = 32;
constexpr int kLastMeasured = 254;
constexpr int kMeasuredCount = kLastMeasured - kFirstMeasured + 1;
// 11 points at 96 pixels an inch: the text has this pixel size on every screen.
constexpr int kTextPixelSize = 15;
constexpr int kMinTextHeight = 24;
constexpr int kButtonCount = static_cast<int>(TMsgButton::Help) + 1;

QColor ToQColor(TColor c) { return QColor(c.Red(), c.Green(), c.Blue()); }

QString MeasuringText() {
    std::string bytes;
    for (int c = kFirstMeasured; c <= kLastMeasured; ++c) bytes += static_cast<char>(c);
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

int ButtonCount(TMsgButtons buttons) {
    int count = 0;
    for (int b = 0; b < kButtonCount; ++b) count += HasButton(buttons, static_cast<TMsgButton>(b)) ? 1 : 0;
    return count;
}

QScreen* ScreenOfBox() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) throw std::runtime_error("no screen for the message box");
    return screen;
}
}  // namespace

// Multiplies before dividing so that little is lost to integer division: a 15-pixel height gives a
// text gap of 10 * 15 / 8 = 18. With an 8 by 16 character the buttons are 100 by 28, 8 apart.
TGlassMetrics GlassMetrics(int dluX, int dluY) {
    return {8 * dluX / 4, 8 * dluY / 8, 10 * dluY / 8, 50 * dluX / 4, 14 * dluY / 8, 4 * dluX / 4};
}

// There is one gap fewer than buttons: three of 100 with gaps of 8 take 100 + 108 * 2 = 316.
int ButtonsWidth(const TGlassMetrics& m, int count) {
    return count <= 0 ? 0 : m.ButtonWidth + (m.ButtonWidth + m.ButtonGap) * (count - 1);
}

TGlassForm::TGlassForm(const TMessageDlgInfo& info, const QString& title) : Info_(info) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    QFont font = this->font();
    font.setBold(true);
    const QFontMetrics measuring(font);
    // Margins and buttons follow the bold default font, measured before the fixed text size
    // replaces it.
    const int dluX = measuring.horizontalAdvance(MeasuringText()) / kMeasuredCount;
    const int dluY = measuring.height();
    font.setPixelSize(kTextPixelSize);
    setFont(font);
    const TGlassMetrics m = GlassMetrics(dluX, dluY);
    const int buttonsWidth = ButtonsWidth(m, ButtonCount(info.Buttons));

    QScreen* screen = ScreenOfBox();
    const QRect area = screen->geometry();
    // Text wraps at half the screen, or at the button row if that is wider.
    const int limit = std::max(area.width() / 2, buttonsWidth);
    QRect text = QFontMetrics(font).boundingRect(QRect(0, 0, limit, 100000), Qt::TextWordWrap, info.Text);
    text.setHeight(std::max(text.height(), kMinTextHeight));
    const int width = std::max(text.width(), buttonsWidth) + 2 * m.HorMargin;
    const int height = text.height() + m.ButtonHeight + m.TextGap + 2 * m.VerMargin;
    TextRect_ = QRect(m.HorMargin, m.VerMargin, text.width(), text.height());
    setFixedSize(width, height);

    MakeButtons(m, m.VerMargin + text.height() + m.TextGap);
    // The client area will cover the middle of the screen; what lies there now is its background.
    const QPoint topLeft(area.x() + area.width() / 2 - width / 2, area.y() + area.height() / 2 - height / 2);
    TakeSnapshot(topLeft);
    move(topLeft);
    PinnedAt_ = topLeft;
    Pinned_ = true;
}

void TGlassForm::MakeButtons(const TGlassMetrics& m, int top) {
    const TMsgButton defaultButton = DefaultButton(Info_.Buttons);
    int x = (width() - ButtonsWidth(m, ButtonCount(Info_.Buttons))) / 2;
    for (int b = 0; b < kButtonCount; ++b) {
        const auto kind = static_cast<TMsgButton>(b);
        if (!HasButton(Info_.Buttons, kind)) continue;
        auto* button = new QPushButton(MessageButtonCaption(kind), this);
        button->setGeometry(x, top, m.ButtonWidth, m.ButtonHeight);
        // Otherwise a button that gains focus would take over Enter from the default one.
        button->setAutoDefault(false);
        if (kind == defaultButton) {
            button->setDefault(true);
            button->setFocus();
        }
        connect(button, &QPushButton::clicked, this, [this, kind] { done(ModalResultOf(kind)); });
        Buttons_.emplace_back(button, kind);
        x += m.ButtonWidth + m.ButtonGap;
    }
}

void TGlassForm::TakeSnapshot(QPoint screenTopLeft) {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: at a ratio of 2 a 300 by 120 box gets a 600 by 240 image.
    QImage image(size() * ratio, QImage::Format_RGB32);
    // Remains the background if the grab yields nothing.
    image.fill(palette().color(QPalette::Window));
    const QPixmap grabbed = ScreenOfBox()->grabWindow(0, screenTopLeft.x(), screenTopLeft.y(), width(), height());
    if (!grabbed.isNull()) {
        QPainter copy(&image);
        copy.drawPixmap(image.rect(), grabbed);
    }
    const QRgb back = ToQColor(Info_.BackColor).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Row 0 colours pixels 1, 3, 5 and row 1 pixels 0, 2, 4, so half the screen picture shows
        // through.
        for (int x = (y + 1) % 2; x < image.width(); x += 2) row[x] = back;
    }
    // From here painting uses logical coordinates, as TextRect_ does; the chequer above needed raw
    // pixels.
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(ToQColor(Info_.BorderColor));
    // Eight copies, each one pixel off, form the outline; the text itself must go on top of them.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) painter.drawText(TextRect_.translated(dx, dy), Qt::TextWordWrap, Info_.Text);
    painter.setPen(ToQColor(Info_.TextColor));
    painter.drawText(TextRect_, Qt::TextWordWrap, Info_.Text);
    Snapshot_ = std::move(image);
}

QPushButton* TGlassForm::Button(TMsgButton button) const {
    for (auto [widget, kind] : Buttons_)
        if (kind == button) return widget;
    return nullptr;
}

void TGlassForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Snapshot_);
}

void TGlassForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // move() brings another move event, and the position test ends that recursion.
    if (Pinned_ && isVisible() && pos() != PinnedAt_) move(PinnedAt_);
}

void TGlassForm::closeEvent(QCloseEvent* event) {
    event->accept();
    done(kMrCancel);
}

void TGlassForm::reject() {
    TMsgButton cancel;
    if (CancelButton(Info_.Buttons, cancel)) done(ModalResultOf(cancel));
}
