// The package side of Office Open XML: namespaces, relationships and fonts.
#include <vector>

#include "formats/docx_parts.h"
#include "formats/package_xml.h"

namespace docx {

namespace {

// The order is that of TSpace in docx_parts.h, because handlers compare a parsed name's space with
// those constants: entry 0 is nsW and entry 6, the package relationships, is nsRel. Add or move a
// namespace in both places together, or elements are taken for those of another namespace.
constexpr std::string_view kNamespaces[] = {
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
    "http://schemas.openxmlformats.org/drawingml/2006/main",
    "http://schemas.openxmlformats.org/markup-compatibility/2006",
    "urn:schemas-microsoft-com:vml",
    "http://schemas.openxmlformats.org/package/2006/relationships",
    "http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
    "http://purl.org/dc/elements/1.1/",
    "http://purl.org/dc/terms/",
    "http://schemas.openxmlformats.org/drawingml/2006/picture",
};

// A part name without "." and ".." steps; ".." above the package root is dropped.
std::string NormalisedPartName(const std::string& name) {
    std::vector<std::string> steps;
    std::size_t at = 0;
    // The loop runs once more at the end of the name so that the last step, which has no slash
    // after it, is taken too. "word/../media/a.png" pushes "word", drops it at "..", and comes out
    // as "media/a.png"; the empty step before a leading slash vanishes the same way.
    while (at <= name.size()) {
        const std::size_t slash = std::min(name.find('/', at), name.size());
        const std::string step = name.substr(at, slash - at);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        at = slash + 1;
    }
    std::string joined;
    for (const std::string& step : steps) joined += (joined.empty() ? "" : "/") + step;
    return joined;
}

// The slash stays on, so a relative target can be appended directly: "word/document.xml" gives
// "word/", and a name without a folder gives an empty string.
std::string FolderOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// An empty part name stands for the package itself and gives "_rels/.rels".
std::string RelationshipsPartOf(const std::string& part) {
    const std::string folder = FolderOf(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

// Fills one map under two kinds of key, the relationship's id and its type. When an id occurs
// twice the last target counts, but for a type the first one stays, since emplace leaves an
// existing key alone.
class TRelationshipsHandler final : public TXmlHandler {
public:
    TRelationshipsHandler(std::string folder, TRelationships& into) : Folder_(std::move(folder)), Into_(into) {}
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        if (!name.Is(nsRel, "Relationship")) return;
        const auto id = FindAttribute(attributes, kXmlNoNamespace, "Id");
        const auto target = FindAttribute(attributes, kXmlNoNamespace, "Target");
        const auto mode = FindAttribute(attributes, kXmlNoNamespace, "TargetMode");
        const auto type = FindAttribute(attributes, kXmlNoNamespace, "Type");
        if (!id || !target) return;
        std::string part;
        // An external target keeps its entry with an empty part name, which callers treat like a
        // missing part.
        if (!mode || *mode != "External")
            part = NormalisedPartName(target->starts_with('/') ? std::string(*target) : Folder_ + std::string(*target));
        Into_[std::string(*id)] = part;
        if (type) Into_.emplace(TypeKey(*type), part);
    }
    void EndElement(const TXmlName&) override {}
    void Text(std::string_view) override {}

private:
    std::string Folder_;
    TRelationships& Into_;
};

// Into_ is set only inside a majorFont or minorFont element, so latin elements elsewhere in the
// theme are ignored. Within one, the first typeface that isn't empty is kept.
class TThemeHandler final : public TXmlHandler {
public:
    explicit TThemeHandler(TFontTable& fonts) : Fonts_(fonts) {}
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        if (name.Is(nsA, "majorFont")) Into_ = &Fonts_.MajorTheme;
        else if (name.Is(nsA, "minorFont")) Into_ = &Fonts_.MinorTheme;
        else if (name.Is(nsA, "latin") && Into_ != nullptr && Into_->empty())
            *Into_ = FindAttribute(attributes, kXmlNoNamespace, "typeface").value_or("");
    }
    void EndElement(const TXmlName& name) override {
        if (name.Is(nsA, "majorFont") || name.Is(nsA, "minorFont")) Into_ = nullptr;
    }
    void Text(std::string_view) override {}

private:
    TFontTable& Fonts_;
    std::string* Into_ = nullptr;
};

}  // namespace

// Without a theme part both names stay as they were, and ApplyFonts then uses the font named
// beside the theme reference.
void ReadThemeFonts(const TZipArchive& archive, const std::string& part, TFontTable& fonts) {
    if (part.empty() || !archive.HasEntry(part)) return;
    TThemeHandler handler(fonts);
    ParsePackagePart(archive, part, Namespaces(), handler);
}

std::span<const std::string_view> Namespaces() { return kNamespaces; }

// A type without a slash is used whole, because npos + 1 wraps round to 0.
std::string TypeKey(std::string_view type) { return " " + std::string(type.substr(type.rfind('/') + 1)); }

TRelationships ReadRelationships(const TZipArchive& archive, const std::string& part) {
    TRelationships relationships;
    const std::string name = RelationshipsPartOf(part);
    if (!archive.HasEntry(name)) return relationships;
    // Targets are relative to the folder of the part itself, not to the "_rels" folder its
    // relationships are stored in.
    TRelationshipsHandler handler(FolderOf(part), relationships);
    ParsePackagePart(archive, name, Namespaces(), handler);
    return relationships;
}

// The fallback name is returned without a look into the archive, so the caller has to check that
// the entry exists.
std::string MainPartName(const TZipArchive& archive) {
    const TRelationships package = ReadRelationships(archive, "");
    const auto main = package.find(TypeKey("officeDocument"));
    if (main != package.end() && !main->second.empty() && archive.HasEntry(main->second)) return main->second;
    return "word/document.xml";
}

}  // namespace docx
