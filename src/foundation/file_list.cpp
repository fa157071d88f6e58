/*
 * Keeps a list of names with the most recently used first, and moves it to and from a settings
 * storage. Add puts a name on top, Trim cuts the oldest off the end, and RemoveObsolete tests each
 * name against the disk. Load and Save hold a count and one lettered value per entry.
 */
#include "foundation/file_list.h"

#include <sys/stat.h>

#include <algorithm>

#include "foundation/paths.h"

namespace {
bool FileExists(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}
}  // namespace

void TFileList::Add(const std::string& name, std::int32_t docsToKeep) {
    // Paths keep their case, so only the exact name is the same entry.
    auto found = std::find(Names.begin(), Names.end(), name);
    // A known name only moves, so nothing else is dropped. With docsToKeep 4 and four names held,
    // a new name first trims the list to three.
    if (found != Names.end())
        Names.erase(found);
    else
        Trim(std::max(docsToKeep - 1, 0));
    if (docsToKeep > 0) Names.insert(Names.begin(), name);
}

void TFileList::Trim(std::int32_t n) {
    // A negative n leaves the list as it is.
    if (n >= 0 && Names.size() > static_cast<std::size_t>(n)) Names.resize(static_cast<std::size_t>(n));
}

void TFileList::RemoveObsolete() {
    if (!HoldsFolders) {
        std::erase_if(Names, [](const std::string& name) { return !FileExists(name); });
        return;
    }
    // Each folder is tested by entering it, so the current folder is saved first and restored
    // afterwards.
    PushCurrentFolder();
    std::erase_if(Names, [](const std::string& name) { return !SetCurrentFolder(name); });
    PopCurrentFolder();
}

std::string TFileList::EntryValueName(std::int32_t i) { return std::string(1, static_cast<char>('A' + i)); }

void TFileList::Load(TFileListStorage& storage) {
    std::int32_t count = std::clamp(storage.ReadInteger("Count", 0, kMaxStored, 0), 0, kMaxStored);
    // Runs backwards because each name goes in at the front, which leaves entry "A" on top.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        std::string name = storage.ReadString(EntryValueName(i), "");
        if (!name.empty()) Names.insert(Names.begin(), name);
    }
}

void TFileList::Save(TFileListStorage& storage) const {
    std::int32_t count = static_cast<std::int32_t>(std::min<std::size_t>(Names.size(), kMaxStored));
    storage.WriteInteger("Count", count);
    for (std::int32_t i = 0; i < count; ++i) storage.WriteString(EntryValueName(i), Names[static_cast<std::size_t>(i)]);
}
