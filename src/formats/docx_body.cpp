/*
 * Turns the XML events of a word-processing body into paragraphs, text, tabs and pictures of the
 * document. StartElement, Text and EndElement take the events in document order, and Finish must
 * follow the last one. Flags and counters carry the context from one event to the next: the depth
 * of a skipped subtree, whose properties are being read, which fields and tables are open.
 * Formatting is held back until content needs it, and a paragraph end inside a table waits until
 * it is known whether a cell or a row ends there.
 */
#include "formats/docx_body.h"

#include <algorithm>
#include <charconv>

#include "formats/package_xml.h"
#include "formats/rtf_limits.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "model/tab_manager.h"

namespace docx {

namespace {

// An inch is 914400 EMU and 1440 twips, and 914400 / 1440 = 635.
constexpr std::int32_t kEmuPerTwip = 635;
constexpr std::size_t kMaxFieldDepth = 64;

// The prefixes of the markup a mc:Choice may require for us to take it.
constexpr std::string_view kUnderstoodPrefixes[] = {"w", "r", "wp", "wp14", "a", "pic"};

// Fails on the first prefix that is not in the table: "wp14 wps" gets past wp14 and fails on wps.
// An empty list passes, as it requires nothing.
bool UnderstandsAll(std::string_view required) {
    while (!required.empty()) {
        const std::size_t space = std::min(required.find(' '), required.size());
        const std::string_view prefix = required.substr(0, space);
        if (!prefix.empty() &&
            std::find(std::begin(kUnderstoodPrefixes), std::end(kUnderstoodPrefixes), prefix) == std::end(kUnderstoodPrefixes))
            return false;
        // After the last prefix there is no space to remove, and space + 1 would lie past the end
        // of the view.
        required.remove_prefix(std::min(space + 1, required.size()));
    }
    return true;
}

// Parts of the body that hold nothing the document keeps: revisions of text and
// of properties, table and content-control settings, and text boxes, which are
// documents of their own.
constexpr std::string_view kSkippedW[] = {"del",     "moveFrom",  "delText",   "instrText", "rPrChange",
                                          "pPrChange", "sectPrChange", "tblPr", "tblGrid",   "trPr",
                                          "tcPr",    "sdtPr",     "sdtEndPr",  "txbxContent", "fldData",
                                          "tblPrEx", "customXmlPr", "smartTagPr"};

bool IsSkippedW(std::string_view local) {
    return std::find(std::begin(kSkippedW), std::end(kSkippedW), local) != std::end(kSkippedW);
}

std::int32_t EmuToTwips(std::optional<std::string_view> emu) {
    if (!emu) return 0;
    const auto value = ParseInteger(*emu);
    // A missing, unreadable, zero or negative size gives 0, and 914400 gives 1440.
    return value && *value > 0 ? ClampInt(*value / kEmuPerTwip, 0, kMaxTwips24) : 0;
}

// A length of a VML style ("width:72pt;height:1in") in twips; 0 when missing.
std::int32_t VmlLength(std::string_view style, std::string_view property) {
    for (std::size_t at = style.find(property); at != std::string_view::npos; at = style.find(property, at + 1)) {
        // The name must start a declaration, so the "width" in "mso-width-percent" is passed over.
        // A longer name that merely begins with it fails the colon test below.
        if (at > 0 && style[at - 1] != ';' && style[at - 1] != ' ') continue;
        std::string_view rest = style.substr(at + property.size());
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty() || rest.front() != ':') continue;
        rest.remove_prefix(1);
        double value = 0;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        // Written as !(value > 0) so that a NaN, which from_chars can read, is turned away too.
        if (error != std::errc() || !(value > 0) || value > 1e7) return 0;
        const std::string_view unit(end, std::size_t(rest.data() + rest.size() - end));
        // A number without a known unit counts as points. 72pt gives 72 * 20 = 1440, the same as
        // 1in or 96px.
        double twips = value * 20;  // points
        if (unit.starts_with("in")) twips = value * 1440;
        else if (unit.starts_with("cm")) twips = value * 1440 / 2.54;
        else if (unit.starts_with("mm")) twips = value * 144 / 2.54;
        else if (unit.starts_with("px")) twips = value * 15;
        // Limited before the cast, so that a large value fits the integer.
        return static_cast<std::int32_t>(std::min(twips, double(kMaxTwips24)));
    }
    return 0;
}

void OverlayFormat(TParFormatingState& into, const TParFormatingState& from) {
    for (int i = 0; i < kParAttributeCount; ++i)
        if (from.IsDefined(i)) into[i] = from[i];
}

}  // namespace

TBodyHandler::TBodyHandler(TDocument& doc, TBodyContext& context)
    : Doc_(doc), Context_(context), Out_(doc), Page_(doc.PageParams()), ParFormat_(DefaultParFormat()) {}

// Besides deciding what to pass over, this records the branch taken in an mc:AlternateContent. The
// flag at the back of Alternates_ turns true with the first Choice that is understood, and then
// later Choices and the Fallback are skipped.
bool TBodyHandler::StartsSkipped(const TXmlName& name, std::span<const TXmlAttribute> attributes) {
    if (name.Space == nsW) {
        // An rPr inside pPr has to be skipped: EndElement leaves the property mode at a closing
        // rPr, and the paragraph properties after it would be missed. A sectPr in there is passed
        // over as well.
        if (Props_ == TProps::Paragraph) return name.Local == "rPr" || name.Local == "sectPr" || IsSkippedW(name.Local);
        return IsSkippedW(name.Local);
    }
    if (name.Is(nsV, "textbox")) return true;
    if (name.Space != nsMc || Alternates_.empty()) return false;
    if (name.Local == "Choice") {
        const bool take = !Alternates_.back() &&
                          UnderstandsAll(FindAttribute(attributes, kXmlNoNamespace, "Requires").value_or(""));
        if (take) Alternates_.back() = true;
        return !take;
    }
    if (name.Local == "Fallback") {
        const bool take = !Alternates_.back();
        Alternates_.back() = true;
        return !take;
    }
    return false;
}

void TBodyHandler::StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) {
    // Skip_ counts the open elements of a skipped subtree: a del holding an r holding a t raises
    // it to 3, and their ends bring it back to 0. Testing it first keeps markup inside the subtree
    // from changing Alternates_.
    if (Skip_ > 0 || StartsSkipped(name, attributes)) {
        ++Skip_;
        return;
    }
    if (Props_ == TProps::Paragraph) return ApplyParProperty(name, attributes, ParDirect_);
    if (Props_ == TProps::Run) return ApplyRunProperty(name, attributes, RunDirect_, Context_.Fonts);
    if (name.Is(nsMc, "AlternateContent")) {
        Alternates_.push_back(false);
        return;
    }
    if (InSection_) return ApplySection(name.Local, attributes);
    // The first element other than pPr fixes the paragraph's format, so pPr has to come before the
    // content. The children of pPr were handled by the Props_ test above.
    if (InParagraph_ && !ParagraphStarted_ && !name.Is(nsW, "pPr")) StartParagraphContent();
    if (name.Space == nsW) return StartW(name.Local, attributes);
    if (InDrawing_) StartDrawing(name, attributes);
}

void TBodyHandler::StartW(std::string_view local, std::span<const TXmlAttribute> attributes) {
    const bool showing = !InFieldInstructions();
    if (local == "p") return BeginParagraph();
    if (local == "pPr") {
        Props_ = TProps::Paragraph;
    } else if (local == "r") {
        // A run starts with no formatting of its own. The dirty flag makes the next output set the
        // format again, even when the run has no rPr.
        RunDirect_ = {};
        RunDirty_ = true;
    } else if (local == "rPr") {
        Props_ = TProps::Run;
        RunDirty_ = true;
    } else if (local == "t") {
        InText_ = true;
    } else if (local == "tab" || local == "ptab") {
        // The format is applied first, or the tab would take that of the text before it. The other
        // special characters below follow the same pattern.
        if (showing) ApplyRunFormat(), Out_.AppendSpecial(scTab);
    } else if (local == "br") {
        const auto type = FindAttribute(attributes, nsW, "type");
        // Types other than page, such as column, become a line break.
        if (showing) ApplyRunFormat(), Out_.AppendSpecial(type && *type == "page" ? scPageBreak : scLineBreak);
    } else if (local == "cr") {
        if (showing) ApplyRunFormat(), Out_.AppendSpecial(scLineBreak);
    } else if (local == "noBreakHyphen") {
        if (showing) ApplyRunFormat(), Out_.AppendSpecial(scNonbreakingHyphen);
    } else if (local == "softHyphen") {
        if (showing) ApplyRunFormat(), Out_.AppendSpecial(scOptionalHyphen);
    } else if (local == "sym") {
        if (showing) AppendSymbol(attributes);
    } else if (local == "fldChar") {
        const std::string_view type = FindAttribute(attributes, nsW, "fldCharType").value_or("");
        // True marks a field that is still in its instructions and false one that is in its
        // result: begin pushes true, separate changes it to false, and end removes it.
        if (type == "begin" && Fields_.size() < kMaxFieldDepth) Fields_.push_back(true);
        else if (type == "separate" && !Fields_.empty()) Fields_.back() = false;
        else if (type == "end" && !Fields_.empty()) Fields_.pop_back();
    } else if (local == "tbl") {
        ++TableDepth_;
    } else if (local == "drawing" || local == "pict" || local == "object") {
        InDrawing_ = true;
        // Cleared so that a drawing without an id or a size does not take over those of the one
        // before.
        PictureId_.clear();
        PictureWidth_ = PictureHeight_ = 0;
    } else if (local == "sectPr") {
        // Page settings are read from a sectPr outside paragraphs.
        InSection_ = !InParagraph_;
    }
}

void TBodyHandler::StartDrawing(const TXmlName& name, std::span<const TXmlAttribute> attributes) {
    if (name.Is(nsWp, "extent")) {
        PictureWidth_ = EmuToTwips(FindAttribute(attributes, kXmlNoNamespace, "cx"));
        PictureHeight_ = EmuToTwips(FindAttribute(attributes, kXmlNoNamespace, "cy"));
    } else if (name.Is(nsA, "blip")) {
        // The first id is kept, so a drawing gives at most one picture.
        if (const auto id = FindAttribute(attributes, nsR, "embed"); id && PictureId_.empty()) PictureId_ = *id;
    } else if (name.Is(nsV, "shape")) {
        const std::string_view style = FindAttribute(attributes, kXmlNoNamespace, "style").value_or("");
        PictureWidth_ = VmlLength(style, "width");
        PictureHeight_ = VmlLength(style, "height");
    } else if (name.Is(nsV, "imagedata")) {
        if (const auto id = FindAttribute(attributes, nsR, "id"); id && PictureId_.empty()) PictureId_ = *id;
    }
}

// Makes its tests in the same order as StartElement, so that an end tag is handled in the mode its
// start tag was.
void TBodyHandler::EndElement(const TXmlName& name) {
    if (Skip_ > 0) {
        --Skip_;
        return;
    }
    if (Props_ != TProps::None) {
        if (name.Is(nsW, "pPr") || name.Is(nsW, "rPr")) Props_ = TProps::None;
        return;
    }
    if (name.Is(nsMc, "AlternateContent")) {
        if (!Alternates_.empty()) Alternates_.pop_back();
        return;
    }
    if (name.Space != nsW) return;
    const std::string_view local = name.Local;
    if (InSection_) {
        if (local == "sectPr") InSection_ = false;
        return;
    }
    if (local == "p") {
        EndParagraph();
    } else if (local == "t") {
        InText_ = false;
    } else if (local == "r") {
        RunDirect_ = {};
        RunDirty_ = true;
    } else if (local == "tc") {
        // The end of a cell's last paragraph becomes a cell end, which FlushPending writes as a
        // tab when the next cell's paragraph begins. A row with cells A and B thus becomes one
        // paragraph, A, tab, B, closed at the end of the row.
        if (Pending_ == TPending::ParagraphEnd) Pending_ = TPending::CellEnd;
    } else if (local == "tr") {
        if (Pending_ != TPending::None) Out_.EndParagraph(PendingFormat_);
        Pending_ = TPending::None;
    } else if (local == "tbl") {
        TableDepth_ = std::max(TableDepth_ - 1, 0);
        // The end of a nested table leaves a pending end to the table around it.
        if (TableDepth_ == 0 && Pending_ != TPending::None) Out_.EndParagraph(PendingFormat_);
        if (TableDepth_ == 0) Pending_ = TPending::None;
    } else if ((local == "drawing" || local == "pict" || local == "object") && InDrawing_) {
        AddPicture();
    }
}

void TBodyHandler::Text(std::string_view text) {
    // White space between elements also arrives here and is dropped, as it lies outside a w:t.
    if (!InText_ || Skip_ > 0 || InFieldInstructions()) return;
    ApplyRunFormat();
    Out_.AppendText(text);
}

void TBodyHandler::BeginParagraph() {
    // The end or tab still owed by the paragraph before must be written ahead of the new content.
    FlushPending();
    InParagraph_ = true;
    ParagraphStarted_ = false;
    ParDirect_ = {};
}

void TBodyHandler::FlushPending() {
    if (Pending_ == TPending::ParagraphEnd) Out_.EndParagraph(PendingFormat_);
    else if (Pending_ == TPending::CellEnd) ApplyRunFormat(), Out_.AppendSpecial(scTab);
    Pending_ = TPending::None;
}

// The paragraph's properties are all known once its first content comes:
// defaults, then its style's chain, its list level, and what it sets itself.
void TBodyHandler::StartParagraphContent() {
    ParagraphStarted_ = true;
    // An unknown style id also leads to the default style. If that is negative, no style is laid
    // over the base.
    const std::int32_t style = ParDirect_.Style.empty() ? Context_.DefaultStyle : StyleOf(ParDirect_.Style);
    TParProps props = Context_.BasePar;
    ParagraphRun_ = Context_.BaseRun;
    if (style >= 0) {
        Overlay(props, Context_.StylePar[std::size_t(style)]);
        Overlay(ParagraphRun_, Context_.StyleRun[std::size_t(style)]);
    }
    // The list may be named by the style or by the paragraph, so both are merged into a trial copy
    // to find it. The level's properties then go into props between the two: if the style indents
    // by 200, the level by 720 and the paragraph sets nothing, 720 stands.
    TParProps listed = props;
    Overlay(listed, ParDirect_);
    // A NumId of 0 finds no level, so a paragraph can switch off the list of its style.
    const TNumberingLevel* level =
        listed.NumId && *listed.NumId > 0 ? Context_.Numbering.Level(*listed.NumId, listed.Level.value_or(0)) : nullptr;
    if (level != nullptr) Overlay(props, level->Par);
    Overlay(props, ParDirect_);
    ParFormat_ = DefaultParFormat();
    OverlayFormat(ParFormat_, props.Format);
    ParFormat_[paStyle] = style >= 0 ? Context_.StyleIndexes[std::size_t(style)] : 0;
    ParFormat_[paTabTable] = RegisterTabChanges(Doc_.TabTables(), props.Tabs);
    // A bullet is an attribute of the paragraph, while a number is written into the text by
    // AppendNumber.
    ParFormat_[paBullet] = level != nullptr && level->Style == TListNumberStyle::Bullet ? 1 : 0;
    // AppendNumber changes the output's character format, so the first run has to set its own
    // again.
    RunDirty_ = true;
    if (level != nullptr && level->Style != TListNumberStyle::Bullet) AppendNumber(listed, ParagraphRun_);
}

void TBodyHandler::AppendNumber(const TParProps& props, TRunProps& run) {
    // Needs a NumId and an existing level, which StartParagraphContent has made sure of.
    const std::int32_t numId = *props.NumId;
    const std::int32_t at = props.Level.value_or(0);
    // Lists with the same CounterKey share their counters and go on counting from one another.
    TListCounters& counters = Lists_[Context_.Numbering.CounterKey(numId)];
    counters.Count(at, Context_.Numbering.Start(numId, at));
    const std::string& pattern = Context_.Numbering.Level(numId, at)->Text;
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // %1 to %9 stand for levels 0 to 8. At level 1, with counters 2 and 3 in decimal style,
        // "%1.%2)" gives "2.3)"; a %3 would add nothing there, since its level is deeper than the
        // paragraph's.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const int of = pattern[++i] - '1';
            const TNumberingLevel* level = Context_.Numbering.Level(numId, of);
            if (level != nullptr && of <= at) text += FormatListNumber(counters.Value(of), level->Style);
        } else {
            text += pattern[i];
        }
    }
    // The paragraph has been counted by now, so a level without text still moves the numbering on,
    // but gets no tab.
    if (text.empty()) return;
    TCharFormatingState format = DefaultCharFormat();
    MergeCharFormat(format, run.Format);
    Out_.SetCharFormat(format);
    Out_.AppendText(text);
    Out_.AppendSpecial(scTab);
}

void TBodyHandler::EndParagraph() {
    if (!InParagraph_) return;
    // An empty paragraph had no content to start it, yet it needs its format and list number.
    if (!ParagraphStarted_) StartParagraphContent();
    InParagraph_ = false;
    InText_ = false;
    // Whether a tab or a paragraph end is due shows only at the next tag. The format is copied
    // because the next paragraph overwrites ParFormat_.
    if (TableDepth_ > 0) {
        Pending_ = TPending::ParagraphEnd;
        PendingFormat_ = ParFormat_;
    } else {
        Out_.EndParagraph(ParFormat_);
    }
}

void TBodyHandler::ApplyRunFormat() {
    if (!RunDirty_) return;
    RunDirty_ = false;
    // Later layers win: the paragraph's run format, the character style, then the run's own
    // settings. A character style that is not found is passed over.
    TRunProps run = ParagraphRun_;
    if (!RunDirect_.Style.empty()) {
        const auto style = Context_.CharacterRuns.find(RunDirect_.Style);
        if (style != Context_.CharacterRuns.end()) MergeCharFormat(run.Format, style->second.Format);
    }
    MergeCharFormat(run.Format, RunDirect_.Format);
    TCharFormatingState format = DefaultCharFormat();
    MergeCharFormat(format, run.Format);
    Out_.SetCharFormat(format);
}

// A symbol font's characters sit at U+F000 and up, its bytes below them.
void TBodyHandler::AppendSymbol(std::span<const TXmlAttribute> attributes) {
    const std::string_view hex = FindAttribute(attributes, nsW, "char").value_or("");
    std::uint32_t code = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
    if (error != std::errc() || end == hex.data()) return;
    // F0B7 becomes B7, or 183, and goes out as a byte of the named font. Without a font, or from
    // 256 up, the code is added as a character.
    if (code >= 0xF000 && code <= 0xF0FF) code -= 0xF000;
    ApplyRunFormat();
    const std::string_view font = FindAttribute(attributes, nsW, "font").value_or("");
    if (code < 256 && !font.empty()) Out_.AppendFontByte(std::uint8_t(code), Context_.Fonts.SymbolFontOf(font));
    else Out_.AppendChar(char32_t(code));
}

void TBodyHandler::AddPicture() {
    InDrawing_ = false;
    if (PictureId_.empty() || !Context_.Picture) return;
    const std::int32_t id = Context_.Picture(PictureId_, PictureWidth_, PictureHeight_);
    // A picture that could not be loaded marks the document as having lost data, and reading goes
    // on.
    if (id < 0) {
        Doc_.DocState.Include(dsDataLost);
        return;
    }
    if (InParagraph_ && !ParagraphStarted_) StartParagraphContent();
    ApplyRunFormat();
    Out_.AppendPicture(id);
}

void TBodyHandler::ApplySection(std::string_view local, std::span<const TXmlAttribute> attributes) {
    const auto twips = [&](std::string_view name) { return IntAttribute(attributes, nsW, name, 0, kMaxTwips24); };
    if (local == "pgSz") {
        // A missing size or margin leaves the value as it was, but a missing orient sets Landscape
        // to 0.
        if (const auto w = twips("w")) Page_.PageWidth = *w;
        if (const auto h = twips("h")) Page_.PageHeight = *h;
        const auto orient = FindAttribute(attributes, nsW, "orient");
        Page_.Landscape = orient && *orient == "landscape" ? 1 : 0;
    } else if (local == "pgMar") {
        if (const auto v = twips("left")) Page_.LeftMargin = *v;
        if (const auto v = twips("right")) Page_.RightMargin = *v;
        if (const auto v = twips("top")) Page_.TopMargin = *v;
        if (const auto v = twips("bottom")) Page_.BottomMargin = *v;
    }
}

// Closes what the input left open, such as a paragraph or a table row without its end, before the
// output is finished.
void TBodyHandler::Finish() {
    if (InParagraph_) EndParagraph();
    if (Pending_ != TPending::None) Out_.EndParagraph(PendingFormat_);
    Pending_ = TPending::None;
    Out_.Finish(ParFormat_);
}

bool TBodyHandler::InFieldInstructions() const {
    // Looks at the whole stack, because a field nested in another's instructions stays hidden even
    // when its own result has begun: [true, false] still hides the text.
    return std::find(Fields_.begin(), Fields_.end(), true) != Fields_.end();
}

std::int32_t TBodyHandler::StyleOf(const std::string& id) const {
    const auto found = Context_.StyleIds.find(id);
    return found == Context_.StyleIds.end() ? Context_.DefaultStyle : found->second;
}

}  // namespace docx
