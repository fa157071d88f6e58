/*
 * Keeps the list of recently used documents and four file histories, and moves them to and from
 * the settings storage. Entries enter the recent list through AddToRecent, also while loading, so
 * its merging of equal files and its limit hold there too. The histories do their own reading and
 * writing through a small adapter that passes values on to the section currently open in the
 * storage.
 */
#include "shell/recent_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "foundation/settings_storage.h"

namespace {
std::string CanonicalName(const std::string& name) {
    // weakly_canonical resolves links in the part of the path that exists and keeps the rest, so a
    // name whose file is gone can still be compared. On an error the name is used as given.
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(name, error), error);
    return error ? name : path.string();
}

bool FileExists(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0;
}

// A single '&' would mark an access key in a menu, so R&D.rtf becomes R&&D.rtf.
std::string MenuCaption(const std::string& name) {
    std::string caption;
    for (char c : name) {
        caption += c;
        if (c == '&') caption += '&';
    }
    return caption;
}

// A file list reads and writes the values of the section the storage has open.
class TSectionFileListStorage : public TFileListStorage {
public:
    explicit TSectionFileListStorage(TSettingsStorage& storage) : Storage(storage) {}
    std::int32_t ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                             std::int32_t defaultValue) override {
        return Storage.ReadInteger(name, min, max, defaultValue);
    }
    std::string ReadString(const std::string& name, const std::string& defaultValue) override {
        return Storage.ReadString(name, defaultValue);
    }
    void WriteInteger(const std::string& name, std::int32_t value) override { Storage.WriteInteger(name, value); }
    void WriteString(const std::string& name, const std::string& value) override { Storage.WriteString(name, value); }

private:
    TSettingsStorage& Storage;
};
}  // namespace

bool SameDocumentName(const std::string& a, const std::string& b) {
    // Equal spellings are settled without touching the file system.
    return a == b || CanonicalName(a) == CanonicalName(b);
}

void TRecentFiles::AddToRecent(const std::string& name, std::int32_t docsToKeep) {
    // A limit of 0 or less leaves the list as it is rather than emptying it.
    if (docsToKeep <= 0) return;
    auto found = std::find_if(MemorizedDocs.begin(), MemorizedDocs.end(),
                              [&](const TMemorizedDoc& doc) { return SameDocumentName(doc.FileName, name); });
    TMemorizedDoc entry{name, MenuCaption(name)};
    if (found != MemorizedDocs.end()) {
        // A known document keeps its stored spelling and caption. It is copied out first because
        // erase invalidates the iterator.
        entry = *found;
        MemorizedDocs.erase(found);
    }
    MemorizedDocs.insert(MemorizedDocs.begin(), std::move(entry));
    TrimRecent(docsToKeep);
}

void TRecentFiles::RemoveObsoleteRecent(const std::function<bool(const std::string&)>& isOpen) {
    // An open document stays in the list even when its file is gone from the disk.
    std::erase_if(MemorizedDocs, [&](const TMemorizedDoc& doc) { return !isOpen(doc.FileName) && !FileExists(doc.FileName); });
}

void TRecentFiles::TrimRecent(std::int32_t n) {
    // A negative n trims nothing, while 0 empties the list.
    if (n >= 0 && MemorizedDocs.size() > static_cast<std::size_t>(n)) MemorizedDocs.resize(static_cast<std::size_t>(n));
}

void TRecentFiles::TrimAll(std::int32_t n) {
    TrimRecent(n);
    for (TFileList* list : Histories()) list->Trim(n);
}

std::vector<TFileList*> TRecentFiles::Histories() {
    // The order must match kHistorySections, since Load and Save pair the two by position;
    // History(index) counts in this order too.
    return {&OpenDocFolders, &SaveDocAsFolders, &InsertDocFiles, &InsertPictureFiles};
}

std::vector<const TFileList*> TRecentFiles::Histories() const {
    return {&OpenDocFolders, &SaveDocAsFolders, &InsertDocFiles, &InsertPictureFiles};
}

void TRecentFiles::Load(TSettingsStorage& storage, const std::string& root, std::int32_t docsToKeep) {
    storage.OpenSection(root + "RecentDocs");
    const std::int32_t count = storage.ReadInteger("Count", 0, docsToKeep, 0);
    MemorizedDocs.clear();
    // From the last to "A", each to the top, so that "A" ends on top.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const std::string name = storage.ReadString(TFileList::EntryValueName(i), "");
        // Relative names are resolved against the current folder. Empty values are skipped, so
        // fewer entries than the count may result.
        if (!name.empty()) AddToRecent(std::filesystem::absolute(name).lexically_normal().string(), docsToKeep);
    }
    std::size_t section = 0;
    for (TFileList* list : Histories()) {
        // The adapter has no section of its own, so the right one must be opened before the list
        // loads.
        storage.OpenSection(root + kHistorySections[section++]);
        TSectionFileListStorage values(storage);
        list->Names.clear();
        list->Load(values);
    }
}

void TRecentFiles::Save(TSettingsStorage& storage, const std::string& root) const {
    storage.OpenSection(root + "RecentDocs");
    // Load takes its number of names from this count, so values left over from a longer list are
    // not picked up.
    storage.WriteInteger("Count", static_cast<std::int32_t>(MemorizedDocs.size()));
    for (std::size_t i = 0; i < MemorizedDocs.size(); ++i)
        storage.WriteString(TFileList::EntryValueName(static_cast<std::int32_t>(i)), MemorizedDocs[i].FileName);
    std::size_t section = 0;
    for (const TFileList* list : Histories()) {
        storage.OpenSection(root + kHistorySections[section++]);
        TSectionFileListStorage values(storage);
        list->Save(values);
    }
}
