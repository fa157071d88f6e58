#include "shell/color_box_delegate.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kLeftMargin = 2;
constexpr int kNameGap = 7;
// Dark rather than black, so the Black and Auto swatches still show an edge against a dark highlight.
const QColor kFrame(32, 32, 32);

}  // namespace

void PaintColorItem(QPainter& painter, const QRect& rect, const QColor& swatch, const QString& name,
                    const QColor& textColor) {
    const int side = std::max(rect.height() - 2, 4);
    const QRect square(rect.left() + kLeftMargin, rect.top() + (rect.height() - side) / 2, side, side);
    // Filled rectangles on whole pixels stay sharp at every device pixel ratio; a stroked frame would not.
    painter.fillRect(square, kFrame);
    painter.fillRect(square.adjusted(1, 1, -1, -1), swatch);
    const QRect text(square.right() + 1 + kNameGap, rect.top(), rect.right() - square.right() - kNameGap, rect.height());
    if (name.isEmpty() || painter.fontMetrics().horizontalAdvance(name) > text.width()) return;
    painter.setPen(textColor);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
}

void TColorBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString name = item.text;
    // The style draws the row's background, selection and focus; the swatch and name are ours.
    item.text.clear();
    item.icon = QIcon();
    item.features &= ~QStyleOptionViewItem::HasDecoration;
    // Without a text to hold the highlight, the whole row carries it.
    item.showDecorationSelected = true;
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
    const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole role = item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setFont(item.font);
    PaintColorItem(*painter, item.rect, index.data(kSwatchColorRole).value<QColor>(), name,
                   item.palette.color(group, role));
    painter->restore();
}

QSize TColorBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics metrics(option.font);
    const int height = std::max(metrics.height(), 14) + 4;
    const QString name = index.data(Qt::DisplayRole).toString();
    return {kLeftMargin + height - 2 + kNameGap + metrics.horizontalAdvance(name) + kLeftMargin, height};
}
