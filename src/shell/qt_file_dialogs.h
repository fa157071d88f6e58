#pragma once
// The open and save dialogs of documents with the format filters of the coding manager,
// the folders they were last used in, and the question which format a file is read in.
#include <QStringList>
#include <string>
#include <vector>

#include "formats/open_save_shell.h"

class QWidget;
class TCodingManager;

// "Rich Text Format (*.rtf)|*.rtf|..." as the toolkit's filter list.
QStringList QtFileFilters(const std::string& windowsFilter);

// Most recent first, without repeats, at most `limit` long.
void PushFolder(std::vector<std::string>& history, const std::string& folder, std::size_t limit = 10);

struct TChosenFiles {
    std::vector<std::string> Files;
    int FilterIndex = 1;  // 1-based entry of the type list
};

class TFileDialogs {
public:
    explicit TFileDialogs(const TCodingManager& codings);

    // Nothing chosen when cancelled.
    TChosenFiles OpenDocuments(QWidget* parent, const std::string& folder);
    // The request's Format is a format index in and out; false when cancelled.
    bool AskSaveName(QWidget* parent, TSaveDialogRequest& request);
    // "Open Document As...": the format to read a detected file in; false when cancelled.
    bool ConfirmFormat(QWidget* parent, const TConfirmFormatInfo& info, int& format);

    const std::vector<std::string>& OpenFolders() const { return OpenFolders_; }
    const std::vector<std::string>& SaveFolders() const { return SaveFolders_; }
    void AddSaveFolder(const std::string& folder) { PushFolder(SaveFolders_, folder); }

private:
    const TCodingManager& Codings_;
    int OpenFilterIndex_ = 1;
    std::vector<std::string> OpenFolders_;
    std::vector<std::string> SaveFolders_;
};
