/*
 * Edits a private copy of the options by tying controls to addresses inside that copy. The Build
 * methods create the pages and record each check box, number field and choice list with its
 * target; ReadFields later walks these records to write everything back. Values that do not fit a
 * record directly, namely the result handling, the scroll bar bits, the document folder and the
 * page index, are converted at the end of ReadFields. Check boxes and lists get their value when
 * built, number fields in ShowFields. Saving to an ini file uses the same copy after the fields
 * have been confirmed.
 */
#include "dialogs/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/dialog_layout.h"
#include "shell/options_holder.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/up_down_edit.h"

namespace {
// String table ids. Names without a value count up from the one before, so kGeneralPage is 60501
// and kCalculatorPage 60505; a name inserted in the middle of a group shifts the texts of all that
// follow it there.
enum : int {
    kCaption = 60500, kGeneralPage, kEditPage, kLoadSavePage, kViewPage, kCalculatorPage,
    kNewDocAtStartUp = 60510, kAlwaysShowTemplWnd, kNewDocsContNum, kGlassDlgs, kMoveToSysTray, kDocAliveScroll,
    kMsgBeep, kFullPaths, kOfferDocProp, kDocsToKeep, kMeasurements, kCentimeters, kInches, kPoints, kPicas,
    kReplaceSel = 60530, kDragDrop, kGroupUndo, kUndoAfterSave, kFindWordAtCursor, kSelWholeWords,
    kStepLikeColumns, kWiseCutPaste, kDiscrVerScroll, kFmtWithoutSel, kTreatURLsAsWords,
    kConfirmAutodect = 60550, kCmpctFntClr, kSuperCmpctSave, kGetFileNameFromDoc, kSaveCaretPos, kCreateBackup,
    kAutoSave, kAutoSaveTail, kUseDocFolder,
    kPictDrawing = 60560, kPictNormal, kPictOnIdle, kPictPlaceholders, kMarginImgs, kMarginRectangles,
    kMarginBitmaps,
    kAutodetect = 60570, kBeep, kDigitsBefore, kDigitsAfter, kResultToClipboard, kResultAfter, kResultReplaces,
    kRuler, kHorizontalBar, kVerticalBar, kDocBtnBar, kStatusBar, kSaveToFile, kSaveToFileTitle, kIniFilter,
};

// Gives no value when the dialog is cancelled or returns no file, which callers must tell apart
// from a name.
std::optional<std::string> AskIniFileName(QWidget* parent) {
    QFileDialog dialog(parent, StringTableText(kSaveToFileTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(StringTableText(kIniFilter));
    // Added by Qt when the typed name has no extension: "mine" becomes "mine.ini".
    dialog.setDefaultSuffix("ini");
    dialog.selectFile("Solvanta.ini");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

QVBoxLayout* PageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}
}  // namespace

// The result handling and the two scroll bar flags are unpacked in the initializer list, before
// any page is built, because AddChoice and AddChecks read their targets at once. The recorded
// addresses point into this object, so they are good for as long as the dialog lives.
TOptionsDialog::TOptionsDialog(const TOptions& options, TOptionsHolder* holder, QWidget* parent)
    : TRecordDialog(kCaption, parent),
      AskIniName([this] { return AskIniFileName(this); }),
      Options_(options),
      Holder_(holder),
      ResHandling_(options.Calculator.ResHandling),
      HorizontalBar_((options.View.ScrollBars & kScrollBarHorizontal) != 0),
      VerticalBar_((options.View.ScrollBars & kScrollBarVertical) != 0) {
    BuildGeneral();
    BuildEdit();
    BuildLoadSave();
    BuildView();
    BuildCalculator();
    auto* content = new QVBoxLayout;
    AddSaveButton(*content);
    Finish(content);
    // The form is given just the number fields, and the list can be gathered only after every page
    // has added its own.
    std::vector<TValidationEdit*> edits;
    for (const auto& [edit, value] : Numbers_) edits.push_back(edit);
    StartForm(edits);
    // The last page shown comes back, but for the two pages that open on the first one.
    const int tab = Options_.Internal.EditOptionsTab;
    // A stored 4 is used as it is, while 5 or 6 becomes 0.
    SetPageIndex(tab >= 5 ? 0 : tab);
}

// Sets each box from its target right away and records the pair for ReadFields. The target must
// outlive the dialog's use of it, so pass a member of Options_ or of the dialog, not a local.
void TOptionsDialog::AddChecks(QVBoxLayout& page, std::initializer_list<std::pair<int, bool*>> checks) {
    for (const auto& [labelId, value] : checks) {
        auto* box = new QCheckBox(StringTableText(labelId), this);
        box->setChecked(*value);
        page.addWidget(box);
        Checks_.emplace_back(box, value);
    }
}

// Builds a row of label, field and optional tail text, which is left out when `tailId` is 0. The
// value is not shown here: the field is filled by ShowFields through the recorded pair.
TUpDownEdit* TOptionsDialog::AddNumber(QVBoxLayout& page, int labelId, std::int32_t* value, std::int32_t min,
                                       std::int32_t max, int tailId) {
    QWidget* field = nullptr;
    TUpDownEdit* edit = NewField({labelId, 0, "", min, max, 1}, field);
    auto* row = new QHBoxLayout;
    row->addWidget(Buddy(labelId, edit, this));
    row->addWidget(field);
    if (tailId != 0) row->addWidget(new QLabel(StringTableText(tailId), this));
    row->addStretch();
    page.addLayout(row);
    Numbers_.emplace_back(edit, value);
    return edit;
}

// The target holds a list index, so the order of `choices` is part of the stored meaning: for
// Measurements, centimeters is 0, inches 1, points 2 and picas 3. Reordering a call changes how
// existing settings are read.
QComboBox* TOptionsDialog::AddChoice(QVBoxLayout& page, int labelId, std::int32_t* value,
                                     std::initializer_list<int> choices) {
    QComboBox* list = ChoiceList(this, choices);
    list->setCurrentIndex(*value);
    auto* row = new QHBoxLayout;
    if (labelId != 0) row->addWidget(Buddy(labelId, list, this));
    row->addWidget(list);
    row->addStretch();
    page.addLayout(row);
    Choices_.emplace_back(list, value);
    return list;
}

void TOptionsDialog::BuildGeneral() {
    // A reference, not a copy: the addresses taken below must lie in Options_ for the edits to
    // reach it.
    TGeneralOptions& g = Options_.General;
    QVBoxLayout* page = PageLayout(AddPage(kGeneralPage));
    AddChecks(*page, {{kNewDocAtStartUp, &g.NewDocAtStartUp}, {kAlwaysShowTemplWnd, &g.AlwaysShowTemplWnd},
                      {kNewDocsContNum, &g.NewDocsContNum}, {kGlassDlgs, &g.GlassDlgs},
                      {kMoveToSysTray, &g.MoveToSysTray}, {kDocAliveScroll, &g.DocAliveScroll},
                      {kMsgBeep, &g.MsgBeep}, {kFullPaths, &g.FullPaths}, {kOfferDocProp, &g.OfferDocProp}});
    AddNumber(*page, kDocsToKeep, &g.DocsToKeep, 0, 30);
    AddChoice(*page, kMeasurements, &g.Measurements, {kCentimeters, kInches, kPoints, kPicas});
}

void TOptionsDialog::BuildEdit() {
    TEditOptions& e = Options_.Edit;
    QVBoxLayout* page = PageLayout(AddPage(kEditPage));
    AddChecks(*page, {{kReplaceSel, &e.ReplaceSel}, {kDragDrop, &e.DragDrop}, {kGroupUndo, &e.GroupUndo},
                      {kUndoAfterSave, &e.UndoAfterSave}, {kFindWordAtCursor, &e.FindWordAtCursor},
                      {kSelWholeWords, &e.SelWholeWords}, {kStepLikeColumns, &e.StepLikeColumns},
                      {kWiseCutPaste, &e.WiseCutPaste}, {kDiscrVerScroll, &e.DiscrVerScroll},
                      {kFmtWithoutSel, &e.FmtWithoutSel}, {kTreatURLsAsWords, &e.TreatURLsAsWords}});
}

void TOptionsDialog::BuildLoadSave() {
    TLoadSaveOptions& l = Options_.LoadSave;
    QVBoxLayout* page = PageLayout(AddPage(kLoadSavePage));
    AddChecks(*page, {{kConfirmAutodect, &l.ConfirmAutodect}, {kCmpctFntClr, &l.CmpctFntClr},
                      {kSuperCmpctSave, &l.SuperCmpctSave}, {kGetFileNameFromDoc, &l.GetFileNameFromDoc},
                      {kSaveCaretPos, &l.SaveCaretPos}, {kCreateBackup, &l.CreateBackup}});
    AddNumber(*page, kAutoSave, &l.AutoSave, 0, 120, kAutoSaveTail);
    // A separate call, because rows appear in the order they are added and this box belongs under
    // the auto-save row, next to the folder it governs.
    AddChecks(*page, {{kUseDocFolder, &l.UseDocFolder}});
    // Not recorded in any of the pair lists; ReadFields fetches this text by itself.
    DocFolder_ = new QLineEdit(QString::fromStdString(l.DocFolder), this);
    page->addWidget(DocFolder_);
}

void TOptionsDialog::BuildView() {
    TViewOptions& v = Options_.View;
    QVBoxLayout* page = PageLayout(AddPage(kViewPage));
    AddChoice(*page, kPictDrawing, &v.PictDrawing, {kPictNormal, kPictOnIdle, kPictPlaceholders});
    AddChoice(*page, kMarginImgs, &v.MarginImgs, {kMarginRectangles, kMarginBitmaps});
    // The scroll bars are bits of one option, and a check box needs a whole bool to write to,
    // hence the two members in place of fields of `v`.
    AddChecks(*page, {{kRuler, &v.Ruler}, {kHorizontalBar, &HorizontalBar_}, {kVerticalBar, &VerticalBar_},
                      {kDocBtnBar, &v.DocBtnBar}, {kStatusBar, &v.StatusBar}});
}

void TOptionsDialog::AddSaveButton(QVBoxLayout& content) {
    auto* save = new QPushButton(StringTableText(kSaveToFile), this);
    save->setEnabled(Holder_ != nullptr);
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then start a save
    // instead of confirming the dialog.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { SaveSettingsToFile(); });
    auto* row = new QHBoxLayout;
    row->addWidget(save);
    row->addStretch();
    content.addLayout(row);
}

bool TOptionsDialog::SaveSettingsToFile() {
    // The holder is tested here too, since this method is public and can be called without the
    // button. Confirming comes before asking for a name, so a field that fails does not lead to a
    // file dialog.
    if (Holder_ == nullptr || !Confirm()) return false;
    const std::optional<std::string> name = AskIniName();
    // Without a name the export is skipped and the result is false.
    return name && Holder_->ExportToIni(Options_, *name);
}

void TOptionsDialog::BuildCalculator() {
    TCalculatorOptions& c = Options_.Calculator;
    QVBoxLayout* page = PageLayout(AddPage(kCalculatorPage));
    AddChecks(*page, {{kAutodetect, &c.Autodetect}, {kBeep, &c.Beep}});
    AddNumber(*page, kDigitsBefore, &c.DigitsBeforePoint, 1, 18);
    AddNumber(*page, kDigitsAfter, &c.DigitsAfterPoint, 1, 18);
    // Goes through ResHandling_ because AddChoice writes a 32-bit value, while the option is
    // stored as a byte.
    AddChoice(*page, 0, &ResHandling_, {kResultToClipboard, kResultAfter, kResultReplaces});
}

// Number fields only; the other controls have shown their values since they were built.
void TOptionsDialog::ShowFields() {
    for (const auto& [edit, value] : Numbers_)
        if (Form.CanRefresh(*edit)) edit->SetValue(*value);
}

// The recorded targets are written first, because the conversions below use ResHandling_ and the
// two bar flags just read. A number field that cannot be read leaves its option unchanged.
void TOptionsDialog::ReadFields() {
    for (const auto& [box, value] : Checks_) *value = box->isChecked();
    for (const auto& [edit, value] : Numbers_)
        if (Form.CanRead(*edit)) *value = edit->Value();
    // An empty selection has index -1 and is stored as 0, the first choice.
    for (const auto& [list, value] : Choices_) *value = std::max(list->currentIndex(), 0);
    Options_.Calculator.ResHandling = static_cast<std::uint8_t>(ResHandling_);
    // Built anew from the two boxes: with just the vertical one checked the result is
    // kScrollBarVertical, with neither it is 0.
    Options_.View.ScrollBars = static_cast<std::uint8_t>((HorizontalBar_ ? kScrollBarHorizontal : 0) |
                                                         (VerticalBar_ ? kScrollBarVertical : 0));
    std::string folder = DocFolder_->text().toStdString();
    // A folder is kept with a closing slash, so "/home/docs" becomes "/home/docs/". An empty text
    // stays empty and does not turn into the root folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    Options_.LoadSave.DocFolder = folder;
    // Remembered in the copy, so the next dialog opened with these options can start on the same
    // page.
    Options_.Internal.EditOptionsTab = PageIndex();
}
