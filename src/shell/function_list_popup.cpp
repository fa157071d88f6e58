/*
 * Fills a two-column popup from FunctionList and reports the choice through two callbacks. Enter
 * and a double click both go to Insert, which closes the window and then calls OnInsert. Closing
 * hides the window, and hideEvent hands the selected number to OnClose, so OnClose runs before
 * OnInsert. Printable keys gather in Prefix_, which SelectByPrefix uses to move the selection.
 */
#include "shell/function_list_popup.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "tools/function_insertion.h"

namespace {
constexpr int kVisibleLines = 7;
constexpr int kColumnPadding = 10;
constexpr int kExtraHeight = 4;
}  // namespace

TFunctionListPopup::TFunctionListPopup(int selected, QWidget* parent) : QTreeWidget(parent) {
    setWindowFlags(Qt::Popup);
    // Qt deletes the closed popup later, from the event loop, so it must be created with new, and
    // Insert can still use its members after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = font();
    bold.setBold(true);
    for (const TFunctionListEntry& entry : FunctionList()) {
        auto* item = new QTreeWidgetItem(this, {AnsiToQString(entry.Identifier), AnsiToQString(entry.Description)});
        item->setFont(0, bold);
        item->setData(0, Qt::UserRole, entry.Number);
        if (entry.Number == selected) setCurrentItem(item);
    }
    // When no entry carries `selected`, the first row becomes current, so Enter has something to
    // insert.
    if (currentItem() == nullptr) setCurrentItem(topLevelItem(0));
    resizeColumnToContents(0);
    resizeColumnToContents(1);
    setColumnWidth(0, columnWidth(0) + kColumnPadding);
    setColumnWidth(1, columnWidth(1) + kColumnPadding);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { Insert(); });
}

void TFunctionListPopup::ShowAt(QPoint global) {
    const int lineHeight = sizeHintForRow(0);
    // With rows 16 pixels high and a frame of 1, the height is 7 * 16 + 4 + 2 = 118.
    resize(columnWidth(0) + columnWidth(1) + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
           kVisibleLines * lineHeight + kExtraHeight + 2 * frameWidth());
    // screenAt gives null for a point outside every screen; the primary screen then sets the
    // limits.
    const QRect screen = (QGuiApplication::screenAt(global) ? QGuiApplication::screenAt(global)
                                                            : QGuiApplication::primaryScreen())->availableGeometry();
    // std::clamp needs a lower bound not above the upper one. A popup 900 wide on a screen from 0
    // to 799 would give -101 as the upper bound; the inner max lifts it to 0.
    const int x = std::clamp(global.x(), screen.left(), std::max(screen.left(), screen.right() - width()));
    const int y = std::clamp(global.y(), screen.top(), std::max(screen.top(), screen.bottom() - height()));
    move(x, y);
    show();
    scrollToItem(currentItem());
    setFocus();
}

int TFunctionListPopup::SelectedNumber() const {
    return currentItem() != nullptr ? currentItem()->data(0, Qt::UserRole).toInt() : 0;
}

void TFunctionListPopup::Insert() {
    const int number = SelectedNumber();
    close();
    if (OnInsert && number > 0) OnInsert(number);
}

// The first entry from the current one on whose name begins with what was typed;
// when none does, the typing starts again with the last character.
void TFunctionListPopup::SelectByPrefix(const QString& typed) {
    // The search begins at the current row itself, so a longer prefix can stay on it, and wraps
    // round: with 5 rows and row 3 current it visits 3, 4, 0, 1, 2.
    const auto find = [this](const QString& prefix) -> QTreeWidgetItem* {
        const int count = topLevelItemCount();
        const int start = std::max(0, indexOfTopLevelItem(currentItem()));
        for (int k = 0; k < count; ++k) {
            QTreeWidgetItem* item = topLevelItem((start + k) % count);
            if (item->text(0).startsWith(prefix, Qt::CaseInsensitive)) return item;
        }
        return nullptr;
    };
    Prefix_ += typed;
    QTreeWidgetItem* found = find(Prefix_);
    if (found == nullptr) {
        Prefix_ = typed;
        found = find(Prefix_);
    }
    if (found != nullptr) setCurrentItem(found);
}

void TFunctionListPopup::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Insert(); return;
        case Qt::Key_Escape: close(); return;
        default: break;
    }
    const QString text = event->text();
    // Arrows and other keys without printable text fall through to the tree, which does the
    // navigation.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        SelectByPrefix(text);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TFunctionListPopup::hideEvent(QHideEvent* event) {
    if (OnClose) OnClose(SelectedNumber());
    // Cleared so that a second hide reports nothing.
    OnClose = nullptr;
    QTreeWidget::hideEvent(event);
}
