// The templates folder, template documents and the start-up step of the dispatcher.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "foundation/paths.h"
#include "foundation/resources.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_folders.h"
#include "foundation/user_interface.h"
#include "shell/dispatcher_host.h"
#include "shell/doc_dispatcher.h"
#include "shell/instance_protocol.h"
#include "shell/instance_protocol.h"
#include "shell/options_holder.h"

namespace {
constexpr const char* kTemplateResourceType = "DOCTEMPLATE";

// The lengths are compared first because this form of std::equal reads as many characters from b
// as a has. The characters are taken as unsigned since tolower is undefined for negative values
// other than EOF.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// "NORMAL" for "Normal.rtf", "PLAIN" for "Plain.rtf".
std::string TemplateResourceOf(const std::string& path) {
    return SameName(ExtractFileName(path), GetStr(kStrPlainTemplate)) ? "PLAIN" : "NORMAL";
}
}  // namespace

std::string DefaultTemplatesFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A value that is empty or relative counts as unset, so the result does not depend on the
    // current folder.
    const std::string home = data != nullptr && *data == '/' ? data : HomeFolder() + "/.local/share";
    return home + "/Kestova/Solvanta/Templates/";
}

// Entering the folder is the test of whether it can be used, so an error from creating it needs no
// handling of its own. The previous current folder is put back whether or not that worked.
bool TDocDispatcher::EnterTemplatesFolder() {
    std::error_code error;
    std::filesystem::create_directories(TemplatesFolder_, error);
    PushCurrentFolder();
    const bool entered = SetCurrentFolder(TemplatesFolder_);
    PopCurrentFolder();
    return entered;
}

std::vector<std::string> TDocDispatcher::DefaultTemplateNames() {
    return {GetStr(kStrNormalTemplate), GetStr(kStrPlainTemplate)};
}

// The default templates come first, then the open documents not already listed. Paths are compared
// exactly here, unlike in IsDefaultTemplatePath.
std::vector<std::string> TDocDispatcher::TemplateFiles() const {
    std::vector<std::string> files;
    for (const std::string& name : DefaultTemplateNames()) files.push_back(TemplatesFolder_ + name);
    for (const auto& entry : Docs_)
        if (std::find(files.begin(), files.end(), entry->Doc->FileName) == files.end())
            files.push_back(entry->Doc->FileName);
    return files;
}

// Template names come from our own resources, so their case is ours to match loosely.
bool TDocDispatcher::IsDefaultTemplatePath(const std::string& path) const {
    if (!IsInTemplatesFolder(path)) return false;
    for (const std::string& name : DefaultTemplateNames())
        if (SameName(ExtractFileName(path), name)) return true;
    return false;
}

// The comparison is exact, and other methods append file names straight to TemplatesFolder_, so
// that member must end with a slash.
bool TDocDispatcher::IsInTemplatesFolder(const std::string& path) const {
    return ExtractFolder(path) == TemplatesFolder_;
}

// The bytes are read from memory, and the document is then given the path in name, as if it came
// from that file. Any file name other than the plain template's gets the NORMAL resource.
bool TDocDispatcher::ReadTemplateResource(TDispatchedDocument& entry, const std::string& name) {
    std::span<const std::uint8_t> bytes = LoadResourceData(TemplateResourceOf(name), kTemplateResourceType);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = kCatalogRtf;
    options.Buffer = bytes.data();
    options.BufferLength = static_cast<std::int32_t>(bytes.size());
    if (!entry.File->Open(options)) return false;
    entry.Doc->FileName = name;
    return true;
}

// A document that is already open is returned in Doc alone, with Owned empty; one loaded here is
// in Owned too, and Doc points into it. An empty result means that even the built-in template
// could not be read.
TDocDispatcher::TTemplateSource TDocDispatcher::LoadTemplateDocument(std::string name) {
    if (name.empty()) name = GetStr(kStrNormalTemplate);
    TTemplateSource source;
    source.Doc = FindOpenDocument(name, false);
    // A bare name is looked up among the open documents as it stands, and only then as a file of
    // the templates folder.
    if (source.Doc == nullptr && ExtractFolder(name).empty()) {
        name = TemplatesFolder_ + name;
        source.Doc = FindOpenDocument(name, false);
    }
    if (source.Doc != nullptr) return source;
    if (std::filesystem::exists(name)) {
        source.Owned = MakeDocument(TDocumentMode::Hidden);
        source.Owned->Doc->DocState.Include(dsWholeDocument);
        TDocOpeningOptions options;
        options.FileName = name;
        options.Format = DefaultFormat();
        if (source.Owned->File->Open(options)) {
            source.Doc = source.Owned->Doc.get();
            return source;
        }
    } else if (!IsDefaultTemplatePath(name)) {
        ShowError(FmtStr(kStrCannotOpenFile, name));
    }
    // Also reached when Open failed above: the document of that attempt is dropped and a new one
    // made for the resource.
    source.Owned = MakeDocument(TDocumentMode::Hidden);
    const std::string builtIn = IsDefaultTemplatePath(name) ? name : TemplatesFolder_ + GetStr(kStrNormalTemplate);
    if (!ReadTemplateResource(*source.Owned, builtIn)) return {};
    source.Doc = source.Owned->Doc.get();
    return source;
}

// An open document is preferred at each call, even when the same path is already cached. Otherwise
// the first load is kept in Templates_, which owns the document, and later calls do not read the
// file again. The result can be null when loading fails.
TDocument* TDocDispatcher::TemplateFor(int format) {
    const std::string name = TemplatesFolder_ + Catalog_.TemplateNameForFormat(format);
    if (TDocument* open = FindOpenDocument(name, false)) return open;
    auto cached = Templates_.find(name);
    if (cached == Templates_.end()) {
        TTemplateSource source = LoadTemplateDocument(name);
        if (!source.Owned) return source.Doc;
        cached = Templates_.emplace(name, std::move(source.Owned)).first;
    }
    return cached->second->Doc.get();
}

void TDocDispatcher::StartUp(const TStartUpRequest& request) {
    if (EnterTemplatesFolder())
        for (const std::string& name : DefaultTemplateNames()) {
            const std::string path = TemplatesFolder_ + name;
            // Only missing files are written, so templates the user has changed stay as they are.
            if (!std::filesystem::exists(path)) SaveResourceToFile(TemplateResourceOf(path), kTemplateResourceType, path);
        }
    OfferSafeCopies();
    if (request.Mode == lmOpen || request.Mode == lmPrint)
        for (std::string file : request.Files) {
            if (IsShellLink(file)) file = ResolveShellLink(file);
            file = AbsoluteFileName(file, request.StartFolder);
            // The first file that does not open ends the loop, and the files after it are not
            // tried.
            if (!OpenFile(file)) break;
        }
    // Restored safe copies count as well: with one of them open, no empty document is added. A
    // print request does not get one either.
    if (DocCount() == 0 && request.Mode != lmPrint && Options_.Options.General.NewDocAtStartUp &&
        !request.DontCreateNewDoc)
        NewDefaultDocument();
}

bool TDocDispatcher::NewDefaultDocument() {
    const bool templates = Options_.Options.General.AlwaysShowTemplWnd;
    // The option is switched off just for the NewDocument call and then put back, so the user's
    // setting is unchanged afterwards.
    Options_.Options.General.AlwaysShowTemplWnd = false;
    const bool created = NewDocument("", Options_.Options.General.Templates.NewDocFormat, 0);
    Options_.Options.General.AlwaysShowTemplWnd = templates;
    if (created) Host_.RaiseEvent(kEventNewDoc);
    return created;
}
