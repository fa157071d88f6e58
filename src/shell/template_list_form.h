#pragma once
// The list of document templates: "Document Templates" opens one to edit it,
// "Create Document From Template" makes a new document from one.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

class TTemplateListForm : public QDialog {
public:
    // The captions are string-table entries: the dialog's, its confirming button's and its cancelling one's.
    TTemplateListForm(const std::vector<std::string>& templates, int captionId, int confirmId, int cancelId,
                      QWidget* parent);
    // The chosen template's path; empty when none is chosen.
    std::string Chosen() const;

private:
    std::vector<std::string> Templates_;
    QListWidget* List_;
};

// The RTF templates in `folder`, sorted by name.
std::vector<std::string> TemplatesIn(const std::string& folder);
