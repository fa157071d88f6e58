#pragma once
// "Document Properties": title, subject, author, keywords and a comment of several lines.
#include "dialogs/record_dialog.h"
#include "model/document_info.h"

class QLineEdit;
class QPlainTextEdit;

class TDocumentPropertiesDialog : public TRecordDialog {
public:
    TDocumentPropertiesDialog(const TDocumentProperties& properties, QWidget* parent = nullptr);
    TDocumentProperties Properties() const;

    QLineEdit& Line(int index) const { return *Lines_[index]; }  // title, subject, author, keywords
    QPlainTextEdit& Comment() const { return *Comment_; }

protected:
    void ShowFields() override {}
    void ReadFields() override {}

private:
    QLineEdit* Lines_[4] = {};
    QPlainTextEdit* Comment_ = nullptr;
};
