/*
 * Gives named settings out of an ini text and takes them in, with OpenSection choosing the section
 * that the later calls work on. In read mode the constructor parses the file into IniFile_, reads
 * and writes work on that parsed text, and Close puts it back on disk if a write took place. In
 * write mode the file is not read, so lookups find nothing and fall back to the default, while
 * writes gather in Lines_ until Close.
 */
#include "foundation/careful_ini_file.h"

#include <utility>

TCarefullIniFile::TCarefullIniFile(std::string fileName, bool writeMode)
    : FileName_(std::move(fileName)), WriteMode_(writeMode) {
    std::string text;
    // A file that cannot be read leaves IniFile_ empty, so reads then give their defaults.
    if (!WriteMode_ && ReadWholeFile(FileName_, text)) IniFile_ = TIniText::Parse(text);
}

TCarefullIniFile::~TCarefullIniFile() {
    if (!Closed_ && (WriteMode_ || Changed_)) Close();
}

bool TCarefullIniFile::OpenSection(const std::string& path) {
    SectionName_ = path;
    if (WriteMode_) {
        // An empty line parts a section from the one before; the first section gets none.
        if (!Lines_.empty()) Lines_.emplace_back();
        Lines_.push_back("[" + path + "]");
    }
    return true;
}

bool TCarefullIniFile::ReadBool(const std::string& name, bool defaultValue) {
    auto value = IniFile_.FindInteger(SectionName_, name);
    return value ? *value != 0 : defaultValue;
}

std::int32_t TCarefullIniFile::ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                                           std::int32_t defaultValue) {
    // The default passes through ClampSetting as well, not just a stored value.
    return ClampSetting(IniFile_.FindInteger(SectionName_, name).value_or(defaultValue), min, max);
}

std::string TCarefullIniFile::ReadString(const std::string& name, const std::string& defaultValue) {
    return IniFile_.Find(SectionName_, name).value_or(defaultValue);
}

void TCarefullIniFile::WriteBool(const std::string& name, bool value) { WriteString(name, value ? "1" : "0"); }

void TCarefullIniFile::WriteInteger(const std::string& name, std::int32_t value) {
    WriteString(name, std::to_string(value));
}

void TCarefullIniFile::WriteString(const std::string& name, const std::string& value) {
    if (WriteMode_) Lines_.push_back(TIniText::EscapeName(name) + "=" + TIniText::EscapeValue(value));
    else {
        IniFile_.Set(SectionName_, name, value);
        Changed_ = true;
    }
}

TAtomicWriteResult TCarefullIniFile::Close() {
    Closed_ = true;
    if (!WriteMode_) return Changed_ ? WriteFileAtomically(FileName_, IniFile_.Format()) : TAtomicWriteResult{true, {}};
    std::string text;
    for (const std::string& line : Lines_) text += line + "\n";
    return WriteFileAtomically(FileName_, text);
}
