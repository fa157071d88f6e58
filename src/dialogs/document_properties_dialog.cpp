/*
 * Loads a document's properties into four line edits and a memo and builds a new record from them
 * on request. The controls hold the only working copy, so the result reflects whatever they show
 * at that moment.
 */
#include "dialogs/document_properties_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dialog_text.h"

namespace {
// The memo shows line feeds; the document keeps carriage return and line feed.
QString CommentForMemo(const std::string& comment) {
    // The pair goes first: replacing lone carriage returns first would turn "a\r\nb" into
    // "a\n\nb", with an extra blank line.
    return AnsiToQString(comment).replace("\r\n", "\n").replace('\r', '\n');
}
}  // namespace

TDocumentPropertiesDialog::TDocumentPropertiesDialog(const TDocumentProperties& properties, QWidget* parent)
    : TRecordDialog(dsPropertiesCaption, parent) {
    auto* form = new QFormLayout;
    const int labels[4] = {dsTitle, dsSubject, dsAuthor, dsKeywords};
    // This order must match labels here, values in Properties() and the index meaning of Line().
    const std::string* values[4] = {&properties.Title, &properties.Subject, &properties.Author, &properties.Keywords};
    for (int i = 0; i < 4; ++i) {
        Lines_[i] = new QLineEdit(AnsiToQString(*values[i]), this);
        Lines_[i]->setMinimumWidth(320);
        form->addRow(Buddy(labels[i], Lines_[i], this), Lines_[i]);
    }
    Comment_ = new QPlainTextEdit(CommentForMemo(properties.Comment), this);
    Comment_->setTabChangesFocus(true);
    form->addRow(Buddy(dsComment, Comment_, this), Comment_);
    Finish(form);
    StartForm({});
}

TDocumentProperties TDocumentPropertiesDialog::Properties() const {
    TDocumentProperties properties;
    std::string* values[4] = {&properties.Title, &properties.Subject, &properties.Author, &properties.Keywords};
    for (int i = 0; i < 4; ++i) *values[i] = QStringToAnsi(Lines_[i]->text());
    // A lone carriage return in the loaded comment therefore comes back as a pair.
    properties.Comment = QStringToAnsi(Comment_->toPlainText().replace('\n', "\r\n"));
    return properties;
}
