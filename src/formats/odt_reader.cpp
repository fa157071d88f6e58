/*
 * Reads an OpenDocument text package into the document. The manifest is checked first, then
 * styles, properties and settings are read, and content.xml is streamed last. Its automatic styles
 * go to the same reader as styles.xml, and its body element is the turning point: the common
 * styles become the document's style list, and the body handler is made to receive the rest. While
 * the body streams by, it asks the resolver for complete formats by style name and the archive for
 * pictures. Page, tab and zoom settings follow once all parts are read.
 */
#include "formats/odt_reader.h"

#include <algorithm>

#include "formats/binary_import.h"
#include "formats/imported_styles.h"
#include "formats/odt_body.h"
#include "formats/odt_parts.h"
#include "formats/package_detection.h"
#include "formats/package_properties.h"
#include "formats/package_xml.h"
#include "formats/rtf_limits.h"
#include "foundation/errors.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "model/picture_loading.h"
#include "model/tab_manager.h"
#include "platform/code_pages.h"

namespace odt {

namespace {

// 64 MiB, the limit given to the archive for reading one picture.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{64} << 20;

// The styles part, and content.xml up to its body.
class TStylesHandler : public TXmlHandler {
public:
    explicit TStylesHandler(TStylesReader& reader) : Reader_(reader) {}
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        Reader_.StartElement(name, attributes);
    }
    void EndElement(const TXmlName& name) override { Reader_.EndElement(name); }
    void Text(std::string_view) override {}

private:
    TStylesReader& Reader_;
};

// Splits content.xml at its body: what comes before goes to the styles reader, what is inside to
// the body handler. The handler is asked for only when the body starts, so the automatic styles
// before it are already known then.
class TContentHandler final : public TXmlHandler {
public:
    TContentHandler(TStylesReader& styles, std::function<TBodyHandler&()> beginBody)
        : Styles_(styles), BeginBody_(std::move(beginBody)) {}
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        // The body element itself reaches neither reader, at its start or at its end.
        if (Body_ != nullptr) return Body_->StartElement(name, attributes);
        if (name.Is(nsOffice, "body")) Body_ = &BeginBody_();
        else Styles_.StartElement(name, attributes);
    }
    void EndElement(const TXmlName& name) override {
        if (name.Is(nsOffice, "body")) Body_ = nullptr;
        else if (Body_ != nullptr) Body_->EndElement(name);
        else Styles_.EndElement(name);
    }
    void Text(std::string_view text) override {
        if (Body_ != nullptr) Body_->Text(text);
    }

private:
    TStylesReader& Styles_;
    std::function<TBodyHandler&()> BeginBody_;
    TBodyHandler* Body_ = nullptr;
};

class TMetaHandler final : public TXmlHandler {
public:
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute>) override {
        // The pointer leads straight into Properties and is null for elements that are not kept,
        // whose end then stores nothing.
        Field_ = FieldOf(name);
        if (Field_ != nullptr) Collector_.Start();
    }
    void EndElement(const TXmlName& name) override {
        if (Field_ == nullptr) return;
        std::string text = Collector_.Take();
        // Keywords come as one element each and are joined with spaces: "red" and "blue" give "red
        // blue". For the other fields the last element wins.
        if (name.Is(nsMeta, "keyword") && !Field_->empty()) *Field_ += " " + text;
        else *Field_ = std::move(text);
        Field_ = nullptr;
    }
    void Text(std::string_view text) override { Collector_.Add(text); }
    TPackageProperties Properties;

private:
    std::string* FieldOf(const TXmlName& name) {
        if (name.Is(nsDc, "title")) return &Properties.Title;
        if (name.Is(nsDc, "subject")) return &Properties.Subject;
        if (name.Is(nsMeta, "initial-creator")) return &Properties.Author;
        if (name.Is(nsMeta, "keyword")) return &Properties.Keywords;
        if (name.Is(nsDc, "description")) return &Properties.Comment;
        if (name.Is(nsDc, "creator")) return &Properties.LastAuthor;
        if (name.Is(nsMeta, "creation-date")) return &Properties.Created;
        return nullptr;
    }
    std::string* Field_ = nullptr;
    TXmlTextCollector Collector_;
};

// The zoom of the first view the settings describe.
class TSettingsHandler final : public TXmlHandler {
public:
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        // Zoom stays 0 until a value has been read, so an item that is no number leaves the next
        // one its chance.
        Reading_ = Zoom == 0 && name.Is(nsConfig, "config-item") &&
                   FindAttribute(attributes, nsConfig, "name") == "ZoomFactor";
        if (Reading_) Collector_.Start();
    }
    void EndElement(const TXmlName&) override {
        if (!Reading_) return;
        Reading_ = false;
        const auto zoom = ParseInteger(Collector_.Take());
        // A zoom outside the program's range becomes 100 instead of the nearest limit.
        if (zoom) Zoom = *zoom < kMinZoom || *zoom > kMaxZoom ? 100 : std::int32_t(*zoom);
    }
    void Text(std::string_view text) override { Collector_.Add(text); }
    std::int32_t Zoom = 0;

private:
    bool Reading_ = false;
    TXmlTextCollector Collector_;
};

// A package whose parts are encrypted says so in its manifest; what it holds is
// then no XML we could read.
class TManifestHandler final : public TXmlHandler {
public:
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute>) override {
        Encrypted = Encrypted || name.Local == "encryption-data";
    }
    void EndElement(const TXmlName&) override {}
    void Text(std::string_view) override {}
    bool Encrypted = false;
};

// A part the package lacks leaves the handler as it was made, so the caller goes on with its
// defaults.
void ParseOptionalPart(const TZipArchive& archive, const std::string& part, TXmlHandler& handler) {
    if (archive.HasEntry(part)) ParsePackagePart(archive, part, Namespaces(), handler);
}

std::int32_t ScaledSize(std::int32_t size, std::int32_t percent) {
    // The product is taken in 64 bits so that it cannot overflow, and the division drops the
    // fraction: 25 at 75 percent gives 18.
    return std::clamp<std::int32_t>(std::int32_t(std::int64_t(size) * percent / 100), kMinFontSize, kMaxFontSize);
}

// The program's Normal is the format's default paragraph style, whatever this file calls it.
std::int32_t PredefinedNumberOf(const TStyleDef& style, const std::string& name) {
    if (style.Name == "Standard" || name == "Default Paragraph Style") return 0;
    return PredefinedNumberOfName(name);
}

// Flattens the file's style chains into complete formats. ApplyCommonStyles has to run before the
// body asks for paragraph styles, since it fills the list indexes they refer to. Resolved
// paragraph styles are cached by name.
class TStyleResolver {
public:
    TStyleResolver(TDocument& doc, const TStyles& styles) : Doc_(doc), Styles_(styles) {}

    void ApplyCommonStyles() {
        std::vector<const TStyleDef*> common;
        for (const auto& [name, style] : Styles_.Paragraph)
            if (style.Common) common.push_back(&style);
        // Gives the place among the common styles, which is how TImportedStyle counts its base and
        // next style; -1 for a name that none of them has.
        const auto indexOf = [&](const std::string& name) {
            for (std::size_t i = 0; i < common.size(); ++i)
                if (common[i]->Name == name) return std::int32_t(i);
            return std::int32_t(-1);
        };
        std::vector<TImportedStyle> imported;
        for (const TStyleDef* style : common) {
            TImportedStyle out;
            out.Name = EncodeFromUtf8(style->DisplayName, TFontManager::SystemDefaultCharSet());
            out.PredefinedNumber = PredefinedNumberOf(*style, out.Name);
            // A style that names itself as parent counts as one without a base.
            out.Base = style->Parent == style->Name ? -1 : indexOf(style->Parent);
            out.Next = indexOf(style->Next);
            out.CharFormat = style->Char;
            out.ParFormat = style->Par;
            // The file's default style has no entry in the style list. Its attributes are
            // therefore written into the styles without a base, under what those set themselves.
            if (out.Base < 0) {
                TCharFormatingState own = Styles_.DefaultParagraph.Char;
                MergeCharFormat(own, style->Char);
                out.CharFormat = own;
                for (int i = 0; i < kParAttributeCount; ++i)
                    if (!out.ParFormat.IsDefined(i)) out.ParFormat[i] = Styles_.DefaultParagraph.Par[i];
            }
            // The imported style holds a size and no percentage, so the percentage is worked out
            // here from the parent's resolved size. A size the style states itself goes before it.
            if (style->SizePercent && !style->Char.IsDefined(caSize))
                out.CharFormat[caSize] = ScaledSize(ParagraphStyle(style->Parent).Char[caSize], *style->SizePercent);
            // The tab table is a whole set of stops, so it is made from the resolved style with
            // the inherited stops included, and moved by the resolved left indent.
            const TResolvedStyle& resolved = ParagraphStyle(style->Name);
            std::vector<TTabChange> tabs = resolved.Tabs;
            for (TTabChange& tab : tabs) tab.Position += resolved.Par.IsDefined(paLeftIndent) ? resolved.Par[paLeftIndent] : 0;
            out.ParFormat[paTabTable] = RegisterTabChanges(Doc_.TabTables(), tabs);
            imported.push_back(std::move(out));
        }
        const std::vector<std::int32_t> indexes = ApplyImportedStyles(Doc_, imported);
        // ApplyImportedStyles may move Normal to the front, so the place in `common` is not the
        // list index.
        for (std::size_t i = 0; i < common.size(); ++i) ListIndexes_[common[i]->Name] = indexes[i];
        // The styles resolved above were cached while ListIndexes_ was still empty and all carry
        // index 0. They have to be resolved again for the body.
        Resolved_.clear();
    }

    const TResolvedStyle& ParagraphStyle(std::string_view name) {
        const auto known = Resolved_.find(name);
        if (known != Resolved_.end()) return known->second;
        TResolvedStyle resolved;
        // Starting from the program's defaults gives a percentage size at the root of a chain
        // something to apply to.
        resolved.Char = DefaultCharFormat();
        MergeCharFormat(resolved.Char, Styles_.DefaultParagraph.Char);
        // Paragraph attributes may stay undefined here; the body handler puts them over its base
        // format.
        resolved.Par = Styles_.DefaultParagraph.Par;
        resolved.Tabs = Styles_.DefaultParagraph.Tabs;
        const std::vector<const TStyleDef*> chain = Chain(Styles_.Paragraph, name);
        // The chain runs from the root to the style named, so nearer styles override farther ones.
        // Tab stops are replaced as a set and not merged.
        for (const TStyleDef* link : chain) {
            Overlay(resolved.Char, *link);
            for (int i = 0; i < kParAttributeCount; ++i)
                if (link->Par.IsDefined(i)) resolved.Par[i] = link->Par[i];
            if (link->HasTabs) resolved.Tabs = link->Tabs;
            if (!link->ListStyle.empty()) resolved.ListStyle = link->ListStyle;
        }
        // Searched from the named style back to the root. An automatic style "P1" with the common
        // parent "Standard" is not in the list itself and so takes the index of "Standard"; with
        // no common style in the chain the index stays 0.
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            const auto index = ListIndexes_.find((*link)->Name);
            if (index != ListIndexes_.end()) {
                resolved.ListIndex = index->second;
                break;
            }
        }
        // Entries of a std::map stay in place when others are added, so the reference returned
        // holds until ApplyCommonStyles clears the cache. An unknown name is cached too, with the
        // default formatting.
        return Resolved_.emplace(std::string(name), std::move(resolved)).first->second;
    }

    TCharFormatingState TextStyle(std::string_view name, const TCharFormatingState& under) const {
        // An unknown or empty chain gives back the format around the span unchanged.
        TCharFormatingState format = under;
        for (const TStyleDef* link : Chain(Styles_.Text, name)) Overlay(format, *link);
        return format;
    }

private:
    static void Overlay(TCharFormatingState& format, const TStyleDef& link) {
        // The size has to be taken before the merge, since a percentage refers to what lies under
        // this style: 24 under a style of 50 percent gives 12.
        const std::int32_t size = format[caSize];
        MergeCharFormat(format, link.Char);
        if (link.SizePercent && !link.Char.IsDefined(caSize)) format[caSize] = ScaledSize(size, *link.SizePercent);
    }

    // The styles from the root of the chain to the style named, each once.
    static std::vector<const TStyleDef*> Chain(const std::map<std::string, TStyleDef, std::less<>>& family,
                                               std::string_view name) {
        std::vector<const TStyleDef*> chain;
        for (auto found = family.find(name); found != family.end() && chain.size() < kMaxStyles;
             found = family.find(found->second.Parent)) {
            // Parents that run in a circle end the chain at the first repeat: from A, with A and B
            // each other's parent, the result is B, A. A parent that does not exist ends it as
            // well.
            if (std::find(chain.begin(), chain.end(), &found->second) != chain.end()) break;
            chain.push_back(&found->second);
        }
        std::reverse(chain.begin(), chain.end());
        return chain;
    }

    TDocument& Doc_;
    const TStyles& Styles_;
    std::map<std::string, TResolvedStyle, std::less<>> Resolved_;
    std::map<std::string, std::int32_t, std::less<>> ListIndexes_;
};

// Returns the object id, or -1 for a picture that is absent or unreadable, upon which the body
// handler tries the frame's next image.
std::int32_t AddPicture(const TZipArchive& archive, TDocument& doc, std::string part, std::int32_t width,
                        std::int32_t height) {
    // Entries are looked up without the leading "./" a reference may have: "./Pictures/a.png"
    // becomes "Pictures/a.png".
    if (part.starts_with("./")) part.erase(0, 2);
    if (part.empty() || !archive.HasEntry(part)) return -1;
    try {
        std::unique_ptr<TDocPicture> picture = CreatePictureFromData(archive.ReadEntry(part, kMaxPictureBytes), doc);
        // The frame's size counts only when both sides are known; otherwise the picture keeps the
        // size it was created with.
        if (width > 0 && height > 0) picture->Width = width, picture->Height = height;
        return doc.Objects().AddObject(std::move(picture));
    } catch (const EGeneralError&) {
        // One bad picture costs only itself, not the whole import. Exceptions of other kinds still
        // pass through.
        return -1;
    }
}

void ApplyPage(TDocument& doc, const TStyles& styles) {
    const auto layout = styles.PageLayouts.find(styles.FirstMasterLayout);
    // Without a layout for the first master page the document keeps its page settings.
    if (layout == styles.PageLayouts.end()) return;
    TPageParams page = doc.PageParams();
    const TPageLayout& from = layout->second;
    // Each measure the layout leaves out keeps the document's value, and negative margins are
    // raised to 0. The orientation has no such fallback and is always taken from the layout.
    page.PageWidth = from.Width.value_or(page.PageWidth);
    page.PageHeight = from.Height.value_or(page.PageHeight);
    page.LeftMargin = std::max(from.Left.value_or(page.LeftMargin), 0);
    page.RightMargin = std::max(from.Right.value_or(page.RightMargin), 0);
    page.TopMargin = std::max(from.Top.value_or(page.TopMargin), 0);
    page.BottomMargin = std::max(from.Bottom.value_or(page.BottomMargin), 0);
    page.Landscape = from.Landscape ? 1 : 0;
    ValidatePageParams(page);
    doc.SetPageParams(page, false);
}

}  // namespace

}  // namespace odt

// Fills the document of the context from the package. A package without content.xml, or one whose
// content.xml has no body, ends in an EGeneralError, an encrypted one in EProtectedDocument; the
// other parts may be absent.
void ReadOpenDocumentTextDocument(TOpenContext& context) {
    using namespace odt;
    TDocument& doc = context.Document;
    const std::unique_ptr<TZipArchive> archive = OpenPackage(context.Window);
    if (!archive->HasEntry("content.xml")) throw EGeneralError("the package has no part \"content.xml\"");
    TManifestHandler manifest;
    ParseOptionalPart(*archive, "META-INF/manifest.xml", manifest);
    // This has to come before the other parts are parsed, so that an encrypted package is reported
    // as protected and not as broken XML.
    if (manifest.Encrypted) throw EProtectedDocument{};

    TStyles styles;
    TImportedFonts fonts;
    // One reader serves styles.xml and the head of content.xml, so both fill the same TStyles and
    // share the registered fonts.
    TStylesReader stylesReader(styles, fonts);
    TStylesHandler stylesHandler(stylesReader);
    ParseOptionalPart(*archive, "styles.xml", stylesHandler);
    TMetaHandler meta;
    ParseOptionalPart(*archive, "meta.xml", meta);
    ApplyPackageProperties(doc, meta.Properties);
    TSettingsHandler settings;
    ParseOptionalPart(*archive, "settings.xml", settings);

    TStyleResolver resolver(doc, styles);
    // The context refers to `styles` and does not copy it, so the automatic styles that
    // content.xml adds later are seen by the body. The three functions are set below and must be
    // there before the body starts.
    TBodyContext body{styles, DefaultCharFormat(), DefaultParFormat(), {}, {}, {}};
    body.ParagraphStyle = [&](std::string_view name) -> const TResolvedStyle& { return resolver.ParagraphStyle(name); };
    body.TextStyle = [&](std::string_view name, const TCharFormatingState& under) {
        return resolver.TextStyle(name, under);
    };
    body.Picture = [&](const std::string& part, std::int32_t width, std::int32_t height) {
        return AddPicture(*archive, doc, part, width, height);
    };
    // Empty until the body element is met, which also tells afterwards whether there was one.
    std::optional<TBodyHandler> handler;
    TContentHandler content(stylesReader, [&]() -> TBodyHandler& {
        // By now all styles are read. The style list must be in place before the first paragraph
        // asks for an index into it, and the file's default characters go over the program's
        // before the handler uses them.
        resolver.ApplyCommonStyles();
        MergeCharFormat(body.BaseChar, styles.DefaultParagraph.Char);
        return handler.emplace(doc, body);
    });
    ParsePackagePart(*archive, "content.xml", Namespaces(), content);
    if (!handler) throw EGeneralError("the part \"content.xml\" has no body");
    // Writes any paragraph end still held back, and so has to come before the character count and
    // the loss flag are taken.
    handler->Finish();

    ApplyPage(doc, styles);
    if (styles.DefaultTab) doc.TabTables().SetDefaultTabInterval(std::clamp(*styles.DefaultTab, 0, kMaxTwips24));
    // A zoom of 0 means that the settings gave none, and the document's own scale stays.
    if (settings.Zoom > 0) doc.ApplyZoomScales(settings.Zoom);
    if (handler->Output().LostData()) doc.DocState.Include(dsDataLost);
    context.Options.CharCount = handler->Output().CharCount();
}
