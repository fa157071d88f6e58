#pragma once
// Options exported to, or imported from, an ini file chosen by the user. The mode
// is fixed at creation: read mode reads the file as it is; write mode collects the
// lines in the order written and writes the whole file on Close.
#include <string>
#include <vector>

#include "foundation/atomic_file.h"
#include "foundation/ini_text.h"
#include "foundation/settings_storage.h"

class TCarefullIniFile : public TSettingsStorage {
public:
    TCarefullIniFile(std::string fileName, bool writeMode);
    // Writes an export that was not closed explicitly; its failure can then only
    // be lost, so callers that care call Close.
    ~TCarefullIniFile() override;

    bool OpenSection(const std::string& path) override;
    bool ReadBool(const std::string& name, bool defaultValue) override;
    std::int32_t ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                             std::int32_t defaultValue) override;
    std::string ReadString(const std::string& name, const std::string& defaultValue) override;
    void WriteBool(const std::string& name, bool value) override;
    void WriteInteger(const std::string& name, std::int32_t value) override;
    void WriteString(const std::string& name, const std::string& value) override;

    // Write mode: replaces the file with the collected lines. Read mode: writes back
    // the file when something was written into it.
    TAtomicWriteResult Close();

    const std::vector<std::string>& Lines() const { return Lines_; }

private:
    std::string FileName_;
    bool WriteMode_;
    bool Closed_ = false;
    bool Changed_ = false;
    TIniText IniFile_;
    std::string SectionName_;
    std::vector<std::string> Lines_;
};
