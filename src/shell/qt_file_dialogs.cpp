/*
 * Runs the dialogs for opening, saving and choosing a format. The coding manager supplies filter
 * strings in the Windows form, which QtFileFilters turns into Qt's name filters; filter positions
 * are counted from 1 on the manager's side and from 0 in the Qt lists. Each dialog reports a
 * cancel through its result and leaves the remembered state or the caller's request as it was.
 */
#include "shell/qt_file_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <algorithm>
#include <filesystem>

#include "codings/coding_manager.h"
#include "shell/ansi_text.h"

namespace {
QString Text(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

std::string FolderOf(const std::string& file) { return std::filesystem::path(file).parent_path().string(); }

// Gives the position counted from 1. A filter that is not in the list yields -1 from indexOf,
// which is raised to 0, so the first filter is assumed.
int IndexOfFilter(const QStringList& filters, const QString& filter) {
    return static_cast<int>(std::max<qsizetype>(filters.indexOf(filter), 0)) + 1;
}
}  // namespace

// The input alternates description and masks between '|' signs. "Rich Text (*.rtf)|*.rtf;*.doc"
// becomes "Rich Text (*.rtf *.doc)": the description is cut at its first parenthesis and the masks
// are put in new ones.
QStringList QtFileFilters(const std::string& windowsFilter) {
    const QStringList parts = Text(windowsFilter).split('|');
    QStringList filters;
    // Steps over whole pairs, so a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The toolkit takes the masks, separated by spaces, from the parentheses at the end;
        // its "*.*" would pass only names with a dot.
        QString masks = QString(parts[i + 1]).replace(';', ' ');
        if (masks == "*.*") masks = "*";
        filters << parts[i].section('(', 0, 0).trimmed() + " (" + masks + ")";
    }
    return filters;
}

// Moves the folder to the front without duplicates: pushing A onto B, A, C gives A, B, C. The
// oldest entries beyond the limit fall off. The folder must not refer to an element of the history
// itself, because the removal shifts the elements.
void PushFolder(std::vector<std::string>& history, const std::string& folder, std::size_t limit) {
    if (folder.empty()) return;
    history.erase(std::remove(history.begin(), history.end(), folder), history.end());
    history.insert(history.begin(), folder);
    if (history.size() > limit) history.resize(limit);
}

TFileDialogs::TFileDialogs(const TCodingManager& codings) : Codings_(codings) {}

// A folder given by the caller wins; otherwise the dialog starts in the one opened from last, if
// there is one.
TChosenFiles TFileDialogs::OpenDocuments(QWidget* parent, const std::string& folder) {
    const QStringList filters = QtFileFilters(Codings_.OpenFilter());
    QFileDialog dialog(parent, "Open Document", QString::fromStdString(folder.empty() && !OpenFolders_.empty()
                                                                           ? OpenFolders_.front()
                                                                           : folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix("rtf");
    // The remembered index may lie outside the list, in which case the dialog keeps its own
    // initial filter.
    if (OpenFilterIndex_ >= 1 && OpenFilterIndex_ <= filters.size()) dialog.selectNameFilter(filters[OpenFilterIndex_ - 1]);
    TChosenFiles chosen;
    // On cancel, Files is empty and the remembered filter and folders stay unchanged.
    if (dialog.exec() != QDialog::Accepted) return chosen;
    for (const QString& file : dialog.selectedFiles()) chosen.Files.push_back(file.toStdString());
    chosen.FilterIndex = OpenFilterIndex_ = IndexOfFilter(filters, dialog.selectedNameFilter());
    if (!chosen.Files.empty()) PushFolder(OpenFolders_, FolderOf(chosen.Files.front()));
    return chosen;
}

// The request serves as input and output; its name, format and folder are replaced together, and
// only after the dialog is accepted.
bool TFileDialogs::AskSaveName(QWidget* parent, TSaveDialogRequest& request) {
    const QStringList filters = QtFileFilters(Codings_.SaveFilter());
    // The folder asked for, else the document's own, else the one saved into last.
    std::string folder = request.Folder.empty() ? FolderOf(request.FileName) : request.Folder;
    if (folder.empty() && !SaveFolders_.empty()) folder = SaveFolders_.front();
    QFileDialog dialog(parent, Text(request.Title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
    const int index = TCodingManager::FormatToSaveFilterIndex(request.Format);
    if (index >= 1 && index <= filters.size()) dialog.selectNameFilter(filters[index - 1]);
    dialog.selectFile(Text(std::filesystem::path(request.FileName).filename().string()));
    // Another type gives the name in the field that type's extension.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const QStringList selected = dialog.selectedFiles();
        if (selected.isEmpty()) return;
        // Only the last extension is removed, so "report.v2.rtf" gives "report.v2" before the new
        // type's extension is added. The folder is dropped as well, leaving a bare name for the
        // field.
        const std::string stem = std::filesystem::path(selected.front().toStdString()).stem().string();
        dialog.selectFile(QString::fromStdString(Codings_.FixFileExtension(stem, IndexOfFilter(filters, filter))));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    request.FileName = dialog.selectedFiles().front().toStdString();
    request.Format = TCodingManager::SaveFilterIndexToFormat(IndexOfFilter(filters, dialog.selectedNameFilter()));
    request.Folder = FolderOf(request.FileName);
    return true;
}

// The names are listed in format order, so the position of the chosen name is the format number.
// If two formats had the same description, the first would be returned.
bool TFileDialogs::ConfirmFormat(QWidget* parent, const TConfirmFormatInfo& info, int& format) {
    QStringList names;
    for (int f = 0; f < Codings_.FormatCount(); ++f) names << Text(Codings_.GetDocFormatDescriptions(f).Description);
    bool ok = false;
    // The proposed format is clamped to a valid row, which needs at least one format; the list is
    // not editable, so the answer is one of its names.
    const QString name = QInputDialog::getItem(parent, "Open Document As...", Text(info.FileName), names,
                                               std::clamp(info.ProposedFormat, 0, Codings_.FormatCount() - 1), false, &ok);
    if (!ok) return false;
    format = static_cast<int>(names.indexOf(name));
    return format >= 0;
}
