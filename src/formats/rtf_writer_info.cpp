/*
 * Writes the parts of an RTF file that describe the document rather than its text: the info group,
 * and the view, tab, paper and margin words. WriteInfo opens the group, passes each string to
 * WriteTextGroup and closes it; WriteDocumentSettings opens no group and writes bare control
 * words. Both leave out what is empty or equal to a default, so a missing word means the default.
 */
#include <ctime>

#include "formats/rtf_writer_state.h"
#include "formats/safe_copy_format.h"
#include "model/document.h"
#include "model/tab_manager.h"

namespace {

// A name given in the options wins. Otherwise the index is turned into a name, and a negative
// index yields an empty string, for which WriteTextGroup writes no group.
std::string FormatShortName(std::int32_t format, const std::string& given) {
    return given.empty() ? SafeCopyFormatName(format) : given;
}

// \viewzk for the document's zoom kinds: page width 2, text width 3, whole page and the others 1.
std::int32_t ViewZoomKindWord(std::uint8_t kind) {
    switch (kind) {
        case 1: return 2;
        case 2: return 3;
        // 0 is no \viewzk value here but a sign to the caller to write no word.
        default: return kind >= 3 && kind <= 5 ? 1 : 0;
    }
}

}  // namespace

void TRtfWriter::WriteInfo() {
    const TDocumentInfo& info = Doc_.Info;
    const bool safeCopy = Doc_.HasDocState(dsWritingSafeCopy);
    Out_.OpenGroup("info");
    if (safeCopy) {
        WriteTextGroup("autosavedorigname", Doc_.FileName, true);
        WriteTextGroup("autosavedorigfmt", FormatShortName(Doc_.Format, Options_.FormatName), true);
    }
    // The operator is written only when it differs from the author, so equal names give just the
    // author group.
    if (info.Operator != info.Properties.Author) WriteTextGroup("operator", info.Operator, false);
    WriteTextGroup("company", info.Company, true);
    if (info.CreationTime != 0) WriteCreationTime();
    WriteTextGroup("title", info.Properties.Title, false);
    WriteTextGroup("subject", info.Properties.Subject, false);
    WriteTextGroup("author", info.Properties.Author, false);
    WriteTextGroup("keywords", info.Properties.Keywords, false);
    WriteTextGroup("doccomm", info.Properties.Comment, false);
    if (Doc_.Preview) Out_.Word("preview");
    if (Options_.SaveCaretPos || safeCopy) WriteCaretPosition();
    Out_.Close();
}

void TRtfWriter::WriteTextGroup(std::string_view word, const std::string& text, bool starred) {
    // Returning before the group is opened keeps empty groups out, so callers pass strings
    // unchecked.
    if (text.empty()) return;
    if (starred) {
        Out_.OpenStarredGroup(word);
    } else {
        Out_.OpenGroup(word);
    }
    Out_.Space();
    Out_.NameText(text);
    Out_.Close();
}

// The parts are those of the stored time itself, as reading takes them.
void TRtfWriter::WriteCreationTime() {
    const std::time_t time = std::time_t(Doc_.Info.CreationTime);
    std::tm parts{};
    if (gmtime_r(&time, &parts) == nullptr) return;
    Out_.OpenGroup("creatim");
    // tm_year counts from 1900 and tm_mon from 0: a stored time of 86400 gives yr 1970, mo 1, dy
    // 2.
    Out_.Word("yr", parts.tm_year + 1900);
    Out_.Word("mo", parts.tm_mon + 1);
    Out_.Word("dy", parts.tm_mday);
    Out_.Word("hr", parts.tm_hour);
    Out_.Word("min", parts.tm_min);
    Out_.Word("sec", parts.tm_sec);
    Out_.Close();
}

void TRtfWriter::WriteCaretPosition() {
    if (Options_.CaretParagraph > 0) Out_.Word("dskparnr", Options_.CaretParagraph);
    if (Options_.CaretChar > 0) Out_.Word("dskcharnr", Options_.CaretChar);
    if (Options_.ScrollX > 0) Out_.Word("dsklefttopx", Options_.ScrollX);
    if (Options_.ScrollY > 0) Out_.Word("dsklefttopy", Options_.ScrollY);
}

void TRtfWriter::WriteDocumentSettings() {
    const TPageParams& page = Doc_.PageParams();
    if (Doc_.Zoom != 100) Out_.Word("viewscale", Doc_.Zoom);
    if (const std::int32_t zk = ViewZoomKindWord(Doc_.ViewKind); zk != 0) Out_.Word("viewzk", zk);
    if (Doc_.TabTables().DefaultTabInterval() != kDefaultTabInterval)
        Out_.Word("deftab", Doc_.TabTables().DefaultTabInterval());
    // Sizes are in twips, 1440 to the inch, compared with RTF's own defaults: Letter paper, side
    // margins of 1.25 inches, top and bottom of 1 inch.
    if (page.PageWidth != 12240) Out_.Word("paperw", page.PageWidth);
    if (page.PageHeight != 15840) Out_.Word("paperh", page.PageHeight);
    if (page.LeftMargin != 1800) Out_.Word("margl", page.LeftMargin);
    if (page.RightMargin != 1800) Out_.Word("margr", page.RightMargin);
    if (page.TopMargin != 1440) Out_.Word("margt", page.TopMargin);
    if (page.BottomMargin != 1440) Out_.Word("margb", page.BottomMargin);
    if (page.Landscape != 0) Out_.Word("lndscpsxn");
    if (Doc_.Defaults.WidowControl != 0) Out_.Word("widowctrl");
}
