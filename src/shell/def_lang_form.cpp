/*
 * Offers a choice between following the keyboard layout, stored as 0, and one fixed language from
 * a list. User actions on the radio buttons or the list go through SetValue, which stores the
 * value and brings the radio buttons and the list's enabled state in line with it. Value_ changes
 * with each choice, so a caller needs the dialog's result to tell OK from Cancel.
 */
#include "shell/def_lang_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codings/language_manager.h"
#include "platform/code_pages.h"
#include "foundation/string_table.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr int kStrNone = 2760;
constexpr int kStrAnotherLanguage = 2780;
constexpr int kStrCaption = 7723;
constexpr int kStrLayoutRadio = 7724;
constexpr int kStrLangRadio = 7725;
constexpr std::int32_t kUsEnglish = 1033;

}  // namespace

TDefLangForm::TDefLangForm(const TLanguageManager& languages, std::int32_t value, QWidget* parent)
    : QDialog(parent), Value_(value) {
    setWindowTitle(AnsiToQString(GetStr(kStrCaption)));
    auto* layout = new QVBoxLayout(this);
    LayoutRadio_ = new QRadioButton(AnsiToQString(GetStr(kStrLayoutRadio)), this);
    LangRadio_ = new QRadioButton(AnsiToQString(GetStr(kStrLangRadio)), this);
    Combo_ = new QComboBox(this);
    LayoutRadio_->setObjectName("LayoutRadioBtn");
    LangRadio_->setObjectName("LangRadioBtn");
    Combo_->setObjectName("LangComboBox");
    layout->addWidget(LayoutRadio_);
    layout->addWidget(LangRadio_);
    layout->addWidget(Combo_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Combo_->addItem(AnsiToQString(GetStr(kStrNone)), kNoLanguageEntry);
    for (const TLanguageEntry& entry : languages.Languages())
        Combo_->addItem(AnsiToQString(entry.Name), entry.Language);
    // A stored language missing from the list gets an entry showing its number, so opening the
    // dialog does not lose it. This has to follow the loop, which fills the list being searched.
    if (value != 0 && Combo_->findData(value) < 0) Combo_->addItem(AnsiToQString(FmtStr(kStrAnotherLanguage, value)), value);
    // For 0 the system's default language is preselected, ready for a switch to the fixed choice.
    SelectLanguage(value != 0 ? value : DefaultLanguageId());

    // clicked and activated come only from the user, so the changes SetValue makes to the widgets
    // do not call it again.
    connect(LayoutRadio_, &QRadioButton::clicked, this, [this] { SetValue(0); });
    connect(LangRadio_, &QRadioButton::clicked, this, [this] { SetValue(ComboLanguage()); });
    connect(Combo_, &QComboBox::activated, this, [this] { SetValue(ComboLanguage()); });
    SetValue(value);
}

// A language the list lacks (a locale without a Windows identifier) leaves US English
// selected, so that choosing a fixed language always has one to take.
void TDefLangForm::SelectLanguage(std::int32_t language) {
    const int row = Combo_->findData(language);
    // findData gives -1 for a missing entry. If US English is missing too, max turns that into row
    // 0, which exists because the "none" entry is always added first.
    Combo_->setCurrentIndex(row >= 0 ? row : std::max(Combo_->findData(kUsEnglish), 0));
}

std::int32_t TDefLangForm::ComboLanguage() const { return Combo_->currentData().toInt(); }

void TDefLangForm::SetValue(std::int32_t value) {
    Value_ = value;
    LayoutRadio_->setChecked(value == 0);
    LangRadio_->setChecked(value != 0);
    // The list is only disabled for 0 and keeps its row, so clicking the language button again
    // brings back the same language.
    Combo_->setEnabled(value != 0);
}
