/*
 * Lets the user pick one template from a list and hands back its path. The rows show bare file
 * names, while Templates_ keeps the full paths in the same order, so a row number serves as the
 * index into it. TemplatesIn gathers such paths from a folder.
 */
#include "shell/template_list_form.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "foundation/paths.h"
#include "platform/qt/qt_text.h"
#include "shell/list_dialog.h"

TTemplateListForm::TTemplateListForm(const std::vector<std::string>& templates, int captionId, int confirmId,
                                     int cancelId, QWidget* parent)
    : QDialog(parent), Templates_(templates), List_(new QListWidget(this)) {
    setWindowTitle(StringTableText(captionId));
    // The list must stay unsorted, or Chosen would return another row's path.
    for (const std::string& path : Templates_) List_->addItem(AnsiToQString(ExtractFileName(path)));
    if (!Templates_.empty()) List_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(StringTableText(confirmId), QDialogButtonBox::AcceptRole);
    buttons->addButton(StringTableText(cancelId), QDialogButtonBox::RejectRole);
    LayOutListDialog(*this, List_, buttons);
}

std::string TTemplateListForm::Chosen() const {
    const int row = List_->currentRow();
    // With no current row the index is -1, which gives the empty string.
    return row >= 0 && row < static_cast<int>(Templates_.size()) ? Templates_[static_cast<std::size_t>(row)] : std::string();
}

std::vector<std::string> TemplatesIn(const std::string& folder) {
    std::vector<std::string> templates;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        // Lower-cased so that "Letter.RTF" is found too.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file(error) && extension == ".rtf") templates.push_back(entry.path().string());
    }
    std::sort(templates.begin(), templates.end());
    return templates;
}
