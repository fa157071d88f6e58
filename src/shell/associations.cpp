/*
 * Builds and installs the user's desktop entry, MIME package and default applications.
 * RegisterAssociations turns the list into extensions, has the text functions build each file in
 * memory, writes them through WriteFileReplacing and only then runs the desktop's refresh tools,
 * which read those files. TypeForExtension is the one place that maps an extension to a type, so
 * the MIME package and the defaults agree. A failed write throws and ends the run before the
 * tools; a missing or failing tool is passed over in silence.
 */
#include "shell/associations.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "shell/ansi_text.h"

// POSIX leaves it to the program to declare environ; RunIfPresent hands it on so the tools run in
// the same environment.
extern char** environ;

namespace {

constexpr const char* kDesktopFileName = "solvanta.desktop";
constexpr const char* kMimePackageName = "solvanta.xml";
constexpr const char* kDefaultApplications = "[Default Applications]";

struct TFileType {
    const char* MimeType;
    int DescriptionId;
};
// Documents of any other extension open as the program's own document type.
constexpr TFileType kDocument = {"application/x-solvanta-document", kStrDocumentType};
constexpr TFileType kRtf = {"application/rtf", kStrDocumentType};
constexpr TFileType kToolbarSettings = {"application/x-solvanta-toolbar-settings", kStrToolbarSettingsType};
constexpr TFileType kCustomCodings = {"application/x-solvanta-custom-codings", kStrCustomCodingsType};
constexpr TFileType kAllTypes[] = {kRtf, kToolbarSettings, kCustomCodings, kDocument};

// Expects the normalised form, lower case with a dot: "RTF" would fall through to kDocument.
const TFileType& TypeForExtension(const std::string& extension) {
    if (extension == ".rtf") return kRtf;
    if (extension == ".ats") return kToolbarSettings;
    if (extension == ".acc") return kCustomCodings;
    return kDocument;
}

std::string Description(int id) { return AnsiToUtf8(GetStr(id)); }

// `extension` must not be empty, since front() is read; AssociatedExtensions drops empty parts
// first. The character goes to tolower as unsigned because a negative char is outside its range.
std::string NormalisedExtension(std::string extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension.front() != '.') extension.insert(0, ".");
    return extension;
}

struct TEscape {
    char Character;
    const char* Replacement;
};

// One pass over the input, so replacements are not looked at again: the ampersand that begins the
// replacement of a '<' is not itself escaped.
std::string Escaped(const std::string& text, std::initializer_list<TEscape> escapes) {
    std::string out;
    for (char c : text) {
        auto escape = std::find_if(escapes.begin(), escapes.end(), [c](const TEscape& e) { return e.Character == c; });
        if (escape != escapes.end()) out += escape->Replacement;
        else out += c;
    }
    return out;
}

// Desktop entry string values escape backslashes and control characters.
std::string EscapeDesktopValue(const std::string& text) {
    return Escaped(text, {{'\\', "\\\\"}, {'\n', "\\n"}, {'\t', "\\t"}, {'\r', "\\r"}});
}

std::string EscapeXml(const std::string& text) {
    return Escaped(text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}});
}

// A missing file gives an empty text, from which MergeDefaultApplications starts a new list.
std::string ReadFileIfAny(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside the target and renamed over it, so that an interrupted write never
// leaves the user's file half written.
void WriteFileReplacing(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path fresh = path;
    fresh += ".solvanta-new";
    {
        // The inner block closes the stream before the rename. flush() is tested because a full
        // disk may show only when the buffer is written, and the throw then leaves the old file in
        // place.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw EGeneralError("Cannot write " + fresh.string());
    }
    // Both names lie in one folder, so the rename stays within one file system and replaces the
    // target in one step.
    std::filesystem::rename(fresh, path);
}

std::string FindProgramInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // A relative entry would run whatever lies in the current folder.
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate = folder + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Refreshes a desktop database when its tool is installed; without it the desktop
// picks the files up on its next own scan.
void RunIfPresent(const std::string& name, const std::string& argument) {
    std::string program = FindProgramInPath(name);
    if (program.empty()) return;
    // argv[0] is the bare name by custom, while the spawn gets the full path already found and
    // searches nothing itself.
    std::vector<char*> argv = {const_cast<char*>(name.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    // Waiting keeps the child from staying a zombie and lets the first tool finish before the next
    // starts; a wait broken by a signal (EINTR) is taken up again. The exit status is not used.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::vector<std::string> AssociatedExtensions(const std::string& list) {
    std::vector<std::string> extensions;
    auto add = [&](const std::string& extension) {
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            extensions.push_back(extension);
    };
    if (list.empty()) add(".rtf");
    // The list "DOC_.txt__doc" splits into DOC, .txt, an empty part and doc, and the result is
    // .doc, .txt, .ats, .acc. Only an empty list brings in .rtf by itself.
    std::istringstream parts(list);
    std::string part;
    while (std::getline(parts, part, '_'))
        if (!part.empty()) add(NormalisedExtension(part));
    add(".ats");
    add(".acc");
    return extensions;
}

const char* MimeTypeForExtension(const std::string& extension) { return TypeForExtension(extension).MimeType; }

std::string XdgDataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return dataHome;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') throw EGeneralError("Cannot find the user's home folder");
    return std::string(home) + "/.local/share";
}

std::string DesktopExecArgument(const std::string& argument) {
    // Inside double quotes the desktop gives '"', '`', '$' and '\' their meaning unless
    // escaped; '%' starts a field code anywhere.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // Two layers of escaping, and the order matters: the quoting rules of Exec first, then those
    // of any string value. A '$' becomes \$ and then \\$, a backslash ends up as four, and '%' is
    // simply doubled.
    return EscapeDesktopValue(quoted);
}

std::string DesktopEntryText(const std::string& programPath) {
    // Already escaped for both layers, so it must not go through EscapeDesktopValue again below.
    // The %f stays outside its quotes, since a field code is not to be used inside a quoted
    // argument.
    const std::string program = DesktopExecArgument(programPath);
    std::string mimeTypes;
    for (const TFileType& type : kAllTypes) mimeTypes += std::string(type.MimeType) + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + EscapeDesktopValue(Description(kStrApplicationTitle)) + "\n"
           "Comment=" + EscapeDesktopValue(Description(kDocument.DescriptionId)) + "\n"
           "Exec=" + program + " %f\n"
           "MimeType=" + mimeTypes + "\n"
           "Terminal=false\n"
           "Categories=Office;WordProcessor;\n"
           "Actions=Open;Print;\n"
           "\n"
           "[Desktop Action Open]\n"
           "Name=Open\n"
           "Exec=" + program + " %f\n"
           "\n"
           "[Desktop Action Print]\n"
           "Name=Print\n"
           "Exec=" + program + " -p %f\n";
}

std::string MimePackageText(const std::vector<std::string>& extensions) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const TFileType& type : kAllTypes) {
        std::string globs;
        // Comparing the MimeType pointers is enough: kAllTypes holds copies of the same constants
        // TypeForExtension returns, so equal types share one address.
        for (const std::string& extension : extensions)
            if (TypeForExtension(extension).MimeType == type.MimeType)
                globs += "    <glob pattern=\"*" + EscapeXml(extension) + "\"/>\n";
        // A type that none of the extensions maps to is left out: with .rtf, .ats and .acc the
        // document type has no glob.
        if (globs.empty()) continue;
        xml += std::string("  <mime-type type=\"") + type.MimeType + "\">\n" + "    <comment>" +
               EscapeXml(Description(type.DescriptionId)) + "</comment>\n" + globs + "  </mime-type>\n";
    }
    return xml + "</mime-info>\n";
}

std::string MergeDefaultApplications(const std::string& current, const std::vector<std::string>& extensions) {
    std::vector<std::string> types;
    for (const std::string& extension : extensions) {
        std::string type = MimeTypeForExtension(extension);
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    }
    std::vector<std::string> lines;
    std::istringstream in(current);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    auto section = std::find(lines.begin(), lines.end(), kDefaultApplications);
    if (section == lines.end()) {
        if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
        lines.emplace_back(kDefaultApplications);
        // Taken anew, because emplace_back may have moved the lines.
        section = lines.end() - 1;
    }
    auto sectionEnd = std::find_if(section + 1, lines.end(),
                                   [](const std::string& line) { return !line.empty() && line.front() == '['; });
    // The "=" belongs to the match, so an entry for a longer type name that begins the same is
    // kept. Only this section is searched; the same type under another heading stays.
    auto kept = std::remove_if(section + 1, sectionEnd, [&](const std::string& line) {
        return std::any_of(types.begin(), types.end(),
                           [&](const std::string& type) { return line.rfind(type + "=", 0) == 0; });
    });
    // `section` lies before the erased lines and stays valid; insertAt is now the next heading or
    // the end.
    auto insertAt = lines.erase(kept, sectionEnd);
    // New entries follow the section's last entry, before the blank lines that end it.
    while (insertAt - 1 != section && (insertAt - 1)->empty()) --insertAt;
    std::vector<std::string> added;
    for (const std::string& type : types) added.push_back(type + "=" + kDesktopFileName + ";");
    lines.insert(insertAt, added.begin(), added.end());

    std::string merged;
    for (const std::string& line : lines) merged += line + "\n";
    return merged;
}

void RegisterAssociations(const std::string& list, const std::string& programPath) {
    const std::vector<std::string> extensions = AssociatedExtensions(list);
    const std::filesystem::path dataHome = XdgDataHome();
    const std::filesystem::path applications = dataHome / "applications";
    const std::filesystem::path mime = dataHome / "mime";

    WriteFileReplacing(applications / kDesktopFileName, DesktopEntryText(programPath));
    WriteFileReplacing(mime / "packages" / kMimePackageName, MimePackageText(extensions));
    const std::filesystem::path defaults = applications / "mimeapps.list";
    WriteFileReplacing(defaults, MergeDefaultApplications(ReadFileIfAny(defaults), extensions));

    RunIfPresent("update-mime-database", mime.string());
    RunIfPresent("update-desktop-database", applications.string());
}
