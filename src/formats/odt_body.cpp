/*
 * Turns the stream of body elements into paragraphs of the document. A paragraph's start works out
 * its whole format, writes any list label and keeps the paragraph format until the end, when it is
 * written. Text between goes out at once, under the format on top of the span stack. Inside tables
 * the end of a paragraph is held back, because only what follows decides whether it becomes a tab
 * or a paragraph end. Finish must come last to write what is still held.
 */
#include "formats/odt_body.h"

#include <algorithm>

#include "formats/package_xml.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "model/style.h"
#include "model/style_list.h"
#include "model/tab_manager.h"

namespace odt {

namespace {

constexpr std::int32_t kMaxSpaces = 1024;
// As many levels as TListLevels has; a list nested deeper uses the last one.
constexpr std::size_t kMaxListDepth = 10;
constexpr std::size_t kMaxFrameImages = 8;

// Parts of the body that hold nothing the main text keeps: notes, comments,
// tracked deletions, declarations, index templates and the text of shapes.
constexpr std::string_view kSkippedText[] = {
    "note", "tracked-changes", "sequence-decls", "variable-decls", "user-field-decls", "dde-connection-decls",
    "table-of-content-source", "alphabetical-index-source", "illustration-index-source", "table-index-source",
    "object-index-source", "user-index-source", "bibliography-source", "ruby-text"};
// Of the drawing elements only frames, their images, links and groups are read.
constexpr std::string_view kReadDraw[] = {"frame", "image", "a", "g"};

template <std::size_t N>
bool Holds(const std::string_view (&list)[N], std::string_view local) {
    return std::find(std::begin(list), std::end(list), local) != std::end(list);
}

}  // namespace

bool TBodyHandler::StartsSkipped(const TXmlName& name) const {
    switch (name.Space) {
    case nsText: return Holds(kSkippedText, name.Local);
    case nsDraw: return !Holds(kReadDraw, name.Local);
    case nsOffice: return name.Local == "annotation" || name.Local == "forms" || name.Local == "binary-data";
    case nsTable: return name.Local == "covered-table-cell";
    case nsSvg: return true;
    default: return false;
    }
}

void TBodyHandler::StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) {
    // Inside a skipped element every start adds one and every end takes one away, so reading
    // resumes exactly after the end of the element that began the skipping, whatever is nested in
    // it.
    if (Skip_ > 0 || StartsSkipped(name)) {
        ++Skip_;
        return;
    }
    if (name.Space == nsText) return StartText(name.Local, attributes);
    if (name.Is(nsTable, "table")) {
        ++TableDepth_;
    } else if (name.Is(nsDraw, "frame")) {
        InFrame_ = true;
        FrameWidth_ = LengthTwips(FindAttribute(attributes, nsSvg, "width").value_or("")).value_or(0);
        FrameHeight_ = LengthTwips(FindAttribute(attributes, nsSvg, "height").value_or("")).value_or(0);
        FrameImages_.clear();
    } else if (name.Is(nsDraw, "image") && InFrame_) {
        const auto href = FindAttribute(attributes, nsXlink, "href");
        // The images are only collected here; EndFrame picks one when all the alternatives are
        // known.
        if (href && FrameImages_.size() < kMaxFrameImages) FrameImages_.emplace_back(*href);
    }
}

void TBodyHandler::StartText(std::string_view local, std::span<const TXmlAttribute> attributes) {
    if (local == "p" || local == "h") return BeginParagraph(attributes, local == "h");
    if (local == "list") {
        TList list;
        // A nested list that names no style goes on with that of the list around it.
        list.Style = FindAttribute(attributes, nsText, "style-name").value_or(Lists_.empty() ? "" : Lists_.back().Style);
        const bool continues = FindAttribute(attributes, nsText, "continue-numbering") == "true" ||
                               FindAttribute(attributes, nsText, "continue-list").has_value();
        // Only an outermost list starts its numbers afresh, and only when it does not ask to
        // continue. Nested lists must not erase the counters, since they share them with the outer
        // levels.
        if (Lists_.empty() && !continues && !list.Style.empty()) Counters_.erase(list.Style);
        Lists_.push_back(std::move(list));
        return;
    }
    if (local == "list-item" || local == "list-header") {
        // The paragraph of a list header belongs to the list but gets no label.
        ItemPending_ = local == "list-item";
        ItemStart_ = IntAttribute(attributes, nsText, "start-value", 0, INT32_MAX);
        return;
    }
    // Everything below needs an open paragraph, as BeginParagraph puts the first entry into
    // Spans_.
    if (!InParagraph_) return;
    if (local == "span") {
        const std::string_view style = FindAttribute(attributes, nsText, "style-name").value_or("");
        // The span's style goes over the format around it, so nested spans add up, and the end of
        // the span brings the outer format back.
        Spans_.push_back(Context_.TextStyle(style, Spans_.back()));
        Out_.SetCharFormat(Spans_.back());
    } else if (local == "s") {
        AppendSpaces(IntAttribute(attributes, nsText, "c", 1, kMaxSpaces).value_or(1));
    } else if (local == "tab") {
        Out_.AppendSpecial(scTab);
        // White space after a tab or line break is not a repetition and is kept as one space.
        LastWasSpace_ = false;
    } else if (local == "line-break") {
        Out_.AppendSpecial(scLineBreak);
        LastWasSpace_ = false;
    }
}

void TBodyHandler::EndElement(const TXmlName& name) {
    if (Skip_ > 0) {
        --Skip_;
        return;
    }
    const std::string_view local = name.Local;
    if (name.Space == nsText) {
        if (local == "p" || local == "h") {
            EndParagraph();
        } else if (local == "span" && InParagraph_ && Spans_.size() > 1) {
            // The lowest entry is the paragraph's own format and stays until the next paragraph
            // replaces it.
            Spans_.pop_back();
            Out_.SetCharFormat(Spans_.back());
        } else if (local == "list" && !Lists_.empty()) {
            Lists_.pop_back();
        } else if (local == "list-item" || local == "list-header") {
            ItemPending_ = false;
        }
    } else if (name.Space == nsTable) {
        if (local == "table-cell") {
            // The paragraph end held back becomes a tab, should another cell follow in the row. A
            // cell without a paragraph changes nothing here.
            if (Pending_ == TPending::ParagraphEnd) Pending_ = TPending::CellEnd;
        } else if (local == "table-row") {
            // The row ends the paragraph whichever break was held: cells "A" and "B" become "A", a
            // tab, "B" and one paragraph end.
            if (Pending_ != TPending::None) Out_.EndParagraph(PendingFormat_);
            Pending_ = TPending::None;
        } else if (local == "table") {
            TableDepth_ = std::max(TableDepth_ - 1, 0);
        }
    } else if (name.Is(nsDraw, "frame") && InFrame_) {
        EndFrame();
    }
}

void TBodyHandler::Text(std::string_view text) {
    if (Skip_ > 0 || !InParagraph_) return;
    // Runs of white space count as one space, and none at the start of a paragraph.
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        // LastWasSpace_ lives on between calls, so a run of spaces split by a span tag still
        // counts as one. At the start of a paragraph "  a \n b" gives "a b".
        if (space && LastWasSpace_) continue;
        kept += space ? ' ' : c;
        LastWasSpace_ = space;
    }
    Out_.AppendText(kept);
}

void TBodyHandler::AppendSpaces(std::int32_t count) {
    Out_.AppendText(std::string(std::size_t(count), ' '));
    // These spaces are explicit and do not swallow an ordinary space that follows.
    LastWasSpace_ = false;
}

// A heading of outline level n is the document's Heading n, whatever style it names.
std::int32_t TBodyHandler::HeadingStyle(std::span<const TXmlAttribute> attributes, std::int32_t style) const {
    const auto level = IntAttribute(attributes, nsText, "outline-level", 0, 10);
    const TStyleList& styles = Doc_.Styles();
    // A level outside 1 to 9, or one for which the document has no heading, leaves the style the
    // paragraph names.
    if (!level || *level < 1 || *level > 9 || styles.GetStyles(style).PredefinedNumber == *level) return style;
    for (std::int32_t i = 0; i < styles.Count(); ++i)
        if (styles.GetStyles(i).PredefinedNumber == *level) return i;
    return style;
}

void TBodyHandler::BeginParagraph(std::span<const TXmlAttribute> attributes, bool heading) {
    // The break held back from the previous table paragraph has to go out before this paragraph's
    // format and text.
    FlushPending();
    if (InParagraph_) EndParagraph();
    const TResolvedStyle& style = Context_.ParagraphStyle(FindAttribute(attributes, nsText, "style-name").value_or(""));
    // Attributes the style chain leaves undefined keep the base values, so the format is complete.
    TParFormatingState format = Context_.BasePar;
    for (int i = 0; i < kParAttributeCount; ++i)
        if (style.Par.IsDefined(i)) format[i] = style.Par[i];
    format[paStyle] = heading ? HeadingStyle(attributes, style.ListIndex) : style.ListIndex;
    format[paBullet] = 0;
    TCharFormatingState chars = Context_.BaseChar;
    MergeCharFormat(chars, style.Char);
    Spans_.assign(1, chars);
    Out_.SetCharFormat(chars);
    InParagraph_ = true;
    LastWasSpace_ = true;

    // The list's own style goes before the one the paragraph style names; outside a list neither
    // is used.
    const std::string& listStyle = !Lists_.empty() && !Lists_.back().Style.empty() ? Lists_.back().Style : style.ListStyle;
    const auto levels = Lists_.empty() ? Context_.Styles.Lists.end() : Context_.Styles.Lists.find(listStyle);
    // Without a list this is -1, which is never used as an index because `levels` is then the end
    // of the map.
    const int level = static_cast<int>(std::min(Lists_.size(), kMaxListDepth)) - 1;
    if (levels != Context_.Styles.Lists.end()) {
        const TListLevel& at = levels->second[std::size_t(level)];
        if (at.LeftIndent) format[paLeftIndent] = *at.LeftIndent;
        if (at.FirstIndent) format[paFirstIndent] = *at.FirstIndent;
        if (ItemPending_) AppendListLabel(*levels, level, format);
    }
    // Only the first paragraph of an item carries the label; later ones just share its indents.
    ItemPending_ = false;
    // Tab positions count from the paragraph's left indent.
    std::vector<TTabChange> tabs = style.Tabs;
    // This comes after the list level has set its indent: with a left indent of 360 twips a stop
    // at 720 is stored as 1080.
    for (TTabChange& tab : tabs) tab.Position += format[paLeftIndent];
    format[paTabTable] = RegisterTabChanges(Doc_.TabTables(), tabs);
    ParFormat_ = format;
}

void TBodyHandler::AppendListLabel(const std::pair<const std::string, TListLevels>& list, int level,
                                   TParFormatingState& format) {
    const TListLevels& levels = list.second;
    const TListLevel& at = levels[std::size_t(level)];
    // Bullets are a paragraph attribute of the document, so they need neither text nor a count.
    if (at.Style == TListNumberStyle::Bullet) {
        format[paBullet] = 1;
        return;
    }
    // Lists of the same style share these counters, which is how a continued list finds its last
    // number.
    TListCounters& counters = Counters_[list.first];
    if (ItemStart_) counters.StartAt(level, *ItemStart_);
    else counters.Count(level, at.Start);
    std::string label = at.Prefix;
    // Shows the last DisplayLevels levels, each in its own number style. At level 2 with two
    // levels shown, decimal counters 1, 3, 2 give "3.2", to which the prefix and suffix of level 2
    // are added.
    const int first = std::max(0, level - at.DisplayLevels + 1);
    for (int l = first; l <= level; ++l) {
        if (l > first) label += '.';
        label += FormatListNumber(counters.Value(l), levels[std::size_t(l)].Style);
    }
    label += at.Suffix;
    // A level that shows nothing gets no tab either, though it has been counted.
    if (label.empty()) return;
    Out_.AppendText(label);
    Out_.AppendSpecial(scTab);
}

void TBodyHandler::EndParagraph() {
    if (!InParagraph_) return;
    InParagraph_ = false;
    if (TableDepth_ > 0) {
        // StartElement and EndElement decide later what this end becomes. The format is copied
        // because the next paragraph overwrites ParFormat_.
        Pending_ = TPending::ParagraphEnd;
        PendingFormat_ = ParFormat_;
    } else {
        Out_.EndParagraph(ParFormat_);
    }
}

void TBodyHandler::FlushPending() {
    if (Pending_ == TPending::ParagraphEnd) Out_.EndParagraph(PendingFormat_);
    else if (Pending_ == TPending::CellEnd) Out_.AppendSpecial(scTab);
    Pending_ = TPending::None;
}

// A frame may offer its picture in several formats; the first one that reads is taken.
void TBodyHandler::EndFrame() {
    InFrame_ = false;
    if (FrameImages_.empty() || !Context_.Picture) return;
    for (const std::string& part : FrameImages_) {
        const std::int32_t id = Context_.Picture(part, FrameWidth_, FrameHeight_);
        if (id >= 0) return Out_.AppendPicture(id);
    }
    // Reached only when the frame named images and none of them could be read.
    Doc_.DocState.Include(dsDataLost);
}

void TBodyHandler::Finish() {
    // Inside a table this only sets Pending_, so the pending end has to be written after it.
    if (InParagraph_) EndParagraph();
    if (Pending_ != TPending::None) Out_.EndParagraph(PendingFormat_);
    Pending_ = TPending::None;
    Out_.Finish(ParFormat_);
}

}  // namespace odt
