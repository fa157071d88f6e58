// Filling one page with the lines of one paragraph, under the rules that keep
// paragraphs together and avoid single lines at a page's top or bottom.
#include "layout/page.h"
#include "layout/par_attributes.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"

namespace {

// The first line of `paragraph` not yet placed on a page before `page`.
std::int32_t FirstUnplacedLine(TPage& page, std::int32_t index) {
    if (page.PageIndex == 0) return 0;
    const TPage& previous = page.Doc.GetPages(page.PageIndex - 1);
    const std::int32_t record = previous.FindParInfo(index);
    return record < 0 ? 0 : previous.GetPParagraphInfos(record).LastLine + 1;
}

}  // namespace

TFillResult FillPage(TPage& page, TParagraph& paragraph, std::int32_t index) {
    if (page.Closed) return frNothing;
    paragraph.ParIndex = index;
    if (const std::int32_t own = page.FindParInfo(index); own >= 0) page.RemoveParInfo(own);
    const std::int32_t first = FirstUnplacedLine(page, index);
    const std::int32_t lineCount = paragraph.LineCount();
    if (first >= lineCount) return frNothing;
    const bool pageBreakBefore = ParFlag(paragraph, paPageBreakBefore);
    const bool othersOnPage = page.ParInfoCount() > 0;
    if (pageBreakBefore && othersOnPage) return frNothing;

    const TPageParams& params = page.Doc.PageParams();
    const std::int32_t saved = page.UsedHeight;
    std::int32_t last = -1;
    bool closes = false;
    for (std::int32_t h = first; h < lineCount && !closes; ++h) {
        TParLine& line = paragraph.GetLines(h);
        const std::int32_t need = line.ContentHeight();
        if (page.UsedHeight > 0 && page.UsedHeight + need > params.TextHeight) {
            if (!line.IsLonePageBreak()) break;
            line.Top = params.TopMarginPx + page.UsedHeight;
            page.UsedHeight += line.Height;
            closes = true;
            last = h;
            break;
        }
        // Space before is dropped at the top of a page, except where the page
        // was asked for or it is the document's first.
        const bool dropSpace =
            page.LineCount() == 0 && h == 0 && page.PageIndex > 0 && !pageBreakBefore;
        const std::int32_t suppress = dropSpace ? line.SpaceBeforePx() : 0;
        line.Top = params.TopMarginPx + page.UsedHeight - suppress;
        page.UsedHeight += line.Height - suppress;
        last = h;
        closes = line.EndsWithPageBreak();
    }
    if (last < first) {
        page.UsedHeight = saved;
        return frNothing;
    }
    const auto restore = [&] {
        page.UsedHeight = saved;
        return frNothing;
    };
    const bool lastBreaksPage = paragraph.GetLines(last).EndsWithPageBreak();
    const bool continues = last < lineCount - 1;
    if (ParFlag(paragraph, paKeepIntact) && first == 0 && othersOnPage && !lastBreaksPage && continues)
        return restore();
    if (ParFlag(paragraph, paWidowControl) && continues && !lastBreaksPage) {
        if (first == 0 && last == 0 && othersOnPage) return restore();
        if (last == lineCount - 2) {
            if (first == 0 && last == 1 && othersOnPage) return restore();
            if (last - first > 1) {
                page.UsedHeight -= paragraph.GetLines(last).Height;
                --last;
            }
        }
    }
    if (closes) page.Closed = true;
    page.PlaceLines(paragraph, first, last, page.UsedHeight - saved);
    return last == lineCount - 1 ? frFinished : frContinues;
}
