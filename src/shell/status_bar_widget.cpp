#include "shell/status_bar_widget.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QResizeEvent>
#include <algorithm>
#include <QStackedWidget>
#include <QToolTip>

#include "shell/ansi_text.h"

namespace {
// Design widths at 96 pixels per inch.
constexpr std::array<int, kStatusPanelCount> kPanelWidths = {100, 175, 75, 75, 95, 170};
constexpr int kIconPanel = 4;
constexpr int kIconSlot = 15;

QString IconPanelText(const std::string& icons) {
    // One mark per shown icon, each in its 15-pixel slot.
    static const char* const kMarks[kStatusIconCount] = {"N", "T", "S", "R", "P", "E"};
    QString text;
    for (std::size_t i = 0; i < icons.size() && i < kStatusIconCount; ++i) text += icons[i] == '1' ? kMarks[i] : " ";
    return text;
}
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
        auto* label = new QLabel(panels);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (i == kIconPanel) label->setStyleSheet("font-family: monospace; letter-spacing: 6px;");
        Panels_[static_cast<std::size_t>(i)] = label;
    }
    Pages_->addWidget(panels);
    PanelsPage_ = panels;
    setMinimumHeight(fontMetrics().height() + 6);

    auto* simple = new QWidget(Pages_);
    auto* line = new QHBoxLayout(simple);
    line->setContentsMargins(2, 1, 2, 1);
    Simple_ = new QLabel(simple);
    Progress_ = new QProgressBar(simple);
    Progress_->setRange(0, TStatusBarModel::kProgressMax);
    Progress_->setTextVisible(false);
    Progress_->setFixedSize(153, 11);
    line->addWidget(Simple_);
    line->addSpacing(20);
    line->addWidget(Progress_, 0, Qt::AlignVCenter);
    line->addStretch(1);
    Pages_->addWidget(simple);
    Texts_[kIconPanel] = "000000";
}

void TStatusBarWidget::SetPanelTexts(const std::array<std::string, kStatusPanelCount>& texts) {
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (texts[at] == Texts_[at] && !Panels_[at]->text().isEmpty()) continue;
        Texts_[at] = texts[at];
        Panels_[at]->setText(i == kIconPanel ? IconPanelText(texts[at]) : QString::fromStdString(AnsiToUtf8(texts[at])));
    }
}

void TStatusBarWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The design widths suit a small dialog font; a larger one widens every panel alike.
    const double scale = std::max(1.0, fontMetrics().horizontalAdvance("At 12.34 cm  Line 10  Col 10") / 165.0);
    int x = 2;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const int width = static_cast<int>(kPanelWidths[static_cast<std::size_t>(i)] * scale);
        Panels_[static_cast<std::size_t>(i)]->setGeometry(x, 1, width, height() - 2);
        x += width + 2;
    }
}

int TStatusBarWidget::PanelAtPoint(int x) const {
    if (Pages_->currentIndex() != 0) return 255;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const QRect r = Panels_[static_cast<std::size_t>(i)]->geometry();
        if (x >= r.left() && x <= r.right()) return i;
    }
    return 255;
}

void TStatusBarWidget::ShowModel(const TStatusBarModel& model) {
    Pages_->setCurrentIndex(model.Mode() == kStatusPanels ? 0 : 1);
    Simple_->setText(QString::fromStdString(AnsiToUtf8(model.SimpleText())));
    Progress_->setVisible(model.Mode() == kStatusProgress);
    Progress_->setValue(model.ProgressPosition());
    // Long work runs without returning to the event loop: the bar is shown at once.
    repaint();
}

QString TStatusBarWidget::SimpleText() const { return Simple_->text(); }

bool TStatusBarWidget::ProgressVisible() const { return Pages_->currentIndex() == 1 && !Progress_->isHidden(); }

int TStatusBarWidget::ProgressValue() const { return Progress_->value(); }

bool TStatusBarWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && PanelHint) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int panel = PanelAtPoint(help->pos().x());
        const int offset = panel == 255 ? 0 : help->pos().x() - Panels_[static_cast<std::size_t>(panel)]->x();
        const QString hint = panel == 255 ? QString() : PanelHint(panel, offset / kIconSlot);
        if (hint.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QWidget::event(event);
}

void TStatusBarWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const int panel = PanelAtPoint(event->position().toPoint().x());
    if (panel != 255 && OnPanelDoubleClick) OnPanelDoubleClick(panel);
}
