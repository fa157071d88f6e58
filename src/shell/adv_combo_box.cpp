/*
 * Fits the popup of a combo box to its contents and, for an owner-drawn box, paints the closed
 * field by hand. Each opening runs showPopup, which measures the items afresh through ListWidth,
 * so items added since the last opening count. The flag given to the constructor picks both the
 * list's delegate and the painting of the closed box, which keeps the two alike.
 */
#include "shell/adv_combo_box.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "editing/sound_events.h"
#include "shell/color_box_delegate.h"

namespace {

constexpr std::int32_t kListDropSound = 410;

}  // namespace

TAdvComboBox::TAdvComboBox(int extraListWidth, bool ownerDrawn, QWidget* parent)
    : QComboBox(parent), Extra_(extraListWidth), OwnerDrawn_(ownerDrawn) {
    if (ownerDrawn) setItemDelegate(new TColorBoxDelegate(this));
}

int TAdvComboBox::ListWidth() const {
    const QFontMetrics metrics(window()->font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    int list = widest + Extra_;
    if (count() > maxVisibleItems())
        list += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view()->verticalScrollBar());
    // With a widest text of 80, an extra of 20 and a scroll bar of 15 the list comes to 115; a box
    // 150 wide would raise that to 150.
    return std::max(list, width());
}

void TAdvComboBox::showPopup() {
    view()->setMinimumWidth(ListWidth());
    PlaySoundEvent(kListDropSound);
    QComboBox::showPopup();
}

// The closed colour box shows the chosen item as the list does: its swatch,
// and its name when the box is wide enough for it.
void TAdvComboBox::paintEvent(QPaintEvent* event) {
    if (!OwnerDrawn_) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0) return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    PaintColorItem(painter, field, itemData(currentIndex(), kSwatchColorRole).value<QColor>(), currentText(),
                   palette().color(group, QPalette::ButtonText));
}
