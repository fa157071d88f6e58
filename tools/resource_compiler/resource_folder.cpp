/*
 * Collects the resources of a source folder into one list, running the matching compiler over text
 * sources and taking templates and codings as raw bytes. CompileResourceFolder calls one helper
 * per kind of source, and each appends to the same vector. Absent subfolders simply add nothing,
 * whereas a bad name or an unknown table throws and abandons the whole list.
 */
#include "compiler.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace fs = std::filesystem;

namespace {

// A folder that does not exist gives an empty list. The extension is compared exactly, with its
// dot and case.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    // Directory iteration has no defined order; sorting keeps the result the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Resource names end up in C++ source and in lookups by name: keep them plain.
std::string ResourceName(const fs::path& file, bool upperCase) {
    std::string name = file.stem().string();
    for (char& c : name) {
        // The cast matters: std::isalnum is undefined for the negative values a plain char may
        // take.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            throw ESourceError(file.string() + ": a resource name may hold only letters, digits and '_'");
        if (upperCase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// All string files go into a single table, so they are read first and compiled together.
void AddStrings(const fs::path& folder, std::vector<TCompiledResource>& out) {
    std::vector<TSourceFile> files;
    for (const fs::path& path : FilesWithExtension(folder / "strings", ".txt")) files.push_back(ReadSourceFile(path));
    if (!files.empty()) out.push_back({"StrMsg", "ANSISTRINGTABLE", CompileStringTable(files)});
}

void AddMenus(const fs::path& folder, std::vector<TCompiledResource>& out) {
    // Menu names keep their case, while template names are turned to upper case.
    for (const fs::path& path : FilesWithExtension(folder / "menus", ".menu"))
        out.push_back({ResourceName(path, false), "SOLVANTAMENU", CompileMenu(ReadSourceFile(path))});
}

void AddTables(const fs::path& folder, std::vector<TCompiledResource>& out) {
    using TCompile = TBytes (*)(const TSourceFile&);
    // The file name alone selects both the compiler and the resource name. A new table needs an
    // entry here, or AddTables refuses its file.
    static const std::map<std::string, std::pair<const char*, TCompile>> kTables = {
        {"hints.tsv", {"COMMANDHINTS", CompileIndexedTable}},
        {"helpindex.tsv", {"HELPINDEXTABLE", CompileIndexedTable}},
        {"hotkeys.tsv", {"HOTKEYTABLE", CompileHotKeyTable}},
        {"toolbar_images.tsv", {"TOOLBARIMAGECOMMANDS", CompileToolbarImages}},
        {"tips.txt", {"TIPS", CompileTips}},
    };
    const fs::path tables = folder / "tables";
    if (!fs::is_directory(tables)) return;
    std::vector<fs::path> files;
    // Entries are not filtered, so a misspelt file name or a stray subfolder stops the run instead
    // of being silently left out.
    for (const fs::directory_entry& entry : fs::directory_iterator(tables)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const auto table = kTables.find(path.filename().string());
        if (table == kTables.end()) throw ESourceError(path.string() + ": not a known table");
        const auto [name, compile] = table->second;
        // The one name serves as both name and type of the resource.
        out.push_back({name, name, compile(ReadSourceFile(path))});
    }
}

void AddTemplates(const fs::path& folder, std::vector<TCompiledResource>& out) {
    for (const fs::path& path : FilesWithExtension(folder / "templates", ".rtf"))
        out.push_back({ResourceName(path, true), "DOCTEMPLATE", ReadFileBytes(path)});
}

// codings/Codings.<code page>.acc -> "CODINGS<code page>" of type CODINGS, bytes as they are
// (the description file's tables are raw bytes of the code page).
void AddCodings(const fs::path& folder, std::vector<TCompiledResource>& out) {
    for (const fs::path& path : FilesWithExtension(folder / "codings", ".acc")) {
        std::string stem = path.stem().string();
        // "Codings.1252.acc" has the stem "Codings.1252", which leaves "1252" and the name
        // "CODINGS1252". In a stem without a dot, npos + 1 wraps to 0 and the whole stem is kept.
        std::string codePage = stem.substr(stem.find('.') + 1);
        out.push_back({"CODINGS" + ResourceName(codePage, true), "CODINGS", ReadFileBytes(path)});
    }
}

void AddCredits(const fs::path& folder, std::vector<TCompiledResource>& out) {
    const fs::path path = folder / "credits.txt";
    if (!fs::is_regular_file(path)) return;
    const TBytes bytes = ReadFileBytes(path);
    // The text is converted in one piece rather than line by line, so the source file carries only
    // its path and no lines.
    const TSourceFile file{path.string(), {}};
    const std::string text =
        ToWindows1252(file, 1, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    out.push_back({"CREDITS", "CREDITS", TBytes(text.begin(), text.end())});
}

}  // namespace

// The calls fix the order of the list: strings, menus, tables, templates, codings, credits. Only
// the root folder itself has to exist.
std::vector<TCompiledResource> CompileResourceFolder(const fs::path& folder) {
    if (!fs::is_directory(folder)) throw ESourceError(folder.string() + ": not a folder");
    std::vector<TCompiledResource> out;
    AddStrings(folder, out);
    AddMenus(folder, out);
    AddTables(folder, out);
    AddTemplates(folder, out);
    AddCodings(folder, out);
    AddCredits(folder, out);
    return out;
}
