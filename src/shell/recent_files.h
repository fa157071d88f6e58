#pragma once
// The recently used documents and the four folder and file histories of the
// file dialogs. The document dispatcher owns them; the options load and save them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/file_list.h"

class TSettingsStorage;

struct TMemorizedDoc {
    std::string FileName;  // as stored
    std::string Caption;   // the name with every '&' doubled, for a menu
};

// Two names of the same file: canonical paths compared exactly, since case matters here.
bool SameDocumentName(const std::string& a, const std::string& b);

class TRecentFiles {
public:
    // Moves `name` to the top, or adds it there dropping the oldest beyond `docsToKeep`.
    void AddToRecent(const std::string& name, std::int32_t docsToKeep);
    // Drops every entry whose file is neither open nor existing.
    void RemoveObsoleteRecent(const std::function<bool(const std::string&)>& isOpen);
    // Keeps the first `n` entries of the recent list and of every history.
    void TrimAll(std::int32_t n);
    void TrimRecent(std::int32_t n);

    // "RecentDocs" and the four history sections, below `root`.
    void Load(TSettingsStorage& storage, const std::string& root, std::int32_t docsToKeep);
    void Save(TSettingsStorage& storage, const std::string& root) const;

    TFileList& History(int index) { return *Histories()[static_cast<std::size_t>(index)]; }

    std::vector<TMemorizedDoc> MemorizedDocs;  // most recent first
    TFileList OpenDocFolders{true};
    TFileList SaveDocAsFolders{true};
    TFileList InsertDocFiles{false};
    TFileList InsertPictureFiles{false};

private:
    std::vector<TFileList*> Histories();
    std::vector<const TFileList*> Histories() const;
};

// The sections of the four histories, in the order the options store them.
inline constexpr const char* kHistorySections[] = {"OpenDoc_Files", "SaveDocAs_Files", "InsertDoc_Files",
                                                   "InsertPicture_Files"};
