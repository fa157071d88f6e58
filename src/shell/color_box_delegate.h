#pragma once
// The colour box's items as the user picks among them: a framed swatch of the
// colour with the colour's name beside it, in the list and in the closed box.
#include <QColor>
#include <QStyledItemDelegate>

class QPainter;

// The role of an item that holds its swatch colour (a QColor).
inline constexpr int kSwatchColorRole = Qt::UserRole + 1;

// A square swatch as high as `rect` less 2, framed dark, at its left; the name
// 7 pixels to its right, vertically centred, when it fits whole.
void PaintColorItem(QPainter& painter, const QRect& rect, const QColor& swatch, const QString& name,
                    const QColor& textColor);

class TColorBoxDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
