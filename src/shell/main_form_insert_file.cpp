// Insert File: documents chosen in an open dialog go into the active document
// at its caret, one "insert file" operation each.
#include <QFileDialog>
#include <filesystem>

#include "codings/coding_manager.h"
#include "foundation/string_table.h"
#include "platform/qt/qt_text.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options_holder.h"
#include "shell/qt_file_dialogs.h"
#include "shell/recent_files.h"

namespace {

constexpr int kStrInsertFileTitle = 7740;
constexpr std::int32_t kInsertFile = 3620;

// The folders of the files inserted before, most recent first, for the dialog's history.
QStringList InsertedFolders(const TOptionsHolder* options) {
    QStringList folders;
    if (options == nullptr || options->Lists == nullptr) return folders;
    for (const std::string& file : options->Lists->InsertDocFiles.Names) {
        const QString folder = QString::fromStdString(std::filesystem::path(file).parent_path().string());
        if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
    }
    return folders;
}

}  // namespace

void TMainForm::InsertFiles() {
    if (ActiveLink() == nullptr || Codings == nullptr || !Entry) return;
    const QStringList filters = QtFileFilters(Codings->OpenFilter());
    QFileDialog dialog(this, AnsiToQString(GetStr(kStrInsertFileTitle)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    // The last entry, all files, detects each file's format.
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.back());
    const QStringList folders = InsertedFolders(OptionsHolder);
    if (!folders.isEmpty()) {
        dialog.setHistory(folders);
        dialog.setDirectory(folders.front());
    }
    if (dialog.exec() != QDialog::Accepted) return;
    // Filter i reads the files in format i.
    const auto format = static_cast<int>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0));
    for (const QString& file : dialog.selectedFiles())
        RunEdit([this, &file, format](TDocumentWindowLink& link) {
            Entry->InsertFile(link.LinkedDocument(), file.toStdString(), format);
        });
    if (auto* window = dynamic_cast<QWidget*>(ActiveLink())) window->setFocus();
}

void TMainForm::RegisterInsertFileCommand() { Manager->SetRoutine(kInsertFile, [this] { InsertFiles(); }); }
