/*
 * Runs a modal dialog with two lists of the same layouts and returns the chosen pair of rows.
 * AddList fills both lists in the manager's order, so a row number is also a layout index. Once
 * the starting pair is set, Chosen reacts to each change of row and moves the other list off the
 * same row.
 */
#include "shell/choose_key_layout_form.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "codings/layout_manager.h"
#include "foundation/string_table.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr int kStrCaption = 7720;
constexpr int kStrSourceLabel = 7721;
constexpr int kStrDestinationLabel = 7722;

}  // namespace

TChooseKeyLayoutForm::TChooseKeyLayoutForm(const TLayoutManager& layouts, TLayoutPair pair, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(AnsiToQString(GetStr(kStrCaption)));
    // AddList reaches this layout through layout(), so it must exist before the first list is
    // added.
    new QVBoxLayout(this);
    Source_ = AddList(layouts, kStrSourceLabel, "SourceLayoutListBox");
    Destination_ = AddList(layouts, kStrDestinationLabel, "DestinationLayoutListBox");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout()->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Source_->setCurrentRow(pair.Source);
    Destination_->setCurrentRow(pair.Destination);
    // Connected only after both starting rows are set, so that setting them does not set off
    // Chosen.
    for (QListWidget* list : {Source_, Destination_})
        connect(list, &QListWidget::currentRowChanged, this, [this, list] { Chosen(list); });
}

QListWidget* TChooseKeyLayoutForm::AddList(const TLayoutManager& layouts, int label, const char* name) {
    auto* caption = new QLabel(AnsiToQString(GetStr(label)), this);
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    caption->setBuddy(list);
    for (std::int32_t i = 0; i < layouts.Count(); ++i) list->addItem(AnsiToQString(layouts.GetLayouts(i).Name));
    layout()->addWidget(caption);
    layout()->addWidget(list);
    connect(list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    return list;
}

// Text is never converted into the layout it was typed with.
void TChooseKeyLayoutForm::Chosen(QListWidget* list) {
    QListWidget* other = list == Source_ ? Destination_ : Source_;
    const int row = list->currentRow();
    if (row < 0 || other->currentRow() != row) return;
    // Row 0 sends the other list to 1, any other row sends it to 0. The move calls Chosen again
    // for the other list, which stops there because the rows now differ.
    other->setCurrentRow(row == 0 ? 1 : 0);
}

TLayoutPair TChooseKeyLayoutForm::Pair() const { return {Source_->currentRow(), Destination_->currentRow()}; }

bool ChooseKeyLayouts(const TLayoutManager& layouts, TLayoutPair& pair, QWidget* parent) {
    TChooseKeyLayoutForm form(layouts, pair, parent);
    if (form.exec() != QDialog::Accepted) return false;
    // Written only after OK, so a cancelled dialog leaves the caller's pair as it was.
    pair = form.Pair();
    return true;
}
