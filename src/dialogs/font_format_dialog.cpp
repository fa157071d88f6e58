/*
 * Edits a character format on a font page and a spacing page, with Char_ as the working record
 * between the controls and the caller. ReadFields moves control values into it and ShowFields
 * moves the numeric fields and the lists that follow them back, while ShowAll also restores the
 * name, boxes and colour. The font name stays outside this exchange and is resolved to a font only
 * in Accept. Undefined attributes are kept as such and shown as blank or undetermined controls.
 * Copy and Paste exchange whole records through storage shared by the process.
 */
#include "dialogs/font_format_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dialog_text.h"
#include "model/color_manager.h"
#include "model/font_manager.h"
#include "model/units.h"
#include "platform/qt/up_down_edit.h"

namespace {

// Whole points, while the record counts half-points: the entry 12 matches a stored size of 24.
constexpr std::array<int, 18> kListedSizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// 10.0 pt, proposed for kerning when the font size is undefined as well.
constexpr std::int32_t kDefaultKerningTenths = 100;
// 1 pt, the distance used when expanded or compressed is chosen with no earlier value to keep.
constexpr std::int32_t kExpandedTwips = 20;
// The same starting value for raised or lowered text, in whole points as the record stores it.
constexpr std::int32_t kRaisedPoints = 3;

// One clipboard for every font dialog of the process.
struct TFontDialogClipboard {
    TCharFormatingState Format = TCharFormatingState::Undefined();
    bool Filled = false;
};
TFontDialogClipboard& Clipboard() {
    static TFontDialogClipboard clipboard;
    return clipboard;
}

// Tenths of a point from half-points and back, rounding to the nearest half-point.
std::int32_t HalfPointsToTenths(std::int32_t halfPoints) { return halfPoints * 5; }
// An entry of 10.3 pt is 103 tenths; 103 / 5 = 20.6 gives 21 half-points, which shows again as
// 10.5 pt.
std::int32_t TenthsToHalfPoints(std::int32_t tenths) { return static_cast<std::int32_t>(RoundHalfEvenDiv(tenths, 5)); }
// Hundredths of a point and twips.
std::int32_t TwipsToPointHundredths(std::int32_t twips) { return twips * 5; }
// A twip is a twentieth of a point, or 5 hundredths: 0.13 pt is 13 / 5 = 2.6, stored as 3 twips
// and shown again as 0.15 pt.
std::int32_t PointHundredthsToTwips(std::int32_t hundredths) {
    return static_cast<std::int32_t>(RoundHalfEvenDiv(hundredths, 5));
}

// The results are positions in the spacing and location lists, whose entries run normal, positive,
// negative. An undefined value gives -1, which leaves the list blank.
int SignChoice(std::int32_t value) {
    if (!IsDefinedAttribute(value)) return -1;
    return value > 0 ? 1 : value < 0 ? 2 : 0;
}

}  // namespace

TFontFormatDialog::TFontFormatDialog(const TCharFormatingState& format, bool styleMode, QWidget* parent)
    : TRecordDialog(dsFontCaption, parent), Char_(format), StyleMode_(styleMode) {
    // Both pages must exist before StartForm, which takes the numeric fields they create.
    BuildFontPage();
    BuildSpacingPage();
    auto* copyRow = new QHBoxLayout;
    Copy_ = new QPushButton(StringTableText(dsCopy), this);
    Paste_ = new QPushButton(StringTableText(dsPaste), this);
    Paste_->setEnabled(Clipboard().Filled);
    copyRow->addWidget(Copy_);
    copyRow->addWidget(Paste_);
    copyRow->addStretch();
    connect(Copy_, &QPushButton::clicked, this, [this] { CopyFormat(); });
    connect(Paste_, &QPushButton::clicked, this, [this] { PasteFormat(); });
    Finish(copyRow);
    StartForm({Size_, Expansion_, Offset_, Kerning_});
    // The controls offered here are created by the page builders, so this has to follow them.
    if (StyleMode_) OfferUndefinedStates();
}

void TFontFormatDialog::OfferUndefinedStates() {
    // Controls that show the same attribute are listed separately, so resetting either the size
    // edit or the size list clears the size, and likewise for both script boxes.
    const std::pair<QWidget*, int> controls[] = {
        {Name_, caFont}, {Size_, caSize}, {Sizes_, caSize}, {Bold_, caBold}, {Italic_, caItalic},
        {Underline_, caUnderline}, {Strike_, caStrike}, {Color_, caColor}, {Super_, caScript}, {Sub_, caScript},
        {SpacingKind_, caExpansion}, {Expansion_, caExpansion}, {LocationKind_, caVerticalOffset},
        {Offset_, caVerticalOffset}, {KerningOn_, caKerning}, {Kerning_, caKerning}};
    // The closure takes its own copy of the attribute because the array is gone once this method
    // returns.
    for (const auto& [control, attribute] : controls)
        OfferUndefined(*control, [this, attribute = attribute] { SetUndefined(attribute); });
}

void TFontFormatDialog::SetUndefined(int attribute) {
    // Reading first saves pending edits of the other attributes. Done after the assignment, it
    // could overwrite the undefined value with what the control still shows.
    Form.OnGetDataFromControls();
    Char_[attribute] = kUndefinedAttribute;
    if (attribute == caFont) ShownName_.clear();
    ShowAll();
}

void TFontFormatDialog::BuildFontPage() {
    QWidget* page = AddPage(dsFontPage);
    auto* grid = new QGridLayout(page);
    Name_ = new QLineEdit(page);
    Families_ = new QListWidget(page);
    for (const std::string& name : FontManager().FillFamilyNames()) Families_->addItem(AnsiToQString(name));
    Families_->sortItems();
    // An undefined font leaves the shown name empty. Accept later compares the typed name with
    // this one to see whether the font must be resolved again.
    if (IsDefinedAttribute(Char_[caFont])) ShownName_ = FontManager().GetFontName(Char_[caFont]);
    Name_->setText(AnsiToQString(ShownName_));
    // This match ignores case, so a name that differs from the family list only in case still
    // selects its entry.
    const QList<QListWidgetItem*> current = Families_->findItems(Name_->text(), Qt::MatchFixedString);
    if (!current.isEmpty()) Families_->setCurrentItem(current.front());
    connect(Families_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { Name_->setText(item->text()); });
    grid->addWidget(Buddy(dsFontName, Name_, page), 0, 0);
    grid->addWidget(Name_, 1, 0);
    grid->addWidget(Families_, 2, 0, 6, 1);

    QWidget* sizeRow = nullptr;
    Size_ = NewField({dsFontSizeField, 1, " pt", 10, 10000, 10}, sizeRow);
    Sizes_ = new QListWidget(page);
    for (int size : kListedSizes) Sizes_->addItem(QString::number(size));
    Sizes_->setMaximumWidth(110);
    // The list holds whole points and the field tenths, so a click on 12 sets 120.
    connect(Sizes_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Size_->SetValue(item->text().toInt() * 10); });
    grid->addWidget(Buddy(dsFontSize, Size_, page), 0, 1);
    grid->addWidget(sizeRow, 1, 1);
    grid->addWidget(Sizes_, 2, 1, 6, 1);

    Bold_ = new QCheckBox(StringTableText(dsBold), page);
    Italic_ = new QCheckBox(StringTableText(dsItalic), page);
    Underline_ = new QCheckBox(StringTableText(dsUnderline), page);
    Strike_ = new QCheckBox(StringTableText(dsStrikeout), page);
    Super_ = new QCheckBox(StringTableText(dsSuperscript), page);
    Sub_ = new QCheckBox(StringTableText(dsSubscript), page);
    int row = 0;
    for (QCheckBox* box : {Bold_, Italic_, Underline_, Strike_}) grid->addWidget(box, row++, 2);
    // The record holds one script value for two boxes: 1 is superscript and 2 is subscript. An
    // undefined value is passed to both unchanged.
    const std::int32_t script = Char_[caScript];
    ShowTristate(*Super_, IsDefinedAttribute(script) ? std::int32_t{script == 1} : script, StyleMode_);
    ShowTristate(*Sub_, IsDefinedAttribute(script) ? std::int32_t{script == 2} : script, StyleMode_);
    // clicked comes from the user only, so clearing the other box in ScriptChanged does not start
    // a second round.
    connect(Super_, &QCheckBox::clicked, this, [this] { ScriptChanged(true); });
    connect(Sub_, &QCheckBox::clicked, this, [this] { ScriptChanged(false); });
    grid->addWidget(Super_, row++, 2);
    grid->addWidget(Sub_, row++, 2);
    for (int attribute : {caBold, caItalic, caUnderline, caStrike}) ShowTristate(Box(attribute), Char_[attribute], StyleMode_);

    Color_ = new QComboBox(page);
    for (int i = 0; i < kPaletteSize; ++i) {
        Color_->addItem(AnsiToQString(PaletteColorName(i)));
        const TColorRef rgb = PaletteRGB(i);
        // The colour value keeps red in its lowest byte, then green, then blue.
        Color_->setItemData(i, QColor(rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF), Qt::ForegroundRole);
    }
    // The record stores the palette index itself, so the order of the entries must stay that of
    // the palette.
    Color_->setCurrentIndex(IsDefinedAttribute(Char_[caColor]) ? Char_[caColor] : -1);
    grid->addWidget(Buddy(dsColor, Color_, page), row++, 2);
    grid->addWidget(Color_, row++, 2);
}

void TFontFormatDialog::BuildSpacingPage() {
    QWidget* page = AddPage(dsSpacingPage);
    auto* form = new QGridLayout(page);
    SpacingKind_ = ChoiceList(page, {dsNormal, dsExpanded, dsCompressed});
    LocationKind_ = ChoiceList(page, {dsNormal, dsUpper, dsLower});
    QWidget* expansionRow = nullptr;
    QWidget* offsetRow = nullptr;
    QWidget* kerningRow = nullptr;
    // Each field counts in its own unit: expansion in hundredths of a point, offset in whole
    // points, kerning in tenths. ShowFields and ReadFields convert accordingly, and only the
    // offset passes through unchanged.
    Expansion_ = NewField({dsExpansionField, 2, " pt", -100000, 100000, 10}, expansionRow);
    Offset_ = NewField({dsOffsetField, 0, " pt", -1000, 1000, 1}, offsetRow);
    Kerning_ = NewField({dsKerningField, 1, " pt", 10, 10000, 10}, kerningRow);
    KerningOn_ = new QCheckBox(StringTableText(dsKerning), page);
    // The box shows whether kerning is non-zero; the value itself goes to the field beside it.
    ShowTristate(*KerningOn_, IsDefinedAttribute(Char_[caKerning]) ? std::int32_t{Char_[caKerning] != 0} : kUndefinedAttribute,
                 StyleMode_);
    form->addWidget(Buddy(dsSpacing, SpacingKind_, page), 0, 0);
    form->addWidget(SpacingKind_, 0, 1);
    form->addWidget(expansionRow, 0, 2);
    form->addWidget(Buddy(dsLocation, LocationKind_, page), 1, 0);
    form->addWidget(LocationKind_, 1, 1);
    form->addWidget(offsetRow, 1, 2);
    form->addWidget(KerningOn_, 2, 0, 1, 2);
    form->addWidget(kerningRow, 2, 2);
    form->setRowStretch(3, 1);
    // activated ignores changes made by code, so ShowChoices can set both lists without changing
    // the record.
    connect(SpacingKind_, &QComboBox::activated, this, [this](int kind) { SpacingKindChosen(kind); });
    connect(LocationKind_, &QComboBox::activated, this, [this](int kind) { LocationChosen(kind); });
    connect(KerningOn_, &QCheckBox::clicked, this, [this] { KerningToggled(); });
}

// Anything but the first three attributes yields the strikeout box, so callers must pass only
// these four.
QCheckBox& TFontFormatDialog::Box(int attribute) const {
    switch (attribute) {
        case caBold: return *Bold_;
        case caItalic: return *Italic_;
        case caUnderline: return *Underline_;
        default: return *Strike_;
    }
}

// Fields the form does not allow to be refreshed keep their text, while ShowChoices updates the
// lists in either case.
void TFontFormatDialog::ShowFields() {
    const std::int32_t size = Char_[caSize];
    if (Form.CanRefresh(*Size_)) {
        if (IsDefinedAttribute(size)) Size_->SetValue(HalfPointsToTenths(size));
        else Size_->SetEmpty(true);
    }
    const std::int32_t expansion = Char_[caExpansion];
    if (Form.CanRefresh(*Expansion_)) {
        // Zero expansion leaves the field empty, just like an undefined one; the kind list tells
        // them apart, with normal for zero and blank for undefined.
        if (IsDefinedAttribute(expansion) && expansion != 0) Expansion_->SetValue(TwipsToPointHundredths(expansion));
        else Expansion_->SetEmpty(true);
    }
    const std::int32_t offset = Char_[caVerticalOffset];
    if (Form.CanRefresh(*Offset_)) {
        if (IsDefinedAttribute(offset) && offset != 0) Offset_->SetValue(offset);
        else Offset_->SetEmpty(true);
    }
    const std::int32_t kerning = Char_[caKerning];
    if (Form.CanRefresh(*Kerning_)) {
        // With kerning off or undefined the field proposes the font size: 24 half-points show as
        // 12.0 pt. This does not change the record.
        if (IsDefinedAttribute(kerning) && kerning > 0) Kerning_->SetValue(HalfPointsToTenths(kerning));
        else if (!IsDefinedAttribute(kerning) || kerning == 0)
            Kerning_->SetValue(IsDefinedAttribute(size) ? HalfPointsToTenths(size) : kDefaultKerningTenths);
    }
    ShowChoices();
}

// The lists that follow the fields: the standard size, and the kinds by the sign of their values.
void TFontFormatDialog::ShowChoices() {
    const std::int32_t size = Char_[caSize];
    Sizes_->clearSelection();
    // A size such as 11.5 pt, 23 half-points, matches no entry and leaves the list without a
    // selection.
    for (int i = 0; i < Sizes_->count(); ++i)
        if (IsDefinedAttribute(size) && kListedSizes[static_cast<std::size_t>(i)] * 2 == size) Sizes_->setCurrentRow(i);
    SpacingKind_->setCurrentIndex(SignChoice(Char_[caExpansion]));
    LocationKind_->setCurrentIndex(SignChoice(Char_[caVerticalOffset]));
    Kerning_->setEnabled(KerningOn_->checkState() == Qt::Checked);
}

void TFontFormatDialog::ReadFields() {
    // A field the form does not let be read leaves its attribute as it was, so an undefined value
    // is not replaced by a number.
    if (Form.CanRead(*Size_)) Char_[caSize] = TenthsToHalfPoints(Size_->Value());
    if (Form.CanRead(*Expansion_)) Char_[caExpansion] = PointHundredthsToTwips(Expansion_->Value());
    if (Form.CanRead(*Offset_)) Char_[caVerticalOffset] = Offset_->Value();
    for (int attribute : {caBold, caItalic, caUnderline, caStrike}) Char_[attribute] = TristateValue(Box(attribute));
    Char_[caColor] = Color_->currentIndex() >= 0 ? Color_->currentIndex() : kUndefinedAttribute;
    // Superscript is looked at first. When neither box is checked, the state of the subscript box
    // decides between no script and undefined.
    if (Super_->checkState() == Qt::Checked) Char_[caScript] = 1;
    else Char_[caScript] = Sub_->checkState() == Qt::Checked ? 2 : TristateValue(*Sub_);
    // A checked box stores the field's value, or keeps the old one if the field cannot be read.
    // Any other state is stored directly and replaces the value.
    const std::int32_t kerning = TristateValue(*KerningOn_);
    if (kerning == 1 && Form.CanRead(*Kerning_)) Char_[caKerning] = TenthsToHalfPoints(Kerning_->Value());
    else if (kerning != 1) Char_[caKerning] = kerning;
}

void TFontFormatDialog::ScriptChanged(bool superscript) {
    QCheckBox& other = superscript ? *Sub_ : *Super_;
    QCheckBox& self = superscript ? *Super_ : *Sub_;
    if (self.checkState() == Qt::Checked) other.setCheckState(Qt::Unchecked);
}

// Changes the sign and keeps the distance: from -40 twips, choosing expanded gives 40, shown as
// 2.00 pt. From zero or undefined it starts at 20 twips, and normal stores 0, which empties the
// field.
void TFontFormatDialog::SpacingKindChosen(int kind) {
    Form.Release(*Expansion_);
    const std::int32_t current = Char_[caExpansion];
    const std::int32_t magnitude = IsDefinedAttribute(current) && current != 0 ? std::abs(current) : kExpandedTwips;
    Char_[caExpansion] = kind == 0 ? 0 : kind == 1 ? magnitude : -magnitude;
    Form.OnSetDataToControls();
}

// Works like SpacingKindChosen, but in points: choosing lower on unshifted text stores -3.
void TFontFormatDialog::LocationChosen(int kind) {
    Form.Release(*Offset_);
    const std::int32_t current = Char_[caVerticalOffset];
    const std::int32_t magnitude = IsDefinedAttribute(current) && current != 0 ? std::abs(current) : kRaisedPoints;
    Char_[caVerticalOffset] = kind == 0 ? 0 : kind == 1 ? magnitude : -magnitude;
    Form.OnSetDataToControls();
}

void TFontFormatDialog::KerningToggled() {
    // Reading takes the new state of the box into the record, and showing then enables or disables
    // the field. After switching off, the stored 0 makes the field propose the font size again.
    Form.OnGetDataFromControls();
    Form.OnSetDataToControls();
}

// Resolves the typed name. An empty name in style mode means an undefined font; a name equal to
// the shown one keeps the current font if that is defined.
bool TFontFormatDialog::Accept() {
    const std::string typed = QStringToAnsi(Name_->text().trimmed());
    if (typed.empty() && StyleMode_) {
        Char_[caFont] = kUndefinedAttribute;
    } else if (typed != ShownName_ || !IsDefinedAttribute(Char_[caFont])) {
        // Validation works on a local copy, so a rejected name leaves the record's font unchanged.
        // The first page is brought forward because the name edit is there.
        std::int32_t font = Char_[caFont];
        if (!FontManager().ValidateFontName(font, typed)) {
            Pages()->setCurrentIndex(0);
            Name_->setFocus();
            return false;
        }
        Char_[caFont] = font;
        ShownName_ = typed;
    }
    // No control edits the language, so an accepted record carries none.
    Char_[caLanguage] = kUndefinedAttribute;
    return true;
}

void TFontFormatDialog::CopyFormat() {
    // If the confirmation fails, the previous clipboard content stays.
    if (!Confirm()) return;
    Clipboard().Format = Char_;
    Clipboard().Filled = true;
    Paste_->setEnabled(true);
}

void TFontFormatDialog::PasteFormat() {
    if (!Clipboard().Filled) return;
    Char_ = Clipboard().Format;
    // The shown name must follow the pasted font. With the old name left in place, Accept would
    // find it unchanged and keep a font other than the one displayed.
    ShownName_ = IsDefinedAttribute(Char_[caFont]) ? FontManager().GetFontName(Char_[caFont]) : std::string();
    ShowAll();
}

// Every control from the record, the fields too.
void TFontFormatDialog::ShowAll() {
    Name_->setText(AnsiToQString(ShownName_));
    // The boxes are set before the form refresh because ShowChoices enables the kerning field from
    // the state of its box.
    for (int attribute : {caBold, caItalic, caUnderline, caStrike}) ShowTristate(Box(attribute), Char_[attribute], StyleMode_);
    Color_->setCurrentIndex(IsDefinedAttribute(Char_[caColor]) ? Char_[caColor] : -1);
    const std::int32_t script = Char_[caScript];
    ShowTristate(*Super_, IsDefinedAttribute(script) ? std::int32_t{script == 1} : script, StyleMode_);
    ShowTristate(*Sub_, IsDefinedAttribute(script) ? std::int32_t{script == 2} : script, StyleMode_);
    const std::int32_t kerning = Char_[caKerning];
    ShowTristate(*KerningOn_, IsDefinedAttribute(kerning) ? std::int32_t{kerning != 0} : kerning, StyleMode_);
    // The flag is raised for this one pass only and lowered again, so later refreshes go back to
    // the form's usual choice of fields.
    Form.RefreshAll = true;
    Form.CollectInvalid();
    Form.OnSetDataToControls();
    Form.RefreshAll = false;
}
