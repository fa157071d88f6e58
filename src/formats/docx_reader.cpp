/*
 * Reads a WordprocessingML package into the document model; ReadOfficeOpenXmlDocument at the end
 * drives everything else. Relationships locate the parts, and the order of reading matters: theme
 * fonts come before styles, whose run properties look them up at once, and styles are resolved
 * into a TBodyContext before TBodyHandler streams the main part. Small handlers collect settings
 * and core properties on the way, and pictures are loaded through a callback when the body meets
 * them. A package without its main part is refused with an error, while absent settings or
 * properties just leave the defaults.
 */
#include "formats/docx_reader.h"

#include <algorithm>

#include "formats/docx_body.h"
#include "formats/docx_parts.h"
#include "formats/imported_styles.h"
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

namespace docx {

namespace {

// The limit passed when one picture entry is read: 64 << 20 is 67,108,864 bytes, or 64 MiB.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{64} << 20;
// The size text takes where no style says: the format's own default.
constexpr std::int32_t kDefaultSize = 20;
// The zoom kinds named by w:zoom, in the document's order (as set, whole page, page width, text width).
constexpr std::pair<std::string_view, std::uint8_t> kZoomKinds[] = {
    {"none", 0}, {"fullPage", 3}, {"bestFit", 1}, {"textFit", 2}};

// Falls back to the usual name both when no relationship has the type and when its target is
// external. The name returned may still be absent from the archive, so readers check for the
// entry.
std::string PartOf(const TRelationships& relationships, std::string_view type, const std::string& usual) {
    const auto found = relationships.find(TypeKey(type));
    return found != relationships.end() && !found->second.empty() ? found->second : usual;
}

// The tab interval and view kind go straight into the document, but the zoom is held in Zoom until
// the page is set. Zoom stays 0 when the settings name none.
class TSettingsHandler final : public TXmlHandler {
public:
    explicit TSettingsHandler(TDocument& doc) : Doc_(doc) {}
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        if (name.Is(nsW, "defaultTabStop")) {
            if (const auto tab = IntAttribute(attributes, nsW, "val", 0, kMaxTwips24))
                Doc_.TabTables().SetDefaultTabInterval(*tab);
        } else if (name.Is(nsW, "zoom")) {
            const auto percent = IntAttribute(attributes, nsW, "percent", 0, INT32_MAX);
            // A percentage out of range becomes 100 rather than the nearest limit.
            if (percent) Zoom = *percent < kMinZoom || *percent > kMaxZoom ? 100 : *percent;
            const auto kind = FindAttribute(attributes, nsW, "val");
            for (const auto& [word, value] : kZoomKinds)
                if (kind && *kind == word) Doc_.ViewKind = value;
        }
    }
    void EndElement(const TXmlName&) override {}
    void Text(std::string_view) override {}
    std::int32_t Zoom = 0;

private:
    TDocument& Doc_;
};

// Field_ points into Properties only between the start and the end of a known element. A child
// element inside resets it, so only fields of plain text are stored.
class TCorePropertiesHandler final : public TXmlHandler {
public:
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute>) override {
        Field_ = FieldOf(name);
        if (Field_ != nullptr) Collector_.Start();
    }
    void EndElement(const TXmlName&) override {
        if (Field_ != nullptr) *Field_ = Collector_.Take();
        Field_ = nullptr;
    }
    void Text(std::string_view text) override { Collector_.Add(text); }
    TPackageProperties Properties;

private:
    // Null means the element isn't one the document keeps, and its text is then not stored.
    std::string* FieldOf(const TXmlName& name) {
        if (name.Is(nsDc, "title")) return &Properties.Title;
        if (name.Is(nsDc, "subject")) return &Properties.Subject;
        if (name.Is(nsDc, "creator")) return &Properties.Author;
        if (name.Is(nsCp, "keywords")) return &Properties.Keywords;
        if (name.Is(nsDc, "description")) return &Properties.Comment;
        if (name.Is(nsCp, "lastModifiedBy")) return &Properties.LastAuthor;
        if (name.Is(nsDcTerms, "created")) return &Properties.Created;
        return nullptr;
    }
    std::string* Field_ = nullptr;
    TXmlTextCollector Collector_;
};

// When the part is absent the handler is never called and keeps its initial values.
template <typename Handler>
void ParseOptionalPart(const TZipArchive& archive, const std::string& part, Handler& handler) {
    if (!part.empty() && archive.HasEntry(part)) ParsePackagePart(archive, part, Namespaces(), handler);
}

// The styles from the root of a chain to `style`, each once.
template <typename Lookup>
std::vector<const TStyleDef*> Chain(const TStyleDef& style, Lookup&& byId) {
    std::vector<const TStyleDef*> chain{&style};
    // The walk ends at a base that can't be found, at one already in the chain, or at the cap. If
    // A is based on B and B on A, the chain for A is B, A instead of an endless loop.
    while (chain.size() < kMaxStyles) {
        const TStyleDef* base = byId(chain.back()->BaseId);
        if (base == nullptr || std::find(chain.begin(), chain.end(), base) != chain.end()) break;
        chain.push_back(base);
    }
    // Root first, so that overlaying the links in order lets the derived style win over its bases.
    // The pointers lead into the caller's TStyles, which must not change while the chain is in
    // use.
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Prepares the styles twice: as entries in the document's own style list, which keep their base
// links, and as flattened properties in the context, so that the body reader needn't walk chains.
class TStyleResolver {
public:
    TStyleResolver(TDocument& doc, const TStyles& styles, TBodyContext& context)
        : Doc_(doc), Styles_(styles), Context_(context) {}

    void Resolve() {
        Context_.BaseRun = Styles_.DefaultRun;
        if (!Context_.BaseRun.Format.IsDefined(caSize)) Context_.BaseRun.Format[caSize] = kDefaultSize;
        Context_.BasePar = Styles_.DefaultPar;
        const auto& paragraph = Styles_.Paragraph;
        // All ids are registered before any style is imported, because a base or next style may
        // stand later in the file. The first style wins both for a repeated id and for the default
        // mark.
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            Context_.StyleIds.emplace(paragraph[i].Id, std::int32_t(i));
            if (paragraph[i].IsDefault && Context_.DefaultStyle < 0) Context_.DefaultStyle = std::int32_t(i);
        }
        std::vector<TImportedStyle> imported;
        // Import appends to StylePar and StyleRun, so going through the list in order is what
        // keeps their indexes equal to those in StyleIds.
        for (const TStyleDef& style : paragraph) imported.push_back(Import(style));
        Context_.StyleIndexes = ApplyImportedStyles(Doc_, imported);
        for (const auto& [id, style] : Styles_.Character) {
            // The document defaults are left out here: attributes the character style doesn't
            // define must stay undefined, or they would override those of the paragraph.
            TRunProps run;
            for (const TStyleDef* link : Chain(style, [&](const std::string& base) { return CharacterStyle(base); }))
                Overlay(run, link->Run);
            Context_.CharacterRuns.emplace(id, run);
        }
    }

private:
    const TStyleDef* ParagraphStyle(const std::string& id) const {
        const auto found = Context_.StyleIds.find(id);
        return found == Context_.StyleIds.end() ? nullptr : &Styles_.Paragraph[std::size_t(found->second)];
    }
    const TStyleDef* CharacterStyle(const std::string& id) const {
        const auto found = Styles_.Character.find(id);
        return found == Styles_.Character.end() ? nullptr : &found->second;
    }
    std::int32_t IndexOf(const std::string& id) const {
        const auto found = Context_.StyleIds.find(id);
        return found == Context_.StyleIds.end() ? -1 : found->second;
    }

    // The context gets the whole chain's properties, while the imported style gets just its own,
    // since the rest reaches it through Base.
    TImportedStyle Import(const TStyleDef& style) {
        TParProps par;
        TRunProps run;
        for (const TStyleDef* link : Chain(style, [&](const std::string& id) { return ParagraphStyle(id); })) {
            Overlay(par, link->Par);
            Overlay(run, link->Run);
        }
        Context_.StylePar.push_back(par);
        Context_.StyleRun.push_back(run);
        TImportedStyle imported;
        // A style without a name goes by its id.
        const std::string& name = style.Name.empty() ? style.Id : style.Name;
        imported.Name = EncodeFromUtf8(name, TFontManager::SystemDefaultCharSet());
        imported.PredefinedNumber = PredefinedNumberOfName(imported.Name);
        const std::int32_t self = IndexOf(style.Id);
        // A style that names itself as its base is treated as having none, as is one whose base is
        // unknown.
        imported.Base = IndexOf(style.BaseId) == self ? -1 : IndexOf(style.BaseId);
        imported.Next = IndexOf(style.NextId);
        imported.CharFormat = style.Run.Format;
        imported.ParFormat = style.Par.Format;
        // A style without a base has nothing to inherit the document defaults from, so they are
        // merged beneath its own attributes. With a default size of 20, a root style that sets 28
        // gets 28, and one that sets no size gets 20; derived styles receive them through their
        // root.
        if (imported.Base < 0) {
            TCharFormatingState own = Context_.BaseRun.Format;
            MergeCharFormat(own, style.Run.Format);
            imported.CharFormat = own;
            TParFormatingState ownPar = Context_.BasePar.Format;
            for (int i = 0; i < kParAttributeCount; ++i)
                if (style.Par.Format.IsDefined(i)) ownPar[i] = style.Par.Format[i];
            imported.ParFormat = ownPar;
        }
        // The tab table is a single attribute, not merged tab by tab, so it is built from the
        // changes of the whole chain rather than from the style's own.
        imported.ParFormat[paTabTable] = RegisterTabChanges(Doc_.TabTables(), par.Tabs);
        return imported;
    }

    TDocument& Doc_;
    const TStyles& Styles_;
    TBodyContext& Context_;
};

// Returns the new object's id, or -1 when the relationship is unknown or external, the entry is
// absent or the data can't be read.
std::int32_t AddPicture(const TZipArchive& archive, TDocument& doc, const TRelationships& relationships,
                        const std::string& id, std::int32_t width, std::int32_t height) {
    const auto target = relationships.find(id);
    if (target == relationships.end() || target->second.empty() || !archive.HasEntry(target->second)) return -1;
    // A bad picture costs only itself and the import goes on; exceptions of other types still pass
    // through.
    try {
        const std::vector<std::uint8_t> bytes = archive.ReadEntry(target->second, kMaxPictureBytes);
        std::unique_ptr<TDocPicture> picture = CreatePictureFromData(bytes, doc);
        // The size is replaced only when both sides are given: 1440 by 0 keeps the picture's own
        // width and height, so it isn't distorted.
        if (width > 0 && height > 0) picture->Width = width, picture->Height = height;
        return doc.Objects().AddObject(std::move(picture));
    } catch (const EGeneralError&) {
        return -1;
    }
}

}  // namespace

}  // namespace docx

void ReadOfficeOpenXmlDocument(TOpenContext& context) {
    using namespace docx;
    TDocument& doc = context.Document;
    const std::unique_ptr<TZipArchive> archive = OpenPackage(context.Window);
    const std::string main = MainPartName(*archive);
    // MainPartName may return its fallback unchecked, so this is where a package without a main
    // part is caught.
    if (!archive->HasEntry(main)) throw EGeneralError("the package has no part \"" + main + "\"");
    const TRelationships relationships = ReadRelationships(*archive, main);

    TFontTable fonts;
    ReadThemeFonts(*archive, PartOf(relationships, "theme", "word/theme/theme1.xml"), fonts);
    TStyles styles;
    ReadStyles(*archive, PartOf(relationships, "styles", "word/styles.xml"), styles, fonts);
    TNumbering numbering;
    ReadNumbering(*archive, PartOf(relationships, "numbering", "word/numbering.xml"), numbering);
    TSettingsHandler settings(doc);
    ParseOptionalPart(*archive, PartOf(relationships, "settings", "word/settings.xml"), settings);
    TCorePropertiesHandler core;
    // Core properties hang on the package's own relationships, not on those of the main part,
    // hence the second read with an empty name.
    ParseOptionalPart(*archive, PartOf(ReadRelationships(*archive, ""), "core-properties", "docProps/core.xml"), core);
    ApplyPackageProperties(doc, core.Properties);

    // The context holds references to `numbering` and `fonts`, so both must outlive the body
    // handler.
    TBodyContext body{numbering, fonts};
    TStyleResolver(doc, styles, body).Resolve();
    // The callback captures locals by reference and so is valid only within this function, which
    // covers the whole parse of the main part.
    body.Picture = [&](const std::string& id, std::int32_t width, std::int32_t height) {
        return AddPicture(*archive, doc, relationships, id, width, height);
    };
    TBodyHandler handler(doc, body);
    ParsePackagePart(*archive, main, Namespaces(), handler);
    // Finish must come before the page, the loss flag and the character count are read, as it ends
    // what the part left open.
    handler.Finish();

    TPageParams page = handler.Page();
    // The page is copied and validated first because its values come from the file.
    ValidatePageParams(page);
    doc.SetPageParams(page, false);
    if (settings.Zoom > 0) doc.ApplyZoomScales(settings.Zoom);
    if (handler.Output().LostData()) doc.DocState.Include(dsDataLost);
    context.Options.CharCount = handler.Output().CharCount();
}
