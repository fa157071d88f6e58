/*
 * Edits a copy of the page number options. The check box and lists are set once in the
 * constructor, while the two number fields are filled by ShowFields. A change to the box or a
 * choice from a list reads the controls into the copy, then enables or disables the rest according
 * to it. The lists store plain indexes, so their item order is what gives the stored numbers their
 * meaning.
 */
#include "dialogs/page_numbering_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <limits>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "layout/page_numbers.h"
#include "platform/qt/up_down_edit.h"

namespace {
constexpr int kNumberFormats = 5;
// The starting page and the count of hidden numbers have no upper bound but that of their type.
constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
}  // namespace

QString PageNumberSample(int format) {
    QString sample;
    // Each number brings its own separator, so the last one also has ", " before the ellipsis.
    for (int n = 1; n <= 7; ++n) sample += QString::fromStdString(FormatPageNumber(format, n)) + ", ";
    return sample + QChar(0x2026);
}

TPageNumberingDialog::TPageNumberingDialog(const TPageNumOptions& options, QWidget* parent)
    : TRecordDialog(dsNumberingCaption, parent), Options_(options) {
    auto* grid = new QGridLayout;
    Provide_ = new QCheckBox(StringTableText(dsProvideNum), this);
    Provide_->setChecked(Options_.ProvideNum);
    Format_ = new QComboBox(this);
    // Added in the order of format numbers 0 to 4, so that the list index can be used as the
    // format itself.
    for (int format = 0; format < kNumberFormats; ++format) Format_->addItem(PageNumberSample(format));
    Format_->setCurrentIndex(Options_.PageNumFmt);
    Position_ = ChoiceList(this, {dsPageTop, dsPageBottom});
    Position_->setCurrentIndex(Options_.PageNumPos);
    Align_ = ChoiceList(this, {dsNumLeft, dsNumCentered, dsNumRight, dsNumInside, dsNumOutside});
    Align_->setCurrentIndex(Options_.PageNumAlign);
    QWidget *startRow, *hideRow;
    Start_ = NewField({dsStartFromField, 0, "", 1, kLargest, 1}, startRow);
    Hide_ = NewField({dsHideField, 0, "", 0, kLargest, 1}, hideRow);
    grid->addWidget(Provide_, 0, 0, 1, 3);
    grid->addWidget(Buddy(dsNumPosition, Position_, this), 1, 0);
    grid->addWidget(Position_, 1, 1, 1, 2);
    grid->addWidget(Buddy(dsNumAlignment, Align_, this), 2, 0);
    grid->addWidget(Align_, 2, 1, 1, 2);
    grid->addWidget(Buddy(dsNumberFormat, Format_, this), 3, 0);
    grid->addWidget(Format_, 3, 1, 1, 2);
    grid->addWidget(Buddy(dsStartFrom, Start_, this), 4, 0);
    grid->addWidget(startRow, 4, 1);
    grid->addWidget(Buddy(dsHideFirst, Hide_, this), 5, 0);
    grid->addWidget(hideRow, 5, 1);
    grid->addWidget(new QLabel(StringTableText(dsNumbers), this), 5, 2);
    // The read has to come first: ShowEnabled looks at Options_.ProvideNum, not at the check box,
    // and would otherwise act on the old state.
    const auto changed = [this] {
        Form.OnGetDataFromControls();
        ShowEnabled();
    };
    // Connected only after the box got its initial state and all controls exist, so setChecked
    // above cannot run the handler while a control pointer is still null.
    connect(Provide_, &QCheckBox::toggled, this, changed);
    // The activated signal comes from a user's choice and not from setCurrentIndex.
    for (QComboBox* list : {Format_, Position_, Align_}) connect(list, &QComboBox::activated, this, changed);
    Finish(grid);
    StartForm({Start_, Hide_});
    // No signal has fired yet, so the initial enabled state must be set by hand.
    ShowEnabled();
}

void TPageNumberingDialog::ShowEnabled() {
    // Provide_ is left out of the list, or numbering could not be switched on again once it was
    // off.
    for (QWidget* control : std::initializer_list<QWidget*>{Format_, Position_, Align_, Start_, Hide_})
        control->setEnabled(Options_.ProvideNum);
}

void TPageNumberingDialog::ShowFields() {
    if (Form.CanRefresh(*Start_)) Start_->SetValue(Options_.StartFrom);
    if (Form.CanRefresh(*Hide_)) Hide_->SetValue(Options_.HideNums);
}

void TPageNumberingDialog::ReadFields() {
    Options_.ProvideNum = Provide_->isChecked();
    // With nothing selected the index is -1, which the cast alone would turn into 255; the three
    // lists fall back to 0 instead.
    Options_.PageNumFmt = static_cast<std::uint8_t>(std::max(Format_->currentIndex(), 0));
    Options_.PageNumPos = static_cast<std::uint8_t>(std::max(Position_->currentIndex(), 0));
    Options_.PageNumAlign = static_cast<std::uint8_t>(std::max(Align_->currentIndex(), 0));
    // An unreadable field keeps the earlier number in the options.
    if (Form.CanRead(*Start_)) Options_.StartFrom = Start_->Value();
    if (Form.CanRead(*Hide_)) Options_.HideNums = Hide_->Value();
}
