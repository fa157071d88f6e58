#pragma once
// A most-recently-used list of folders or files (the Open and Save As folder
// histories, the inserted files and pictures).
#include <cstdint>
#include <string>
#include <vector>

// Where a file list is loaded from and saved to: named integer and string
// values of one section. Integer reads are clamped to min..max by the storage.
class TFileListStorage {
public:
    virtual ~TFileListStorage() = default;
    virtual std::int32_t ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                                     std::int32_t defaultValue) = 0;
    virtual std::string ReadString(const std::string& name, const std::string& defaultValue) = 0;
    virtual void WriteInteger(const std::string& name, std::int32_t value) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

class TFileList {
public:
    static constexpr std::int32_t kMaxStored = 30;

    explicit TFileList(bool holdsFolders) : HoldsFolders(holdsFolders) {}

    // Moves `name` to the top; a new name first makes room by dropping the
    // oldest entries so that at most `docsToKeep` remain.
    void Add(const std::string& name, std::int32_t docsToKeep);
    void Trim(std::int32_t n);
    // Drops folders that cannot be entered, or files that do not exist.
    void RemoveObsolete();
    void Load(TFileListStorage& storage);
    void Save(TFileListStorage& storage) const;

    // The value name of entry i: "A", "B", ... continuing past "Z" with "[", "\", "]", "^".
    static std::string EntryValueName(std::int32_t i);

    bool HoldsFolders;
    std::vector<std::string> Names;  // most recent first
};
