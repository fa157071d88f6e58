/*
 * Finds the page nearest to a desk position and builds the hint for a page from its number and a
 * heading. NearestPage gives an index, or -1 in a document without pages; TrackHintText needs the
 * index of an existing page. The heading is sought first among the page's own lines, then
 * backwards through the paragraphs before it, and its text is cut and stripped of control codes
 * before it joins the page number.
 */
#include "view/track_hint.h"

#include <cstdlib>

#include "foundation/string_table.h"
#include "layout/page.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/style.h"
#include "model/style_list.h"

namespace {

constexpr int kStrPageHint = 1561;
constexpr std::int32_t kHeadingChars = 200;

bool IsHeading(const TDocument& doc, const TParagraph& paragraph) {
    // A style number outside the style list counts as no heading, so the lookup is not reached
    // with it.
    const std::int32_t style = paragraph.ParFormat[paStyle];
    return style >= 0 && style < doc.Styles().Count() && doc.Styles().GetStyles(style).IsHeading();
}

// The heading paragraph shown for the page: on it, else the nearest before it; -1 when none.
std::int32_t HeadingFor(TDocument& doc, TPage& page) {
    std::int32_t first = -1;
    for (std::int32_t i = 0; i < page.LineCount(); ++i) {
        const TParagraph& paragraph = *page.GetPageLines(i).Paragraph;
        const std::int32_t index = doc.IndexOfParagraph(paragraph);
        // The page's top line may continue a paragraph begun earlier; the backward search starts
        // just before that paragraph. Without lines this stays -1 and the search does not run.
        if (first < 0) first = index;
        if (IsHeading(doc, paragraph)) return index;
    }
    for (std::int32_t par = first - 1; par >= 0; --par)
        if (IsHeading(doc, doc.GetParagraphs(par))) return par;
    return -1;
}

// Special characters (tabs, breaks, tags' codes) read as spaces in a hint.
std::string HintLine(const TParagraph& paragraph) {
    const TFlexibleString& plain = paragraph.PlainText();
    std::string text;
    for (std::int32_t i = 0; i < plain.Length() && i < kHeadingChars; ++i) {
        // Taken unsigned, since accented letters above 127 would be negative in a signed char and
        // turn into spaces.
        const auto c = static_cast<std::uint8_t>(plain[i]);
        text += c < 32 ? ' ' : static_cast<char>(c);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::int32_t NearestPage(TDocument& doc, std::int32_t deskY) {
    std::int32_t nearest = -1;
    std::int64_t best = 0;
    for (std::int32_t i = 0; i < doc.PageCount(); ++i) {
        const TRect& r = doc.GetPages(i).DeskRect;
        // Summed in 64 bits so that large desk coordinates cannot overflow.
        const std::int64_t distance = std::llabs(std::int64_t{r.Top} + r.Height() / 2 - deskY);
        // A tie keeps the earlier page: with centres at 500 and 1500, a desk y of 1000 gives page
        // 0.
        if (nearest < 0 || distance < best) nearest = i, best = distance;
    }
    return nearest;
}

std::string TrackHintText(TDocument& doc, std::int32_t pageIndex) {
    std::string text = FmtStr(kStrPageHint, pageIndex + 1);
    const std::int32_t heading = HeadingFor(doc, doc.GetPages(pageIndex));
    if (heading >= 0) text += "\n" + HintLine(doc.GetParagraphs(heading));
    return text;
}
