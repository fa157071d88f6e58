/*
 * Shows style sources in one list and the styles of the current source in another. Both lists are
 * sorted for display, so each row carries the index of its entry, and lookups go through that
 * index, not the row number. A change of source refills the styles; the import button accepts the
 * dialog only when a style is selected, after which Info() gives the result.
 */
#include "dialogs/import_styles_dialog.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {
constexpr int kStrChooseStyles = 2340;
constexpr int kIndexRole = Qt::UserRole;
}  // namespace

TImportStylesDialog::TImportStylesDialog(std::vector<TStyleSource> sources, QWidget* parent)
    : TRecordDialog(dsImportCaption, parent), SourceData_(std::move(sources)) {
    auto* grid = new QGridLayout;
    Sources_ = new QListWidget(this);
    Styles_ = new QListWidget(this);
    Styles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (std::size_t i = 0; i < SourceData_.size(); ++i) {
        auto* item = new QListWidgetItem(AnsiToQString(SourceData_[i].Label), Sources_);
        // Stored before sorting: for the labels "b", "a" the first row ends up as "a" but still
        // carries 1.
        item->setData(kIndexRole, static_cast<int>(i));
    }
    Sources_->sortItems();
    auto* import = new QPushButton(StringTableText(dsImportNow), this);
    grid->addWidget(Sources_, 0, 0);
    grid->addWidget(Styles_, 0, 1);
    grid->addWidget(import, 1, 1, Qt::AlignRight);
    // Connected before the first row is selected at the end of the constructor, as that selection
    // is what fills the style list.
    connect(Sources_, &QListWidget::currentRowChanged, this, [this] { ShowSource(); });
    connect(import, &QPushButton::clicked, this, [this] {
        if (ImportChosen()) accept();
    });
    DialogButtons().ButtonIndexes = " 0";
    Finish(grid);
    StartForm({});
    if (Sources_->count() > 0) Sources_->setCurrentRow(0);
}

// Null when no row is current, as with no sources at all, or when the source itself has no style
// list.
const TStyleList* TImportStylesDialog::CurrentSource() const {
    const QListWidgetItem* item = Sources_->currentItem();
    return item != nullptr ? SourceData_[static_cast<std::size_t>(item->data(kIndexRole).toInt())].Styles : nullptr;
}

void TImportStylesDialog::ShowSource() {
    // Cleared before the null test, so that no styles of the previous source remain.
    Styles_->clear();
    const TStyleList* source = CurrentSource();
    if (source == nullptr) return;
    for (const auto& [name, index] : source->GetNames()) {
        auto* item = new QListWidgetItem(AnsiToQString(name), Styles_);
        item->setData(kIndexRole, index);
    }
    Styles_->sortItems();
}

TImportStylesInfo TImportStylesDialog::Info() const {
    TImportStylesInfo info;
    info.Source = CurrentSource();
    info.ReplaceMode = 1;
    for (const QListWidgetItem* item : Styles_->selectedItems()) info.ToImport.push_back(item->data(kIndexRole).toInt());
    // Selected items come in no promised order; sorting gives ascending style indexes.
    std::sort(info.ToImport.begin(), info.ToImport.end());
    return info;
}

bool TImportStylesDialog::ImportChosen() {
    if (!Styles_->selectedItems().isEmpty()) return true;
    ShowWarning(GetStr(kStrChooseStyles));
    return false;
}
