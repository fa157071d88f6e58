/*
 * Edits one paragraph format, held in Par_, whose attributes may be undefined. ReadFields takes
 * the controls into Par_, and ShowFields writes the numeric fields and the first-line and spacing
 * lists from it. Choosing in one of those two lists, or making an attribute undefined, reads the
 * controls first, then changes Par_ and shows it again, so that typed input is not lost. Alignment
 * and the check boxes are filled when built and later by ShowAll. The stored left indent and the
 * edge in the Left field differ by the outdent, so code that changes the first line must balance
 * the two.
 */
#include "dialogs/par_format_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/unit_fields.h"
#include "editing/formatting_commands.h"
#include "model/tab_manager.h"
#include "model/units.h"
#include "platform/qt/up_down_edit.h"

namespace {

// Twips, half an inch: the size a first-line indent or outdent starts with when there was none
// before.
constexpr std::int32_t kSwitchedFirstIndent = 720;
constexpr std::int32_t kSingleLine = 240;
constexpr std::int32_t kMinLines = 10, kMaxLines = 2000;  // hundredths of a line

// The negative part of a first-line indent: -360 gives -360, while 360, 0 and undefined give 0.
// The result is never positive, so adding it to the left indent moves the edge left or not at all.
std::int32_t OutdentOf(std::int32_t first) { return IsDefinedAttribute(first) && first < 0 ? first : 0; }

}  // namespace

TParFormatDialog::TParFormatDialog(const TParFormatingState& format, std::int32_t pageWidth, std::int32_t pageHeight,
                                   bool styleMode, QWidget* parent, TFormatClipboards* clipboards,
                                   const TTabManager* tabs)
    : TRecordDialog(dsParCaption, parent), Par_(format), PageWidth_(pageWidth), PageHeight_(pageHeight),
      StyleMode_(styleMode), Clipboards_(clipboards), Tabs_(tabs) {
    // Both pages must be built before StartForm, which fills the fields through ShowFields.
    BuildIndentsPage();
    BuildFlowPage();
    auto* copyRow = new QHBoxLayout;
    if (Clipboards_ != nullptr) {
        auto* copy = new QPushButton(StringTableText(dsCopy), this);
        Paste_ = new QPushButton(StringTableText(dsPaste), this);
        Paste_->setEnabled(Clipboards_->ParFilled);
        copyRow->addWidget(copy);
        copyRow->addWidget(Paste_);
        copyRow->addStretch();
        connect(copy, &QPushButton::clicked, this, [this] { CopyFormat(); });
        connect(Paste_, &QPushButton::clicked, this, [this] { PasteFormat(); });
    }
    Finish(copyRow);
    StartForm({Left_, Right_, First_, Before_, After_, Spacing_});
    // What follows is for styles, where an attribute may be left undefined. The first line and the
    // spacing have handlers of their own because each of them touches two attributes.
    if (!StyleMode_) return;
    OfferUndefined(*FirstKind_, [this] { SetFirstLineUndefined(); });
    OfferUndefined(*First_, [this] { SetFirstLineUndefined(); });
    OfferUndefined(*SpacingKind_, [this] { SetSpacingUndefined(); });
    OfferUndefined(*Spacing_, [this] { SetSpacingUndefined(); });
    const std::pair<QWidget*, int> controls[] = {{Alignment_, paAlignment}, {Left_, paLeftIndent},
                                                 {Right_, paRightIndent}, {Before_, paSpaceBefore},
                                                 {After_, paSpaceAfter}};
    // The init-capture copies the attribute, since a structured binding cannot be captured by name
    // before C++20.
    for (const auto& [control, attribute] : controls)
        OfferUndefined(*control, [this, attribute = attribute] { SetUndefined(attribute); });
    for (int attribute = paKeepWithNext; attribute <= paWidowControl; ++attribute)
        OfferUndefined(Box(attribute), [this, attribute] { SetUndefined(attribute); });
}

void TParFormatDialog::BuildIndentsPage() {
    QWidget* page = AddPage(dsIndentsPage);
    auto* grid = new QGridLayout(page);
    const std::int32_t width = TwipsToField(PageWidth_);
    // 40 percent of the page height, in hundredths of a point. One twip is 0.05 pt, hence the
    // factor 5: a height of 15840 twips gives 6336 twips, then 31680, shown as 316.80 pt. The
    // product is formed in 64 bits so that it cannot overflow.
    const std::int32_t beforeMax = static_cast<std::int32_t>(std::int64_t{PageHeight_} * 40 / 100 * 5);
    QWidget *leftRow, *rightRow, *firstRow, *beforeRow, *afterRow, *spacingRow;
    Left_ = NewField({dsLeftField, 2, UnitTail(), -width, width, 10}, leftRow);
    Right_ = NewField({dsRightField, 2, UnitTail(), -width, width, 10}, rightRow);
    First_ = NewField({dsFirstField, 2, UnitTail(), 0, width, 10}, firstRow);
    Before_ = NewField({dsBeforeField, 2, " pt", 0, beforeMax, 100}, beforeRow);
    After_ = NewField({dsAfterField, 2, " pt", 0, beforeMax, 100}, afterRow);
    Spacing_ = NewField({dsSpacingField, 2, "", kMinLines, kMaxLines, 10}, spacingRow);
    Alignment_ = ChoiceList(page, {dsAlignLeft, dsAlignCentered, dsAlignRight, dsAlignJustified});
    Alignment_->setCurrentIndex(IsDefinedAttribute(Par_[paAlignment]) ? Par_[paAlignment] : -1);
    // The order of the entries is the meaning of the index in FirstKindChosen and ShowFields: 0
    // none, 1 indent, 2 outdent.
    FirstKind_ = ChoiceList(page, {dsFirstNone, dsFirstIndent, dsFirstOutdent});
    // The entries must stay in the order of TLineSpacingChoice, since the list index is used as
    // that value.
    SpacingKind_ = ChoiceList(page, {dsSingle, dsOneAndHalf, dsDouble, dsAtLeast, dsExactly, dsMultiple});
    int row = 0;
    grid->addWidget(Buddy(dsAlignment, Alignment_, page), row, 0);
    grid->addWidget(Alignment_, row++, 1);
    grid->addWidget(Buddy(dsLeft, Left_, page), row, 0);
    grid->addWidget(leftRow, row++, 1);
    grid->addWidget(Buddy(dsRight, Right_, page), row, 0);
    grid->addWidget(rightRow, row++, 1);
    grid->addWidget(Buddy(dsFirstLine, FirstKind_, page), row, 0);
    grid->addWidget(FirstKind_, row, 1);
    grid->addWidget(Buddy(dsFirstAt, First_, page), row, 2);
    grid->addWidget(firstRow, row++, 3);
    grid->addWidget(Buddy(dsBefore, Before_, page), row, 0);
    grid->addWidget(beforeRow, row++, 1);
    grid->addWidget(Buddy(dsAfter, After_, page), row, 0);
    grid->addWidget(afterRow, row++, 1);
    grid->addWidget(Buddy(dsLineSpacing, SpacingKind_, page), row, 0);
    grid->addWidget(SpacingKind_, row, 1);
    grid->addWidget(spacingRow, row++, 3);
    grid->setRowStretch(row, 1);
    // QComboBox emits activated for the user's choices and not for setCurrentIndex, so ShowFields
    // can set these lists without running the handlers.
    connect(FirstKind_, &QComboBox::activated, this, [this](int kind) { FirstKindChosen(kind); });
    connect(SpacingKind_, &QComboBox::activated, this, [this](int kind) { SpacingKindChosen(kind); });
}

void TParFormatDialog::BuildFlowPage() {
    QWidget* page = AddPage(dsFlowPage);
    auto* column = new QVBoxLayout(page);
    // In the order of the attributes from paKeepWithNext on, because Flow_ and Box() find a check
    // box by its distance from that attribute.
    const int ids[4] = {dsKeepWithNext, dsKeepIntact, dsPageBreakBefore, dsWidowControl};
    for (int i = 0; i < 4; ++i) {
        Flow_[i] = new QCheckBox(StringTableText(ids[i]), page);
        const std::int32_t value = Par_[paKeepWithNext + i];
        // In a style, 0 is shown grey like an undefined attribute; ReadFields makes the matching
        // change on the way back.
        ShowTristate(*Flow_[i], StyleMode_ && value == 0 ? kUndefinedAttribute : value, StyleMode_);
        column->addWidget(Flow_[i]);
    }
    column->addStretch();
}

QCheckBox& TParFormatDialog::Box(int attribute) const { return *Flow_[attribute - paKeepWithNext]; }

// The leftmost edge of the paragraph: a left indent of 1080 with a first line of -720 gives 360. A
// positive first-line indent does not count, and an undefined left indent leaves the edge
// undefined.
std::int32_t TParFormatDialog::Edge() const {
    const std::int32_t left = Par_[paLeftIndent];
    return IsDefinedAttribute(left) ? left + OutdentOf(Par_[paFirstIndent]) : kUndefinedAttribute;
}

// Derives the list entry from the two stored attributes. With a multiple of 0 the spacing is a
// height whose sign tells exactly (negative) from at least; otherwise it counts in 240ths of a
// line, and 240, 360 and 480 have entries of their own. If either attribute is undefined the
// result is -1, which clears the list.
int TParFormatDialog::SpacingChoice() const {
    const std::int32_t spacing = Par_[paLineSpacing];
    const std::int32_t multiple = Par_[paSpacingMultiple];
    if (!IsDefinedAttribute(spacing) || !IsDefinedAttribute(multiple)) return -1;
    if (multiple == 0) return spacing < 0 ? lsExactly : lsAtLeast;
    switch (spacing) {
        case 240: return lsSingle;
        case 360: return lsOneAndHalf;
        case 480: return lsDouble;
        default: return lsMultiple;
    }
}

void TParFormatDialog::ShowFields() {
    // An undefined attribute empties its field; `toField` sees defined values only.
    const auto show = [this](TUpDownEdit& edit, std::int32_t value, const auto& toField) {
        if (!Form.CanRefresh(edit)) return;
        if (IsDefinedAttribute(value)) edit.SetValue(toField(value));
        else edit.SetEmpty(true);
    };
    const auto twips = [](std::int32_t value) { return TwipsToField(value); };
    const auto points = [](std::int32_t value) { return value * 5; };
    const std::int32_t first = Par_[paFirstIndent];
    show(*Left_, Edge(), twips);
    show(*Right_, Par_[paRightIndent], twips);
    // The field holds the size without its sign, as the list beside it tells indent from outdent.
    // Zero leaves the field empty, not 0.00.
    show(*First_, IsDefinedAttribute(first) && first != 0 ? std::abs(first) : kUndefinedAttribute, twips);
    show(*Before_, Par_[paSpaceBefore], points);
    show(*After_, Par_[paSpaceAfter], points);
    FirstKind_->setCurrentIndex(!IsDefinedAttribute(first) ? -1 : first > 0 ? 1 : first < 0 ? 2 : 0);
    First_->setEnabled(FirstKind_->currentIndex() > 0);

    const int choice = SpacingChoice();
    SpacingKind_->setCurrentIndex(choice);
    const std::int32_t spacing = Par_[paLineSpacing];
    // The same field holds lines or points depending on the choice, so its limits are changed
    // together with its value.
    if (choice == lsMultiple) {
        Spacing_->Min = kMinLines;
        Spacing_->Max = kMaxLines;
        show(*Spacing_, spacing, [](std::int32_t lines) { return MulDiv(lines, 100, kSingleLine); });
    } else if (choice == lsAtLeast || choice == lsExactly) {
        // From 1.00 pt up to the page height, in hundredths of a point.
        Spacing_->Min = 100;
        Spacing_->Max = PageHeight_ * 5;
        show(*Spacing_, spacing, [](std::int32_t exact) { return std::abs(exact) * 5; });
    } else {
        // The fixed choices and the undefined state need no number; passing an undefined value
        // empties the field.
        show(*Spacing_, kUndefinedAttribute, points);
    }
    // Relies on the enum order: at least, exactly and multiple come last, and -1 also disables the
    // field.
    Spacing_->setEnabled(choice >= lsAtLeast);
}

void TParFormatDialog::ReadFields() {
    // The new first line stays in a local until the left indent is worked out, because Edge() and
    // the correction below need the old one in Par_. The field gives a size, so the old sign is
    // put back on it.
    std::int32_t first = Par_[paFirstIndent];
    if (IsDefinedAttribute(first) && first != 0) {
        std::int32_t magnitude = std::abs(first);
        ReadTwips(Form, *First_, magnitude);
        first = first < 0 ? -magnitude : magnitude;
    }
    std::int32_t edge = Edge();
    if (Form.CanRead(*Left_) && IsDefinedAttribute(edge)) ReadTwips(Form, *Left_, edge);
    else if (Form.CanRead(*Left_)) edge = FieldToTwips(Left_->Value());
    // The field holds the edge, so the outdent is taken off again: edge 360 with a first line of
    // -720 stores 1080. If Left cannot be read, the indent is shifted by the change in the
    // outdent: going from -720 to -360 turns 1080 into 720, and the edge is still 360.
    if (Form.CanRead(*Left_)) Par_[paLeftIndent] = edge - OutdentOf(first);
    else if (IsDefinedAttribute(Par_[paLeftIndent])) Par_[paLeftIndent] += OutdentOf(Par_[paFirstIndent]) - OutdentOf(first);
    Par_[paFirstIndent] = first;
    // A readable number in the field defines the attribute, so ReadTwips gets a defined value to
    // start from.
    if (Form.CanRead(*Right_) && !IsDefinedAttribute(Par_[paRightIndent])) Par_[paRightIndent] = 0;
    ReadTwips(Form, *Right_, Par_[paRightIndent]);
    // Hundredths of a point back to twips; the division drops a remainder, so 12.03 pt is stored
    // as 240 twips.
    if (Form.CanRead(*Before_)) Par_[paSpaceBefore] = Before_->Value() / 5;
    if (Form.CanRead(*After_)) Par_[paSpaceAfter] = After_->Value() / 5;
    Par_[paAlignment] = Alignment_->currentIndex() >= 0 ? Alignment_->currentIndex() : kUndefinedAttribute;
    // The kind comes from Par_, not from the list, because SpacingKindChosen has already stored it
    // there. A multiple of 3.00 reads as 300 and is stored as 720; exactly 12.00 pt is stored as
    // -240.
    const int choice = SpacingChoice();
    if (Form.CanRead(*Spacing_)) {
        if (choice == lsMultiple) Par_[paLineSpacing] = MulDiv(Spacing_->Value(), kSingleLine, 100);
        if (choice == lsAtLeast) Par_[paLineSpacing] = Spacing_->Value() / 5;
        if (choice == lsExactly) Par_[paLineSpacing] = -(Spacing_->Value() / 5);
    }
    for (int attribute = paKeepWithNext; attribute <= paWidowControl; ++attribute) {
        const std::int32_t value = TristateValue(Box(attribute));
        Par_[attribute] = StyleMode_ && value == 0 ? kUndefinedAttribute : value;
    }
}

// The leftmost edge stays where it was whatever the first line becomes.
void TParFormatDialog::FirstKindChosen(int kind) {
    // Reads pending input under the old kind before the kind changes.
    Form.OnGetDataFromControls();
    const std::int32_t edge = Edge();
    const std::int32_t current = Par_[paFirstIndent];
    // Switching between indent and outdent keeps the size. From none to outdent with a left indent
    // of 720, the first line becomes -720 and the left indent 1440, so the edge remains 720.
    const std::int32_t magnitude = IsDefinedAttribute(current) && current != 0 ? std::abs(current) : kSwitchedFirstIndent;
    const std::int32_t first = kind == 0 ? 0 : kind == 1 ? magnitude : -magnitude;
    Par_[paFirstIndent] = first;
    if (IsDefinedAttribute(edge)) Par_[paLeftIndent] = edge - OutdentOf(first);
    Form.Release(*First_);
    Form.Release(*Left_);
    Form.OnSetDataToControls();
}

void TParFormatDialog::SpacingKindChosen(int kind) {
    // Starting values by TLineSpacingChoice. At least and exactly start at 12 pt. Multiple starts
    // at three lines, since 240, 360 or 480 would make SpacingChoice report one of the fixed
    // entries.
    static constexpr std::int32_t kSpacings[] = {240, 360, 480, 240, -240, 720};
    Form.OnGetDataFromControls();
    Par_[paLineSpacing] = kSpacings[kind];
    Par_[paSpacingMultiple] = kind == lsAtLeast || kind == lsExactly ? 0 : 1;
    Form.Release(*Spacing_);
    Form.OnSetDataToControls();
}

void TParFormatDialog::SetFirstLineUndefined() {
    Form.OnGetDataFromControls();
    // Folds the outdent into the left indent before it is lost: 1080 with -720 becomes 360, so the
    // edge does not move.
    if (IsDefinedAttribute(Par_[paLeftIndent])) Par_[paLeftIndent] += OutdentOf(Par_[paFirstIndent]);
    Par_[paFirstIndent] = kUndefinedAttribute;
    Form.OnSetDataToControls();
}

void TParFormatDialog::SetSpacingUndefined() {
    Form.OnGetDataFromControls();
    // Both attributes are cleared together; SpacingChoice then gives -1, which blanks the list and
    // disables the field.
    Par_[paLineSpacing] = kUndefinedAttribute;
    Par_[paSpacingMultiple] = kUndefinedAttribute;
    Form.OnSetDataToControls();
}

void TParFormatDialog::SetUndefined(int attribute) {
    Form.OnGetDataFromControls();
    Par_[attribute] = kUndefinedAttribute;
    // ShowAll and not just ShowFields, which leaves the alignment list and the check boxes alone.
    ShowAll();
}

// Needs the clipboards given to the constructor. Confirm checks and reads the fields first, so a
// failed check leaves the clipboard as it was.
void TParFormatDialog::CopyFormat() {
    if (!Confirm()) return;
    Clipboards_->Par = Par_;
    const std::int32_t table = Par_[paTabTable];
    // Without a tab manager or a valid table index, an empty tab table goes with the format.
    const bool known = Tabs_ != nullptr && IsDefinedAttribute(table) && table >= 0 && table < Tabs_->TabTableCount();
    Clipboards_->Tabs = known ? Tabs_->GetTabTables(table) : TTabTable();
    Clipboards_->ParFilled = true;
    Paste_->setEnabled(true);
}

// The dialog's own style and tab table stay.
void TParFormatDialog::PasteFormat() {
    if (!Clipboards_->ParFilled) return;
    const std::int32_t style = Par_[paStyle];
    const std::int32_t tabs = Par_[paTabTable];
    // The controls are not read beforehand, since the pasted format replaces the attributes they
    // show.
    Par_ = Clipboards_->Par;
    Par_[paStyle] = style;
    Par_[paTabTable] = tabs;
    ShowAll();
}

void TParFormatDialog::ShowAll() {
    Alignment_->setCurrentIndex(IsDefinedAttribute(Par_[paAlignment]) ? Par_[paAlignment] : -1);
    for (int attribute = paKeepWithNext; attribute <= paWidowControl; ++attribute) {
        const std::int32_t value = Par_[attribute];
        ShowTristate(Box(attribute), StyleMode_ && value == 0 ? kUndefinedAttribute : value, StyleMode_);
    }
    // RefreshAll is on for this one refresh and is cleared again, so that later refreshes go by
    // the usual rules of the form.
    Form.RefreshAll = true;
    Form.CollectInvalid();
    Form.OnSetDataToControls();
    Form.RefreshAll = false;
}
