#pragma once
// The per-user settings store that stands in for the registry: one ini file
// whose sections are full key paths ("\Software\Kestova\Solvanta.1_x\General").
// Reads come from what the file held when the storage was created; writes are
// kept until Save, which merges them into the file as it is then, so values this
// session never wrote survive.
#include <string>
#include <utility>
#include <vector>

#include "foundation/atomic_file.h"
#include "foundation/ini_text.h"
#include "foundation/settings_storage.h"

class TCarefullRegistry : public TSettingsStorage {
public:
    // The program's folder under $XDG_CONFIG_HOME (else ~/.config): ".../Kestova".
    static std::string SettingsFolder();
    // "Solvanta.1_x.ini" in that folder.
    static std::string DefaultFileName();

    TCarefullRegistry();
    explicit TCarefullRegistry(std::string fileName);

    bool OpenSection(const std::string& path) override;
    bool ReadBool(const std::string& name, bool defaultValue) override;
    std::int32_t ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                             std::int32_t defaultValue) override;
    std::string ReadString(const std::string& name, const std::string& defaultValue) override;
    void WriteBool(const std::string& name, bool value) override;
    void WriteInteger(const std::string& name, std::int32_t value) override;
    void WriteString(const std::string& name, const std::string& value) override;

    // Writes what was written since creation into the file, atomically.
    TAtomicWriteResult Save();

    const std::string& FileName() const { return FileName_; }

private:
    struct TWrite {
        std::string Section, Name, Value;
    };

    std::string FileName_;
    TIniText Stored_;
    std::string Section_;
    std::vector<TWrite> Written_;
};
