/*
 * Lets the user pick one or two coding pairs and converts the selected text, either live as a
 * preview or on OK. Each click goes through ReadState, which copies the widgets into Current_, and
 * ShowState, which writes Current_ back and then applies or reverts the conversion. Applied_ holds
 * the conversion now in the text and is empty when there is none. At most one conversion of this
 * dialog is therefore on the undo history at a time.
 */
#include "shell/convert_coding_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "codings/coding_manager.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "model/document.h"
#include "platform/qt/qt_text.h"

namespace {
constexpr int kStrCaption = 7726, kStrFrom1 = 7727, kStrTo1 = 7728, kStrFrom2 = 7729, kStrTo2 = 7730;
constexpr int kStrComplex = 7731, kStrPreview = 7732;
}  // namespace

// Preview_ refers to the caller's variable, so the choice outlives the dialog, even after Cancel.
TConvertCodingForm::TConvertCodingForm(const TCodingManager& codings, TOperationManager& history,
                                       const TCodingConversion& proposal, bool& preview, QWidget* parent)
    : QDialog(parent), Codings_(codings), History_(history), Preview_(preview), Current_(proposal) {
    setWindowTitle(StringTableText(kStrCaption));
    // Must exist before the first AddList, which takes the grid from layout().
    auto* grid = new QGridLayout(this);
    Source1_ = AddList(StringTableText(kStrFrom1), 0, 0);
    Destination1_ = AddList(StringTableText(kStrTo1), 0, 1);
    Source2_ = AddList(StringTableText(kStrFrom2), 2, 0);
    Destination2_ = AddList(StringTableText(kStrTo2), 2, 1);
    // AddList puts the label at the given row and the list below it, so the second pair's labels
    // are at row 2. They are kept to be hidden along with their lists.
    SecondLabels_[0] = qobject_cast<QLabel*>(grid->itemAtPosition(2, 0)->widget());
    SecondLabels_[1] = qobject_cast<QLabel*>(grid->itemAtPosition(2, 1)->widget());
    Complex_ = new QCheckBox(StringTableText(kStrComplex), this);
    PreviewBox_ = new QCheckBox(StringTableText(kStrPreview), this);
    grid->addWidget(Complex_, 4, 0);
    grid->addWidget(PreviewBox_, 4, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttons, 5, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QCheckBox* box : {Complex_, PreviewBox_})
        connect(box, &QCheckBox::clicked, this, [this] {
            ReadState();
            ShowState();
        });
    // With the preview already on, this converts the text before the dialog is shown.
    ShowState();
}

QListWidget* TConvertCodingForm::AddList(const QString& label, int row, int column) {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* caption = new QLabel(label, this);
    auto* list = new QListWidget(this);
    caption->setBuddy(list);
    // Items are added in coding order, so a row number is also the coding index.
    for (int i = 0; i < Codings_.CodingCount(); ++i) list->addItem(AnsiToQString(Codings_.GetCodings(i).Name));
    grid->addWidget(caption, row, column);
    grid->addWidget(list, row + 1, column);
    connect(list, &QListWidget::itemClicked, this, [this, list] { ListClicked(list); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] {
        if (!Applied_) Apply();
        accept();
    });
    return list;
}

// A pair that would convert a coding into itself moves its other list on.
void TConvertCodingForm::ListClicked(QListWidget* clicked) {
    const int last = Codings_.CodingCount() - 1;
    const auto moveOther = [&](QListWidget* a, QListWidget* b) {
        if (a->currentRow() != b->currentRow()) return false;
        QListWidget* other = clicked == a ? b : a;
        // The other list takes the next row, or the one before if the clicked row is the last:
        // with ten codings, 4 moves it to 5 and 9 moves it to 8.
        other->setCurrentRow(clicked->currentRow() == last ? last - 1 : clicked->currentRow() + 1);
        return true;
    };
    if (!moveOther(Source1_, Destination1_)) moveOther(Source2_, Destination2_);
    // Read after the move, so Current_ holds the adjusted pair.
    ReadState();
    ShowState();
}

void TConvertCodingForm::ReadState() {
    Current_ = {Source1_->currentRow(), Destination1_->currentRow(), Complex_->isChecked(), Source2_->currentRow(),
                Destination2_->currentRow()};
    Preview_ = PreviewBox_->isChecked();
}

void TConvertCodingForm::ShowState() {
    Source1_->setCurrentRow(Current_.Source1);
    Destination1_->setCurrentRow(Current_.Destination1);
    Source2_->setCurrentRow(Current_.Source2);
    Destination2_->setCurrentRow(Current_.Destination2);
    Complex_->setChecked(Current_.Complex);
    PreviewBox_->setChecked(Preview_);
    for (QWidget* second : {static_cast<QWidget*>(Source2_), static_cast<QWidget*>(Destination2_),
                            static_cast<QWidget*>(SecondLabels_[0]), static_cast<QWidget*>(SecondLabels_[1])})
        second->setVisible(Current_.Complex);
    if (Preview_) Apply();
    else Revert();
}

void TConvertCodingForm::Apply() {
    // Clicks that change nothing do not convert again.
    if (Applied_ && *Applied_ == Current_) return;
    // A new choice has to start from the original bytes; without the undo it would convert text
    // that is already converted. The selection is read only after this.
    Revert();
    const std::array<std::uint8_t, 256> map = ConversionByteMap(Codings_, Current_);
    TDocument& doc = History_.Context().Doc;
    TEditArgs args;
    args.From = {doc.Selection.Start.ParIndex, doc.Selection.Start.CharIndex};
    args.To = {doc.Selection.End.ParIndex, doc.Selection.End.CharIndex};
    args.Flags = ckCodePage;
    args.SelectResult = true;
    // The arguments point to the local map, which lives only until this method returns.
    args.Conversion.ByteMap = &map;
    // Applied_ stays empty if the edit fails, so Revert cannot undo an earlier operation of the
    // user.
    if (ExecuteEdit(History_, ecConvertText, args)) Applied_ = Current_;
}

void TConvertCodingForm::Revert() {
    if (!Applied_) return;
    History_.Undo();
    // Undo alone would leave the dropped preview available to redo.
    History_.ClearRedo();
    Applied_.reset();
}

// OK, Cancel and Escape all end here. OK converts now if no preview did so already, while any
// other result takes the preview back before the dialog closes.
void TConvertCodingForm::done(int result) {
    if (result == QDialog::Accepted && !Applied_) Apply();
    if (result != QDialog::Accepted) Revert();
    QDialog::done(result);
}
