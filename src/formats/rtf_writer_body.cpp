/*
 * Writes the chosen range of paragraphs, together with the paragraph, tab, bullet and character
 * words they need. WrittenPar_ and WrittenChar_ hold what a reader has been told so far, and
 * formatting goes out as differences from them, so code that emits a formatting word must keep
 * them in step. For each paragraph the format comes first, then the character state at the first
 * character, then the content, whose own formatting tags continue from that state.
 */
#include <algorithm>

#include "formats/rtf_writer_state.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "model/tab_manager.h"

namespace {

constexpr std::uint8_t kBulletByte = 183;

// The byte offset of character i, or the end of the content from the last character on.
std::int32_t ByteOfChar(const TParagraph& paragraph, std::int32_t i) {
    // Going to the end of the content keeps the tags that follow the last character.
    return i >= paragraph.PlainLength() ? paragraph.Content().Length() : paragraph.CharIndexToByteOffset(i);
}

std::string_view AlignmentWord(std::int32_t alignment) {
    switch (alignment) {
        case 1: return "qc";
        case 2: return "qr";
        case 3: return "qj";
        default: return "ql";
    }
}

// Attributes that no word but \pard turns back from 1 to 0.
bool NeedsReset(const TParFormatingState& format, const TParFormatingState& written) {
    for (const int a : {paBullet, paKeepWithNext, paKeepIntact, paPageBreakBefore})
        if (written[a] == 1 && format[a] == 0) return true;
    // Tab words only add stops, so any change of table has to start from \pard, which clears the
    // old ones.
    return format[paTabTable] != written[paTabTable];
}

int CountDifferences(const TParFormatingState& a, const TParFormatingState& b) {
    int count = 0;
    for (int i = 0; i < kParAttributeCount; ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

}  // namespace

void TRtfWriter::WriteBody() {
    const TDocSavingOptions& options = Context_.Options;
    // These words bring a reader to the default formats that the constructor recorded as written;
    // the differences that follow are relative to them.
    Out_.Word("plain");
    Out_.Word("f", Doc_.Defaults.DefaultCharFormat[caFont]);
    Out_.Word("fs", Doc_.Defaults.DefaultCharFormat[caSize]);
    Out_.Word("pard");
    const std::int32_t first = std::clamp(options.StartPos.ParIndex, 0, Doc_.ParagraphCount() - 1);
    // An end before the start is raised to the start: from paragraph 4 to paragraph 2, only
    // paragraph 4 is visited.
    const std::int32_t last = std::clamp(options.EndPos.ParIndex, first, Doc_.ParagraphCount() - 1);
    for (std::int32_t p = first; p <= last; ++p) {
        const TParagraph& paragraph = Doc_.GetParagraphs(p);
        const std::int32_t length = paragraph.PlainLength();
        const std::int32_t from = p == first ? std::clamp(options.StartPos.CharIndex, 0, length) : 0;
        const std::int32_t to = p == last ? std::clamp(options.EndPos.CharIndex, 0, length) : length;
        // Within one paragraph an end before the start gives an empty range, though the
        // paragraph's format is still written.
        WriteParagraph(paragraph, from, std::max(from, to));
        // Reports the number of paragraphs finished, except after the last: a range of three
        // reports 1 and 2.
        if (p < last && Context_.Progress) Context_.Progress(p - first + 1);
    }
}

void TRtfWriter::WriteParagraph(const TParagraph& paragraph, std::int32_t from, std::int32_t to) {
    WriteParagraphFormat(paragraph.ParFormat);
    WriteStartingCharState(paragraph, from);
    const TFlexibleString& content = paragraph.Content();
    WriteContent(content.Data(), content.Length(), ByteOfChar(paragraph, from), ByteOfChar(paragraph, to));
    // Formatting must not stay inside a group past the paragraph. The closing brace gives a reader
    // back the attributes from before the group, so WrittenChar_ returns to the copy taken then.
    if (GroupOpen_) {
        Out_.Close();
        WrittenChar_ = GroupSavedChar_;
        GroupOpen_ = false;
    }
    if (!Out_.Supercompact()) {
        Out_.Symbol('\r');
        Out_.Symbol('\n');
    }
}

void TRtfWriter::WriteParagraphFormat(const TParFormatingState& format) {
    if (format == WrittenPar_) return;
    // Starting over from \pard is also chosen when it leaves fewer attributes to write. A format
    // one attribute away from the defaults but four away from the previous paragraph gets \pard
    // and one difference; on a tie there is no reset.
    const bool reset = NeedsReset(format, WrittenPar_) ||
                       CountDifferences(format, DefaultParFormat()) < CountDifferences(format, WrittenPar_);
    if (reset) Out_.Word("pard");
    WriteParDifferences(format, reset ? DefaultParFormat() : WrittenPar_);
    // The bullet is not among the differences, so it is repeated with each bullet format written,
    // even when the paragraph before had one. It has to follow \pard, which would clear it.
    if (format[paBullet] == 1) WriteBullet();
    WrittenPar_ = format;
}

// Undefined attributes (of a style) are left out; the bullet has groups of its own.
void TRtfWriter::WriteParDifferences(const TParFormatingState& format, const TParFormatingState& reference) {
    auto differs = [&](int a) { return format.IsDefined(a) && format[a] != reference[a]; };
    if (differs(paFirstIndent)) Out_.Word("fi", format[paFirstIndent]);
    if (differs(paLeftIndent)) Out_.Word("li", format[paLeftIndent]);
    // \slmult tells how \sl is to be read, so a change in either one writes both.
    if (differs(paLineSpacing) || differs(paSpacingMultiple)) {
        if (format.IsDefined(paLineSpacing)) Out_.Word("sl", format[paLineSpacing]);
        if (format.IsDefined(paSpacingMultiple)) Out_.Word("slmult", format[paSpacingMultiple]);
    }
    if (differs(paRightIndent)) Out_.Word("ri", format[paRightIndent]);
    if (differs(paAlignment)) Out_.Word(AlignmentWord(format[paAlignment]));
    // Only the value 1 has a word here and in the next two lines; for paragraphs, going back to 0
    // is done by the \pard that NeedsReset asks for.
    if (differs(paKeepWithNext) && format[paKeepWithNext] == 1) Out_.Word("keepn");
    if (differs(paKeepIntact) && format[paKeepIntact] == 1) Out_.Word("keep");
    if (differs(paPageBreakBefore) && format[paPageBreakBefore] == 1) Out_.Word("pagebb");
    if (differs(paWidowControl)) {
        Out_.Word("nowidctlpar");
        if (format[paWidowControl] == 1) Out_.Word("widctlpar");
    }
    if (differs(paSpaceBefore)) Out_.Word("sb", format[paSpaceBefore]);
    if (differs(paSpaceAfter)) Out_.Word("sa", format[paSpaceAfter]);
    if (differs(paStyle)) Out_.Word("s", format[paStyle]);
    // No table, -1, needs no word, since the \pard forced by the change of table has already
    // removed the stops.
    if (differs(paTabTable) && format[paTabTable] != -1) WriteTabTable(format[paTabTable]);
}

void TRtfWriter::WriteTabTable(std::int32_t table) {
    const TTabManager& tabs = Doc_.TabTables();
    if (table < 0 || table >= tabs.TabTableCount()) return;
    const TTabTable& stops = tabs.GetTabTables(table);
    static constexpr std::string_view kKindWords[] = {{}, "tqc", "tqr", "tqdec"};
    static constexpr std::string_view kLeaderWords[] = {{}, "tldot", "tlhyph", "tlul"};
    for (std::int32_t i = 0; i < stops.Count(); ++i) {
        const TTabStop stop = stops.GetTabStops(i);
        // \tb carries its own position, so a bar stop takes neither a kind nor a leader word.
        if (stop.Kind() == tkBar) {
            Out_.Word("tb", stop.Position());
            continue;
        }
        // Kind and leader words apply to the \tx that follows and must come before it: kind 1 with
        // leader 1 at 1440 gives \tqc\tldot\tx1440. Kind 0 and leader 0 are the plain case and
        // have no word.
        if (stop.Kind() >= 1 && stop.Kind() <= 3) Out_.Word(kKindWords[stop.Kind()]);
        if (stop.Leader() >= 1 && stop.Leader() <= 3) Out_.Word(kLeaderWords[stop.Leader()]);
        Out_.Word("tx", stop.Position());
    }
}

// The bullet as other readers expect it, and the marker this program reads back.
void TRtfWriter::WriteBullet() {
    const std::int32_t font = FontManager().SymbolFont();
    Out_.OpenGroup("pntext");
    Out_.Word("f", font);
    // The space ends the control word, so the bullet byte after it is read as text.
    Out_.Space();
    Out_.Text(&kBulletByte, 1);
    Out_.Word("tab");
    Out_.Close();
    Out_.OpenStarredGroup("pn");
    Out_.Word("pnlvlblt");
    Out_.Word("pnf", font);
    Out_.OpenGroup("pntxtb");
    Out_.Space();
    Out_.Text(&kBulletByte, 1);
    Out_.Close();
    Out_.Close();
}

void TRtfWriter::WriteCharAttribute(int kind, std::int32_t value) {
    switch (kind) {
        case caFont: Out_.Word("f", value); break;
        case caSize: Out_.Word("fs", value); break;
        case caBold: Out_.OnOffWord("b", value != 0); break;
        case caItalic: Out_.OnOffWord("i", value != 0); break;
        case caStrike: Out_.OnOffWord("strike", value != 0); break;
        case caUnderline: Out_.Word(value != 0 ? "ul" : "ulnone"); break;
        case caColor: Out_.Word("cf", value); break;
        case caScript: Out_.Word(value == 1 ? "super" : value == 2 ? "sub" : "nosupersub"); break;
        case caExpansion:
            // Quarter points for readers that know only \expnd; the exact twips after them.
            Out_.Word("expnd", std::int64_t(value) * 4 / 20);
            // A point is 20 twips, so 30 twips give \expnd6 and then \expndtw30. The division
            // drops fractions: 7 twips give \expnd1.
            Out_.Word("expndtw", value);
            break;
        case caVerticalOffset:
            if (value >= 0) {
                Out_.Word("up", std::int64_t(value) * 2);
            } else {
                Out_.Word("dn", -std::int64_t(value) * 2);
            }
            break;
        case caKerning: Out_.Word("kerning", value); break;
        case caLanguage: Out_.Word("lang", value); break;
        default: break;
    }
}

// The state in force at the first character written, as differences from what was written last.
void TRtfWriter::WriteStartingCharState(const TParagraph& paragraph, std::int32_t start) {
    // Each paragraph's tags build on the default format, not on the paragraph before. Attributes
    // the previous paragraph left on therefore show up as differences below and are turned off.
    TCharFormatingState state = DefaultCharFormat();
    const std::uint8_t* content = paragraph.Content().Data();
    const std::int32_t length = paragraph.Content().Length();
    const std::int32_t end = ByteOfChar(paragraph, start);
    for (std::int32_t at = 0; at < end;) {
        // A zero byte opens a tag only where TagStartsAt agrees. A recognised tag is then passed
        // as a whole, so the bytes of its value are not taken for text or for another tag.
        if (content[at] != 0 || !TagStartsAt(content, length, at)) {
            ++at;
            continue;
        }
        const TParTag tag = ReadTag(content + at);
        if (IsFormattingTagKind(tag.Kind)) state[tag.Kind] = tag.Value;
        at += kTagSize;
    }
    for (int i = 0; i < kCharAttributeCount; ++i) {
        if (state[i] == WrittenChar_[i]) continue;
        WriteCharAttribute(i, state[i]);
        // WriteContent compares the paragraph's later tags with this state, so it has to match
        // what was just written.
        WrittenChar_[i] = state[i];
    }
}
