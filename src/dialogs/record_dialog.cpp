/*
 * Carries the shared course of a record dialog. A derived constructor adds its pages and fields,
 * calls Finish to lay them out and then StartForm to fill them. From then on the form's two
 * callbacks lead to the virtual ShowFields and ReadFields, and OK goes through Confirm.
 */
#include "dialogs/record_dialog.h"

#include <QCheckBox>
#include <QMenu>
#include <algorithm>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_strings.h"
#include "foundation/string_table.h"
#include "model/char_format.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/up_down_edit.h"

TRecordDialog::TRecordDialog(int captionId, QWidget* parent) : QDialog(parent), Buttons_(new TDlgButtons(*this)) {
    setWindowTitle(StringTableText(captionId));
    // Cancel skips the checks; the other buttons succeed only if Confirm does.
    Buttons_->OnClick = [this](QPushButton&, TDlgButton kind) { return kind == TDlgButton::Cancel || Confirm(); };
    // These callbacks reach virtual methods that use the derived dialog's controls, so they must
    // not run before those exist. Active is off while ShowFields writes to the controls.
    Form.OnSetDataToControls = [this] {
        Form.Active = false;
        ShowFields();
        Form.Active = true;
    };
    Form.OnGetDataFromControls = [this] {
        Form.CollectInvalid();
        ReadFields();
    };
}

// The order matters: the record is read after the fields pass the check, and Accept sees the
// record already updated.
bool TRecordDialog::Confirm() {
    if (!Form.ValidateAll()) return false;
    Form.OnGetDataFromControls();
    return Accept();
}

int TRecordDialog::PageIndex() const { return Pages_ != nullptr ? Pages_->currentIndex() : 0; }

void TRecordDialog::SetPageIndex(int index) {
    if (Pages_ != nullptr && index >= 0 && index < Pages_->count()) Pages_->setCurrentIndex(index);
}

QWidget* TRecordDialog::AddPage(int titleId) {
    // The tab widget is made with the first page, so a dialog that adds none has a null Pages_.
    if (Pages_ == nullptr) Pages_ = new QTabWidget(this);
    auto* page = new QWidget(Pages_);
    Pages_->addTab(page, StringTableText(titleId));
    return page;
}

TUpDownEdit* TRecordDialog::NewField(const TFieldSpec& spec, QWidget*& row) {
    row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new TUpDownEdit(row);
    edit->SetNrOfDigitsAfterSeparator(spec.Digits);
    edit->SetTailString(spec.Tail);
    // The limits count in units of the last digit: with two digits, 100 stands for 1.00.
    edit->Min = spec.Min;
    edit->Max = spec.Max;
    edit->Increment = spec.Increment;
    edit->EditedObjectName = GetStr(spec.NameId);
    edit->OnFocusOnError = [this](TValidationEdit& failed) { ShowPageOf(failed); };
    edit->setFixedWidth(90);
    layout->addWidget(edit);
    layout->addSpacing(20);  // the arrows sit here
    layout->addStretch();
    return edit;
}

// Call it after the pages are added. The buttons are not part of the layout, so space is reserved
// for them at the bottom; they are laid out again at the end because the fixed width may differ
// from the one first used.
void TRecordDialog::Finish(QLayout* content) {
    auto* outer = new QVBoxLayout(this);
    if (Pages_ != nullptr) outer->addWidget(Pages_);
    if (content != nullptr) outer->addLayout(content);
    DialogButtons().Layout();
    outer->addSpacing(DialogButtons().ButtonHeight + DialogButtons().VerMargin);
    adjustSize();
    const int wanted = 3 * DialogButtons().ButtonWidth + 40;
    setFixedSize(std::max(width(), wanted), height());
    DialogButtons().Layout();
}

void TRecordDialog::OfferUndefined(QWidget& control, std::function<void()> makeUndefined) {
    control.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&control, &QWidget::customContextMenuRequested, this, [this, &control, makeUndefined](const QPoint& at) {
        QMenu menu(this);
        QAction* undefined = menu.addAction(StringTableText(dsSetUndefined));
        // Dismissing the menu returns null, which matches no action, so nothing changes.
        if (menu.exec(control.mapToGlobal(at)) == undefined) makeUndefined();
    });
}

void TRecordDialog::StartForm(const std::vector<TValidationEdit*>& edits) { Form.Start(edits); }

void TRecordDialog::ShowPageOf(QWidget& control) {
    if (Pages_ == nullptr) return;
    // isAncestorOf looks through all levels, so a field inside its row widget is found too.
    for (int i = 0; i < Pages_->count(); ++i)
        if (Pages_->widget(i)->isAncestorOf(&control)) Pages_->setCurrentIndex(i);
}

void ShowTristate(QCheckBox& box, std::int32_t value, bool greyAllowed) {
    const bool grey = !IsDefinedAttribute(value);
    // An undefined value needs the third state even where the user is not offered it; otherwise
    // the box has just two.
    box.setTristate(greyAllowed || grey);
    box.setCheckState(grey ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked);
}

std::int32_t TristateValue(const QCheckBox& box) {
    switch (box.checkState()) {
        case Qt::Checked: return 1;
        case Qt::Unchecked: return 0;
        default: return kUndefinedAttribute;
    }
}
