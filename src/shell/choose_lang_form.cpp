/*
 * Shows a modal list of languages and hands back the number of the one selected. Each entry
 * carries its language as item data, so the constructor's search and Chosen work by number and do
 * not depend on the names or the order of rows. ChooseLanguage runs the dialog and decides whether
 * the result counts as a choice.
 */
#include "shell/choose_lang_form.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "codings/language_manager.h"
#include "foundation/string_table.h"
#include "model/char_format.h"
#include "platform/qt/qt_text.h"

namespace {

constexpr int kStrNone = 2760;
constexpr int kStrAnotherLanguage = 2780;

}  // namespace

TChooseLangForm::TChooseLangForm(const TLanguageManager& languages, std::int32_t language, int flags,
                                 const QString& caption, QWidget* parent)
    : QDialog(parent), List_(new QListWidget(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    List_->setObjectName("LanguageListBox");
    List_->setMinimumSize(320, 300);
    layout->addWidget(List_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(List_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    if (flags & kChooseLangOfferNone) AddEntry(AnsiToQString(GetStr(kStrNone)), kNoLanguageEntry);
    for (const TLanguageEntry& entry : languages.Languages()) AddEntry(AnsiToQString(entry.Name), entry.Language);
    // Returns before the search, as the fallback below would otherwise add an entry for the
    // undefined value.
    if (language == kUndefinedAttribute) return;
    for (int row = 0; row < List_->count(); ++row)
        if (List_->item(row)->data(Qt::UserRole).toInt() == language) {
            List_->setCurrentRow(row);
            return;
        }
    AddEntry(AnsiToQString(FmtStr(kStrAnotherLanguage, language)), language);
    List_->setCurrentRow(List_->count() - 1);
}

void TChooseLangForm::AddEntry(const QString& name, std::int32_t language) {
    // Giving the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(name, List_);
    item->setData(Qt::UserRole, language);
}

std::int32_t TChooseLangForm::Chosen() const {
    const QListWidgetItem* item = List_->currentItem();
    // An item can be current without being selected, for instance when the list merely gains
    // keyboard focus, so both are checked.
    return item != nullptr && item->isSelected() ? item->data(Qt::UserRole).toInt() : kUndefinedAttribute;
}

bool ChooseLanguage(std::int32_t& language, int flags, const QString& caption, QWidget* parent) {
    TChooseLangForm form(GetLanguageManager(), language, flags, caption, parent);
    if (form.exec() != QDialog::Accepted) return false;
    const std::int32_t chosen = form.Chosen();
    // OK on the same language counts as no choice, as does OK with nothing selected when the
    // language came in undefined, unless the confirm flag is set.
    if (chosen == language && !(flags & kChooseLangConfirmUnchanged)) return false;
    language = chosen;
    return true;
}
