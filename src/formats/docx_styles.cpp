// The style sheet and the list definitions of an Office Open XML package.
#include "formats/docx_parts.h"
#include "formats/package_xml.h"

namespace docx {

namespace {

// Counted in bytes, not characters: a longer level text is cut to its first 64 bytes.
constexpr std::size_t kMaxLevelText = 64;

// The comparison is exact and case-sensitive. A format not listed here falls through to Decimal,
// so a level with an unusual number format still counts in digits instead of losing its numbers.
TListNumberStyle NumberStyleOf(std::string_view format) {
    if (format == "lowerLetter") return TListNumberStyle::LowerLetter;
    if (format == "upperLetter") return TListNumberStyle::UpperLetter;
    if (format == "lowerRoman") return TListNumberStyle::LowerRoman;
    if (format == "upperRoman") return TListNumberStyle::UpperRoman;
    if (format == "bullet") return TListNumberStyle::Bullet;
    if (format == "none") return TListNumberStyle::None;
    return TListNumberStyle::Decimal;
}

// The range starts at 0 because negative values have uses of their own in the numbering: -1 marks
// an instance without a usable abstract id, and CounterKey builds negative keys for instances that
// count by themselves.
std::optional<std::int32_t> IdAttribute(std::span<const TXmlAttribute> attributes, std::string_view local) {
    return IntAttribute(attributes, nsW, local, 0, INT32_MAX);
}

// Which property list the elements being read belong to.
enum class TTarget { None, Run, Par };

// Follows the style sheet with two pieces of state: Style_ is non-null while a style element is
// open, and Target_ names the property list being read. A style is gathered in Current_ and moved
// into the sheet only at its end tag, so Run_ and Par_ point at this handler's own member or at
// the defaults, and growth of the style list cannot leave them dangling.
class TStylesHandler final : public TXmlHandler {
public:
    TStylesHandler(TStyles& styles, TFontTable& fonts) : Styles_(styles), Fonts_(fonts) {}

    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        // Comes before the namespace and name tests: inside a property list each element belongs
        // to the property parser, and a child that shares a name with a style's own elements must
        // not overwrite the style's fields.
        if (Target_ == TTarget::Run) return ApplyRunProperty(name, attributes, *Run_, Fonts_);
        if (Target_ == TTarget::Par) return ApplyParProperty(name, attributes, *Par_);
        if (name.Space != nsW) return;
        const std::string_view local = name.Local;
        const auto value = FindAttribute(attributes, nsW, "val");
        if (local == "style") return BeginStyle(attributes);
        if (local == "rPr") return Begin(TTarget::Run);
        if (local == "pPr") return Begin(TTarget::Par);
        // Has to stay below the property list cases, which are also accepted outside a style. The
        // elements that follow need both an open style and a val attribute, otherwise they are
        // skipped.
        if (Style_ == nullptr || !value) return;
        if (local == "name") Style_->Name = *value;
        else if (local == "basedOn") Style_->BaseId = *value;
        else if (local == "next") Style_->NextId = *value;
    }

    void EndElement(const TXmlName& name) override {
        if (name.Space != nsW) return;
        if (name.Local == "rPr" || name.Local == "pPr") Target_ = TTarget::None;
        else if (name.Local == "style") EndStyle();
    }
    void Text(std::string_view) override {}

private:
    void BeginStyle(std::span<const TXmlAttribute> attributes) {
        // A style without a type counts as a paragraph style. A type other than paragraph and
        // character still opens Current_, so that its properties are collected there and dropped
        // by EndStyle; left unopened, they would end up in the document's defaults.
        const std::string_view type = FindAttribute(attributes, nsW, "type").value_or("paragraph");
        Kind_ = type == "paragraph" ? Kind::Paragraph : type == "character" ? Kind::Character : Kind::Other;
        Current_ = {};
        Current_.Id = FindAttribute(attributes, nsW, "styleId").value_or("");
        const auto isDefault = FindAttribute(attributes, nsW, "default");
        Current_.IsDefault = isDefault && (*isDefault == "1" || *isDefault == "true" || *isDefault == "on");
        Style_ = &Current_;
    }

    void EndStyle() {
        if (Style_ == nullptr) return;
        // Cleared even when the style is then dropped, because Begin takes a null Style_ as the
        // sign that properties belong to the defaults.
        Style_ = nullptr;
        // The limit applies to paragraph and character styles separately, and a style beyond it is
        // left out without an error. Paragraph styles keep the order of the file, character styles
        // are stored under their id.
        if (Kind_ == Kind::Paragraph && Styles_.Paragraph.size() < kMaxStyles)
            Styles_.Paragraph.push_back(std::move(Current_));
        else if (Kind_ == Kind::Character && Styles_.Character.size() < kMaxStyles)
            Styles_.Character.emplace(Current_.Id, std::move(Current_));
    }

    // Outside a style, the properties are the document's defaults.
    void Begin(TTarget target) {
        // Both pointers are set whichever list opens, so a target other than None guarantees that
        // StartElement can dereference either.
        Target_ = target;
        Run_ = Style_ != nullptr ? &Style_->Run : &Styles_.DefaultRun;
        Par_ = Style_ != nullptr ? &Style_->Par : &Styles_.DefaultPar;
    }

    enum class Kind { Paragraph, Character, Other };
    TStyles& Styles_;
    TFontTable& Fonts_;
    TStyleDef Current_;
    TStyleDef* Style_ = nullptr;
    Kind Kind_ = Kind::Other;
    TTarget Target_ = TTarget::None;
    TRunProps* Run_ = nullptr;
    TParProps* Par_ = nullptr;
};

// Three pointers follow the nesting of the part: Levels_ for the open abstract list, Level_ for a
// level inside it and Instance_ for an open num element. A null pointer means that the surrounding
// element had no usable id or exceeded the limit, and its content is then passed over instead of
// being stored in the wrong place.
class TNumberingHandler final : public TXmlHandler {
public:
    explicit TNumberingHandler(TNumbering& numbering) : Numbering_(numbering) {}

    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        // Set by a pPr even when no level is open, so the content of such a list is swallowed here
        // and its elements are not mistaken for numbering values.
        if (InLevelPar_) {
            if (Level_ != nullptr) ApplyParProperty(name, attributes, Level_->Par);
            return;
        }
        if (name.Space != nsW) return;
        const std::string_view local = name.Local;
        if (local == "abstractNum") {
            const auto id = IdAttribute(attributes, "abstractNumId");
            // The size is tested before operator[] because that call creates the entry. Below the
            // limit a repeated id reopens the entry it already has; once the map is full, even a
            // known id is refused.
            Levels_ = id && Numbering_.Abstract.size() < kMaxLists ? &Numbering_.Abstract[*id] : nullptr;
        } else if (local == "lvl") {
            // A list has nine levels, 0 to 8, the same range TNumbering::Level checks. Without a
            // usable ilvl the level's children are skipped.
            const auto level = IntAttribute(attributes, nsW, "ilvl", 0, 8);
            Level_ = Levels_ != nullptr && level ? &(*Levels_)[std::size_t(*level)] : nullptr;
        } else if (local == "pPr") {
            InLevelPar_ = true;
        } else if (local == "num") {
            const auto id = IdAttribute(attributes, "numId");
            Instance_ = id && Numbering_.Instances.size() < kMaxLists ? &Numbering_.Instances[*id] : nullptr;
        } else if (local == "lvlOverride") {
            // -1 means that no level is being overridden; Value then ignores a startOverride,
            // which would otherwise index the array with a negative number.
            Override_ = IntAttribute(attributes, nsW, "ilvl", 0, 8).value_or(-1);
        } else {
            Value(local, attributes);
        }
    }

    void EndElement(const TXmlName& name) override {
        if (name.Space != nsW) return;
        if (name.Local == "pPr") InLevelPar_ = false;
        else if (name.Local == "lvl") Level_ = nullptr;
        else if (name.Local == "abstractNum") Levels_ = nullptr;
        else if (name.Local == "num") Instance_ = nullptr;
        else if (name.Local == "lvlOverride") Override_ = -1;
    }
    void Text(std::string_view) override {}

private:
    void Value(std::string_view local, std::span<const TXmlAttribute> attributes) {
        const auto value = FindAttribute(attributes, nsW, "val");
        if (!value) return;
        // An open instance takes all values and returns, so of a num element only the abstract id
        // and the start numbers are kept. Level_ is null here anyway, since levels open only
        // inside an abstract list.
        if (Instance_ != nullptr) {
            // An unusable id becomes -1. Abstract ids are not negative, so Level later finds no
            // definition for this instance and returns null.
            if (local == "abstractNumId") Instance_->Abstract = IdAttribute(attributes, "val").value_or(-1);
            else if (local == "startOverride" && Override_ >= 0)
                Instance_->StartOverride[std::size_t(Override_)] = IntAttribute(attributes, nsW, "val", 0, INT32_MAX);
            return;
        }
        if (Level_ == nullptr) return;
        if (local == "start") Level_->Start = IntAttribute(attributes, nsW, "val", 0, INT32_MAX).value_or(1);
        else if (local == "numFmt") Level_->Style = NumberStyleOf(*value);
        else if (local == "lvlText") Level_->Text = value->substr(0, kMaxLevelText);
    }

    TNumbering& Numbering_;
    TNumberingLevels* Levels_ = nullptr;
    TNumberingLevel* Level_ = nullptr;
    TNumberingInstance* Instance_ = nullptr;
    int Override_ = -1;
    bool InLevelPar_ = false;
};

}  // namespace

// Resolves in two steps, from the instance to its abstract id and from there to the levels: with
// numId 5 referring to abstract list 2, level 0 is entry 0 of list 2. Null means an unknown
// instance, an unknown abstract list or a level outside 0 to 8. The pointer leads into this
// object, so it is valid only as long as the entry is.
const TNumberingLevel* TNumbering::Level(std::int32_t numId, std::int32_t level) const {
    const auto instance = Instances.find(numId);
    if (instance == Instances.end() || level < 0 || level > 8) return nullptr;
    const auto levels = Abstract.find(instance->second.Abstract);
    return levels == Abstract.end() ? nullptr : &levels->second[std::size_t(level)];
}

std::int32_t TNumbering::Start(std::int32_t numId, std::int32_t level) const {
    const TNumberingLevel* found = Level(numId, level);
    if (found == nullptr) return 1;
    // A level found above proves that the instance exists and that the level is within 0 to 8, so
    // at() cannot throw and the index is in range. With a level start of 1 and an override of 4
    // the result is 4.
    const auto& override = Instances.at(numId).StartOverride[std::size_t(level)];
    return override.value_or(found->Start);
}

// Instances of one abstract list share a counter and continue each other's numbers, unless an
// instance overrides a start. If numIds 3 and 4 both refer to abstract list 7, both get key 7;
// once numId 4 overrides the start of any level, its key becomes -1 - 4 = -5 and it counts alone
// on all levels.
std::int64_t TNumbering::CounterKey(std::int32_t numId) const {
    const auto instance = Instances.find(numId);
    if (instance == Instances.end()) return -1 - std::int64_t{numId};
    for (const auto& start : instance->second.StartOverride)
        if (start) return -1 - std::int64_t{numId};
    return instance->second.Abstract;
}

// The part is optional: without it the numbering stays as it was, and look-ups in an empty one
// give null levels and a start of 1.
void ReadNumbering(const TZipArchive& archive, const std::string& part, TNumbering& numbering) {
    if (part.empty() || !archive.HasEntry(part)) return;
    TNumberingHandler handler(numbering);
    ParsePackagePart(archive, part, Namespaces(), handler);
}

// A package without this part leaves the styles and defaults as the caller set them up.
void ReadStyles(const TZipArchive& archive, const std::string& part, TStyles& styles, TFontTable& fonts) {
    if (part.empty() || !archive.HasEntry(part)) return;
    TStylesHandler handler(styles, fonts);
    ParsePackagePart(archive, part, Namespaces(), handler);
}

}  // namespace docx
