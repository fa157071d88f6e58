/*
 * Keeps settings in one ini file per user and merges a session's changes into it. The constructor
 * parses the file into Stored_, which answers the reads for the section named last by OpenSection.
 * A write goes both into Stored_, so that later reads see it, and into Written_, the list that
 * Save replays over a fresh reading of the file.
 */
#include "foundation/careful_registry.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {
std::string ConfigHome() {
    // A relative or empty XDG_CONFIG_HOME is ignored, so the settings never depend on the current
    // folder through it.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config";
}

bool MakeFolders(const std::string& path) {
    // Creates each parent in turn: "/a/b/c.ini" gives "/a", then "/a/b". Results of mkdir are
    // ignored because it also fails for a folder that already exists; the stat below decides.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    struct stat st {};
    return ::stat(path.substr(0, path.rfind('/')).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::string TCarefullRegistry::SettingsFolder() { return ConfigHome() + "/Kestova"; }

std::string TCarefullRegistry::DefaultFileName() { return SettingsFolder() + "/Solvanta.1_x.ini"; }

TCarefullRegistry::TCarefullRegistry() : TCarefullRegistry(DefaultFileName()) {}

TCarefullRegistry::TCarefullRegistry(std::string fileName) : FileName_(std::move(fileName)) {
    std::string text;
    if (ReadWholeFile(FileName_, text)) Stored_ = TIniText::Parse(text);
}

bool TCarefullRegistry::OpenSection(const std::string& path) {
    Section_ = path;
    return true;
}

bool TCarefullRegistry::ReadBool(const std::string& name, bool defaultValue) {
    auto value = Stored_.FindInteger(Section_, name);
    return value ? *value != 0 : defaultValue;
}

std::int32_t TCarefullRegistry::ReadInteger(const std::string& name, std::int32_t min, std::int32_t max,
                                            std::int32_t defaultValue) {
    auto value = Stored_.FindInteger(Section_, name);
    // Only a stored value is clamped; the default comes back as given, even outside min..max.
    return value ? ClampSetting(*value, min, max) : defaultValue;
}

std::string TCarefullRegistry::ReadString(const std::string& name, const std::string& defaultValue) {
    return Stored_.Find(Section_, name).value_or(defaultValue);
}

void TCarefullRegistry::WriteBool(const std::string& name, bool value) { WriteString(name, value ? "1" : "0"); }

void TCarefullRegistry::WriteInteger(const std::string& name, std::int32_t value) {
    WriteString(name, std::to_string(value));
}

void TCarefullRegistry::WriteString(const std::string& name, const std::string& value) {
    Stored_.Set(Section_, name, value);
    Written_.push_back({Section_, name, value});
}

TAtomicWriteResult TCarefullRegistry::Save() {
    if (!MakeFolders(FileName_)) return {false, "cannot create the folder of " + FileName_};
    std::string text;
    TIniText current = ReadWholeFile(FileName_, text) ? TIniText::Parse(text) : TIniText();
    // Replayed in the order written, so the last write to a name wins.
    for (const TWrite& w : Written_) current.Set(w.Section, w.Name, w.Value);
    TAtomicWriteResult result = WriteFileAtomically(FileName_, current.Format());
    // After a failed write the list is kept, so a later Save tries the same changes again.
    if (result.Ok) Written_.clear();
    return result;
}
