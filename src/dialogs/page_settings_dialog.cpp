/*
 * Edits a copy of the page parameters on a margins page and a paper page. The parameters stay in
 * twips, and values are converted on their way to and from the fields. ShowFields also derives the
 * margin limits and the selected paper name from the current sides. Choosing a paper size or
 * orientation follows one sequence: read the controls, change the sides, release the two side
 * fields, show everything again.
 */
#include "dialogs/page_settings_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <utility>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/unit_fields.h"
#include "model/page_sizes.h"
#include "platform/qt/up_down_edit.h"

namespace {
// In twips, 1440 to the inch: a side may be from 1 to 22 inches.
constexpr std::int32_t kMinPageSide = 1440, kMaxPageSide = 31680;
constexpr int kMarginShare = 40;  // percent of the page side a margin may take
}  // namespace

TPageSettingsDialog::TPageSettingsDialog(const TPageParams& params, QWidget* parent)
    : TRecordDialog(dsPageCaption, parent), Params_(params) {
    QWidget* margins = AddPage(dsMarginsPage);
    auto* marginGrid = new QGridLayout(margins);
    const int labels[4] = {dsTop, dsBottom, dsMarginLeft, dsMarginRight};
    const int names[4] = {dsTopField, dsBottomField, dsLeftMarginField, dsRightMarginField};
    // The order top, bottom, left, right is shared with the arrays in ShowFields and ReadFields;
    // change them together.
    for (int i = 0; i < 4; ++i) {
        QWidget* row = nullptr;
        // The upper limit of 0 is only a start value, as ShowFields sets Max from the page size.
        Margins_[i] = NewField({names[i], 2, UnitTail(), 0, 0, 10}, row);
        row->setParent(margins);
        marginGrid->addWidget(Buddy(labels[i], Margins_[i], margins), i, 0);
        marginGrid->addWidget(row, i, 1);
    }
    marginGrid->setRowStretch(4, 1);

    QWidget* paper = AddPage(dsPaperPage);
    auto* paperGrid = new QGridLayout(paper);
    Size_ = new QComboBox(paper);
    // Items follow the order of the predefined table, because SizeChosen passes the list index
    // back as a table index.
    for (const TPredefinedPageInfo& info : PredefinedPageInfos()) Size_->addItem(AnsiToQString(info.Name));
    QWidget *widthRow, *heightRow;
    Width_ = NewField({dsWidthField, 2, UnitTail(), TwipsToField(kMinPageSide), TwipsToField(kMaxPageSide), 10}, widthRow);
    Height_ = NewField({dsHeightField, 2, UnitTail(), TwipsToField(kMinPageSide), TwipsToField(kMaxPageSide), 10}, heightRow);
    widthRow->setParent(paper);
    heightRow->setParent(paper);
    Portrait_ = new QRadioButton(StringTableText(dsPortrait), paper);
    Landscape_ = new QRadioButton(StringTableText(dsLandscape), paper);
    (Params_.Landscape != 0 ? Landscape_ : Portrait_)->setChecked(true);
    paperGrid->addWidget(Buddy(dsPageSize, Size_, paper), 0, 0);
    paperGrid->addWidget(Size_, 0, 1);
    paperGrid->addWidget(Buddy(dsWidth, Width_, paper), 1, 0);
    paperGrid->addWidget(widthRow, 1, 1);
    paperGrid->addWidget(Buddy(dsHeight, Height_, paper), 2, 0);
    paperGrid->addWidget(heightRow, 2, 1);
    paperGrid->addWidget(Portrait_, 3, 0);
    paperGrid->addWidget(Landscape_, 3, 1);
    paperGrid->setRowStretch(4, 1);
    // Only a user's choice sends activated, so the setCurrentIndex in ShowFields does not lead
    // back into SizeChosen.
    connect(Size_, &QComboBox::activated, this, [this](int index) { SizeChosen(index); });
    // Uses clicked and not toggled: one click toggles both buttons of the pair, and setting the
    // initial state must not swap the sides.
    connect(Portrait_, &QRadioButton::clicked, this, [this] { OrientationChosen(false); });
    connect(Landscape_, &QRadioButton::clicked, this, [this] { OrientationChosen(true); });
    Finish(nullptr);
    StartForm({Margins_[0], Margins_[1], Margins_[2], Margins_[3], Width_, Height_});
}

void TPageSettingsDialog::ShowFields() {
    // The product is taken in 64 bits so that it cannot overflow before the division. A height of
    // 15840 twips gives 15840 * 40 / 100 = 6336, or 4.4 inches. Two opposite margins can thus take
    // at most 80 percent of a side.
    const std::int32_t heightLimit = TwipsToField(std::int64_t{Params_.PageHeight} * kMarginShare / 100);
    const std::int32_t widthLimit = TwipsToField(std::int64_t{Params_.PageWidth} * kMarginShare / 100);
    const std::int32_t values[4] = {Params_.TopMargin, Params_.BottomMargin, Params_.LeftMargin, Params_.RightMargin};
    for (int i = 0; i < 4; ++i) {
        // The limit follows the page even when the field's value may not be refreshed; the first
        // two margins are measured against the height, the others against the width.
        Margins_[i]->Max = i < 2 ? heightLimit : widthLimit;
        if (Form.CanRefresh(*Margins_[i])) Margins_[i]->SetValue(TwipsToField(values[i]));
    }
    if (Form.CanRefresh(*Width_)) Width_->SetValue(TwipsToField(Params_.PageWidth));
    if (Form.CanRefresh(*Height_)) Height_->SetValue(TwipsToField(Params_.PageHeight));
    // A landscape page is found under its portrait name.
    const bool landscape = Params_.Landscape != 0;
    // A landscape page of 15840 by 12240 is looked up as 12240 by 15840.
    Size_->setCurrentIndex(landscape ? FindPageSize(Params_.PageHeight, Params_.PageWidth)
                                     : FindPageSize(Params_.PageWidth, Params_.PageHeight));
}

void TPageSettingsDialog::ReadFields() {
    // Pointers let ReadTwips update the parameters in place; their order must match Margins_.
    std::int32_t* margins[4] = {&Params_.TopMargin, &Params_.BottomMargin, &Params_.LeftMargin, &Params_.RightMargin};
    for (int i = 0; i < 4; ++i)
        ReadTwips(Form, *Margins_[i], *margins[i]);
    ReadTwips(Form, *Width_, Params_.PageWidth);
    ReadTwips(Form, *Height_, Params_.PageHeight);
}

void TPageSettingsDialog::SizeChosen(int index) {
    const TPredefinedPageInfo& info = GetPredefinedPageInfos(index);
    // An entry with a negative width has no dimensions to apply, so the current sides stay.
    if (info.Width < 0) return;
    // Reads what has been typed before the new sides are set. Done later, it could put the old
    // width and height back over the chosen ones; left out, the final refresh could discard
    // margins just entered.
    Form.OnGetDataFromControls();
    const bool landscape = Params_.Landscape != 0;
    // The table holds portrait sizes: 12240 by 15840 is applied as 15840 wide and 12240 high when
    // the page is landscape.
    Params_.PageWidth = landscape ? info.Height : info.Width;
    Params_.PageHeight = landscape ? info.Width : info.Height;
    // Both sides are released before the refresh, since ShowFields passes over a field that
    // CanRefresh refuses.
    Form.Release(*Width_);
    Form.Release(*Height_);
    Form.OnSetDataToControls();
}

void TPageSettingsDialog::OrientationChosen(bool landscape) {
    // A click on the button already chosen must do nothing, or the sides would be swapped without
    // a change of orientation.
    if ((Params_.Landscape != 0) == landscape) return;
    Form.OnGetDataFromControls();
    Params_.Landscape = landscape ? 1 : 0;
    // Follows the read, so that sides just typed are the ones swapped. The margins are not
    // rotated; only their limits change with the new sides.
    std::swap(Params_.PageWidth, Params_.PageHeight);
    Form.Release(*Width_);
    Form.Release(*Height_);
    Form.OnSetDataToControls();
}
