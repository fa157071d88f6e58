/*
 * Shows the status bar as a stack of two pages: a row of sunken panels, and a line with one text
 * and a progress bar. ShowModel picks the page from the model's mode, while SetPanelTexts fills
 * the panels separately. resizeEvent places the panels, and PanelAtPoint reads that geometry back,
 * so that tooltips and double clicks reach their callbacks with a panel index.
 */
#include "shell/status_bar_widget.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <algorithm>
#include <QStackedWidget>
#include <QToolTip>

#include "shell/ansi_text.h"

namespace {
// Design widths at 96 pixels per inch.
constexpr std::array<int, kStatusPanelCount> kPanelWidths = {100, 175, 75, 75, 95, 170};
// Has to match the index at which TStatusPanels::Texts puts the icon string.
constexpr int kIconPanel = 4;
// Used both to place the icons and to turn a tooltip position back into an icon index, so the two
// stay in step.
constexpr int kIconSlot = 15;

// The document icons, drawn here: new page, template, safe copy, restored, preview, lock.
void DrawStatusIcon(QPainter& p, int index, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the pen strokes within the rectangle: a 12-pixel icon gets a 9-pixel box.
    const QRectF box = QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    switch (index) {
        case 0:  // a new page with a bright corner
            p.setBrush(Qt::white);
            p.drawRect(box.adjusted(1, 0, -1, 0));
            p.setBrush(QColor(255, 200, 0));
            p.drawEllipse(QRectF(box.right() - 5, box.top() - 1, 6, 6));
            break;
        case 1:  // a template: a page with a T on it
            p.setBrush(QColor(230, 240, 255));
            p.drawRect(box.adjusted(1, 0, -1, 0));
            p.drawLine(QPointF(box.left() + 3, box.top() + 3), QPointF(box.right() - 3, box.top() + 3));
            p.drawLine(QPointF(box.center().x(), box.top() + 3), QPointF(box.center().x(), box.bottom() - 2));
            break;
        case 2:  // a safe copy: a green disk
            p.setBrush(QColor(60, 160, 60));
            p.drawRect(box);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(box.left() + 2, box.top(), box.width() - 4, box.height() / 2 - 1));
            break;
        case 3:  // restored: a curved arrow back
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(0, 90, 200), 2));
            // Qt counts arc angles in sixteenths of a degree: this one starts at 30 degrees and
            // sweeps 270 counterclockwise, leaving a quarter open.
            p.drawArc(box.adjusted(1, 1, -1, -1), 30 * 16, 270 * 16);
            break;
        case 4:  // preview: a magnifying glass
            p.setBrush(QColor(200, 230, 255));
            p.drawEllipse(QRectF(box.left(), box.top(), box.width() * 0.7, box.height() * 0.7));
            p.setPen(QPen(QColor(40, 40, 40), 2));
            p.drawLine(QPointF(box.left() + box.width() * 0.6, box.top() + box.height() * 0.6), box.bottomRight());
            break;
        // Index 5 ends up here, as would any higher one.
        default:  // encrypted: a lock
            p.setBrush(QColor(200, 160, 40));
            p.drawRect(QRectF(box.left(), box.center().y() - 1, box.width(), box.height() / 2 + 1));
            p.setBrush(Qt::NoBrush);
            // Half a turn from 0 degrees draws the upper half of the ellipse, which forms the
            // shackle above the body.
            p.drawArc(QRectF(box.left() + 2, box.top(), box.width() - 4, box.height() * 0.8), 0, 180 * 16);
            break;
    }
}

// Panel 4: its text is the icon string, "1" for each icon shown in its 15-pixel slot.
class TIconPanel : public QLabel {
public:
    using QLabel::QLabel;
    // Kept apart from the label's own text, which stays empty, so the base class paints the frame
    // and no digits.
    std::string Icons = "000000";

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter painter(this);
        // Icons are 12 pixels at most and shrink in a low bar: a height of 14 gives 10. At full
        // size, icon 2 starts at 2 + 30 + 1 = 33, centred in its slot.
        const int size = std::min(12, height() - 4);
        for (int i = 0; i < kStatusIconCount && i < static_cast<int>(Icons.size()); ++i)
            if (Icons[static_cast<std::size_t>(i)] == '1')
                DrawStatusIcon(painter, i, QRect(2 + kIconSlot * i + (kIconSlot - size) / 2, (height() - size) / 2, size, size));
    }
};
}  // namespace

TStatusBarWidget::TStatusBarWidget(QWidget* parent) : QWidget(parent), Pages_(new QStackedWidget(this)) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Pages_);

    // Placed by hand, not by a layout: in a narrow window the last panels are cut off
    // instead of squeezing the others.
    auto* panels = new QWidget(Pages_);
    panels->setMinimumWidth(0);
    for (int i = 0; i < kStatusPanelCount; ++i) {
        QLabel* label = i == kIconPanel ? new TIconPanel(panels) : new QLabel(panels);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Lets mouse events pass through the labels, so that this widget handles them in its own
        // coordinates.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        Panels_[static_cast<std::size_t>(i)] = label;
    }
    // The panels must be added first: ShowModel and PanelAtPoint rely on their page being index 0
    // and the text line being index 1.
    Pages_->addWidget(panels);
    PanelsPage_ = panels;
    setMinimumHeight(fontMetrics().height() + 6);

    auto* simple = new QWidget(Pages_);
    auto* line = new QHBoxLayout(simple);
    line->setContentsMargins(2, 1, 2, 1);
    Simple_ = new QLabel(simple);
    Progress_ = new QProgressBar(simple);
    // The range is that of the model, so its position can be set on the bar without scaling.
    Progress_->setRange(0, TStatusBarModel::kProgressMax);
    Progress_->setTextVisible(false);
    Progress_->setFixedSize(153, 11);
    line->addWidget(Simple_);
    line->addSpacing(20);
    line->addWidget(Progress_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    Pages_->addWidget(simple);
    // Matches the initial Icons of the icon panel, so a first update without icons is rightly seen
    // as no change.
    Texts_[kIconPanel] = "000000";
}

void TStatusBarWidget::SetPanelTexts(const std::array<std::string, kStatusPanelCount>& texts) {
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Unchanged panels are left alone, which spares them a repaint when the texts are set
        // often.
        if (texts[at] == Texts_[at]) continue;
        Texts_[at] = texts[at];
        // The icon panel takes the string as flags and must be told to repaint; an ordinary label
        // does that itself in setText.
        if (auto* icons = dynamic_cast<TIconPanel*>(Panels_[at])) {
            icons->Icons = texts[at];
            icons->update();
        } else {
            Panels_[at]->setText(QString::fromStdString(AnsiToUtf8(texts[at])));
        }
    }
}

void TStatusBarWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The design widths suit a small dialog font; a larger one widens every panel alike.
    const double scale = std::max(1.0, fontMetrics().horizontalAdvance("At 12.34 cm  Line 10  Col 10") / 165.0);
    int x = 2;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        // If the sample text measures 330 pixels, the scale is 2: the first panel is 200 wide at x
        // = 2 and the second starts at 204. A font smaller than the design one keeps scale 1.
        const int width = static_cast<int>(kPanelWidths[static_cast<std::size_t>(i)] * scale);
        Panels_[static_cast<std::size_t>(i)]->setGeometry(x, 1, width, height() - 2);
        x += width + 2;
    }
}

// Returns 255 for no panel, which covers the text page and the gaps between panels. At scale 1 the
// first panel spans 2 to 101 and the next starts at 104, so 102 and 103 give 255. Panel positions
// are relative to their page, but that page fills this widget without margins, so x needs no
// mapping.
int TStatusBarWidget::PanelAtPoint(int x) const {
    if (Pages_->currentIndex() != 0) return 255;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const QRect r = Panels_[static_cast<std::size_t>(i)]->geometry();
        if (x >= r.left() && x <= r.right()) return i;
    }
    return 255;
}

void TStatusBarWidget::ShowModel(const TStatusBarModel& model) {
    // Both text modes share the second page; the visibility of the bar is what tells them apart.
    Pages_->setCurrentIndex(model.Mode() == kStatusPanels ? 0 : 1);
    Simple_->setText(QString::fromStdString(AnsiToUtf8(model.SimpleText())));
    Progress_->setVisible(model.Mode() == kStatusProgress);
    Progress_->setValue(model.ProgressPosition());
    // Long work runs without returning to the event loop: the bar is shown at once.
    repaint();
}

QString TStatusBarWidget::SimpleText() const { return Simple_->text(); }

// Tests isHidden rather than isVisible, so the answer does not depend on whether the window itself
// is on screen.
bool TStatusBarWidget::ProgressVisible() const { return Pages_->currentIndex() == 1 && !Progress_->isHidden(); }

int TStatusBarWidget::ProgressValue() const { return Progress_->value(); }

bool TStatusBarWidget::event(QEvent* event) {
    // Without a hint callback the event goes on to the base class.
    if (event->type() == QEvent::ToolTip && PanelHint) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int panel = PanelAtPoint(help->pos().x());
        // Measured from the panel's left edge. Over the icon panel, an offset of 32 gives slot 2;
        // other panels are passed a slot number in the same way.
        const int offset = panel == 255 ? 0 : help->pos().x() - Panels_[static_cast<std::size_t>(panel)]->x();
        const QString hint = panel == 255 ? QString() : PanelHint(panel, offset / kIconSlot);
        if (hint.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), hint, this);
        // An empty hint counts as handled too: the old tip is hidden and the base class does not
        // see the event.
        return true;
    }
    return QWidget::event(event);
}

void TStatusBarWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int panel = PanelAtPoint(event->position().toPoint().x());
    // Double clicks between panels or on the text page are dropped here, so the callback gets a
    // real panel index.
    if (panel != 255 && OnPanelDoubleClick) OnPanelDoubleClick(panel);
}
