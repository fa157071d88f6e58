/*
 * Lists the formats the clipboard offers and remembers the wanted one in Wanted_. Each clipboard
 * change runs Rebuild, which asks Offered_ again and refills Shown_ and the list together, so a
 * row number is also an index into Shown_.
 */
#include "dialogs/paste_special_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"

TPasteSpecialDialog::TPasteSpecialDialog(std::function<std::vector<TClipboardFormat>()> offered,
                                         TClipboardFormat last, QWidget* parent)
    : TRecordDialog(dsPasteSpecialCaption, parent), Offered_(std::move(offered)), Wanted_(last) {
    auto* column = new QVBoxLayout;
    List_ = new QListWidget(this);
    List_->setMinimumSize(280, 110);
    column->addWidget(Buddy(dsPasteAs, List_, this));
    column->addWidget(List_);
    // Clicking the OK button in code takes a double click through the same confirmation.
    connect(List_, &QListWidget::itemDoubleClicked, this, [this] { DialogButtons().Button(TDlgButton::OK)->click(); });
    connect(List_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) Wanted_ = Shown_[static_cast<std::size_t>(row)];
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { Rebuild(); });
    Finish(column);
    StartForm({});
    Rebuild();
}

void TPasteSpecialDialog::Rebuild() {
    const TClipboardFormat wanted = Wanted_;
    Shown_ = Offered_();
    // Without the blocker, clearing and refilling the list would signal row changes and overwrite
    // Wanted_.
    const QSignalBlocker quiet(List_);
    List_->clear();
    for (TClipboardFormat format : Shown_) List_->addItem(AnsiToQString(FormatDisplayName(format)));
    const auto found = std::find(Shown_.begin(), Shown_.end(), wanted);
    // Falls back to the first row if the wanted format is gone; Wanted_ then follows it. With
    // nothing offered, Wanted_ is kept for the next rebuild.
    List_->setCurrentRow(Shown_.empty() ? -1 : found != Shown_.end() ? static_cast<int>(found - Shown_.begin()) : 0);
    if (List_->currentRow() >= 0) Wanted_ = Shown_[static_cast<std::size_t>(List_->currentRow())];
    Wanted_ = Shown_.empty() ? wanted : Wanted_;
    DialogButtons().Button(TDlgButton::OK)->setEnabled(!Shown_.empty());
}

// Gives cfNone when no row is selected.
TClipboardFormat TPasteSpecialDialog::Format() const {
    const int row = List_->currentRow();
    return row >= 0 ? Shown_[static_cast<std::size_t>(row)] : cfNone;
}
