#include "layout/reformat_paragraph.h"

#include <algorithm>
#include <vector>

#include "layout/line_layout.h"
#include "layout/page.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"

namespace {

struct TSavedLine {
    TParLineOnPageInfo Place;
    std::int32_t ContentHeight = 0;  // what pagination fitted on the page
};

// A line or page break can make the paragraph's lines land on other pages
// even with the same heights, so such a paragraph is placed again.
bool BreaksFrom(const TParagraph& p, std::int32_t charStart) {
    const std::uint8_t* plain = p.PlainText().Data();
    return std::any_of(plain + charStart, plain + p.PlainLength(),
                       [](std::uint8_t c) { return c == scLineBreak || c == scPageBreak; });
}

std::vector<TSavedLine> SavePlacements(const TParagraph& p) {
    std::vector<TSavedLine> saved;
    saved.reserve(static_cast<std::size_t>(p.LineCount()));
    for (const auto& line : p.Lines) {
        TSavedLine s;
        s.Place.Page = line->Page;
        s.Place.LineNrOnPage = line->Page != nullptr ? line->GetLineNrOnPage() : -1;
        s.Place.Top = line->Top;
        s.Place.Height = line->Height;
        s.ContentHeight = line->ContentHeight();
        saved.push_back(s);
    }
    return saved;
}

bool SameHeights(const TParagraph& p, const std::vector<TSavedLine>& saved) {
    if (p.LineCount() != static_cast<std::int32_t>(saved.size())) return false;
    for (std::int32_t i = 0; i < p.LineCount(); ++i) {
        const TParLine& line = p.GetLines(i);
        const TSavedLine& s = saved[static_cast<std::size_t>(i)];
        if (line.Height != s.Place.Height || line.ContentHeight() != s.ContentHeight) return false;
    }
    return true;
}

// The old lines took themselves off their pages when they were freed; the
// new ones go back in their places, in order, so the positions match.
void RestorePlacements(TParagraph& p, const std::vector<TSavedLine>& saved) {
    for (std::int32_t i = 0; i < p.LineCount(); ++i) {
        const TParLineOnPageInfo& place = saved[static_cast<std::size_t>(i)].Place;
        if (place.Page == nullptr) break;
        TParLine& line = p.GetLines(i);
        line.Top = place.Top;
        place.Page->InsertPageLine(place.LineNrOnPage, line);
    }
}

}  // namespace

TLayoutSummary ReformatParagraph(TDocument& doc, std::int32_t index, std::int32_t fromLine, TLineRepaintSink& lines) {
    TLayoutSummary summary;
    if (index < 0 || index >= doc.ParagraphCount()) return summary;
    TParagraph& p = doc.GetParagraphs(index);
    const bool placed = p.IsLaidOut && p.LineCount() > 0 && p.GetLines(0).Page != nullptr;
    if (!placed) {
        p.DiscardLayout();
        return summary;
    }
    MarkLayoutChanged(doc, summary, index);
    const std::int32_t start = std::clamp(fromLine - 1, 0, p.LineCount() - 1);
    if (BreaksFrom(p, std::min(p.GetLines(start).CharStart, p.PlainLength()))) {
        p.DiscardLayout();
        return summary;
    }
    const std::vector<TSavedLine> saved = SavePlacements(p);
    LayoutParagraph(doc, p);
    if (!SameHeights(p, saved)) return summary;
    RestorePlacements(p, saved);
    for (std::int32_t i = start; i < p.LineCount(); ++i)
        if (p.GetLines(i).Page != nullptr) lines.AddLineRepaintInfo(index, i);
    summary.FirstPar = kNoLayoutIndex;
    summary.FirstPage = kNoLayoutIndex;
    return summary;
}

TLayoutSummary DiscardParagraphLayouts(TDocument& doc, std::int32_t first, std::int32_t last) {
    TLayoutSummary summary;
    first = std::max(first, 0);
    last = std::min(last, doc.ParagraphCount() - 1);
    if (first > last) return summary;
    MarkLayoutChanged(doc, summary, first);
    // Paragraphs exchanged in place (a sort) still have their lines on their
    // old pages, so the first of the range need not be the earliest placed.
    for (std::int32_t i = first + 1; i <= last; ++i) {
        const std::int32_t page = FirstLinePage(doc, i);
        if (page == kNoLayoutIndex || (summary.FirstPage != kNoLayoutIndex && page >= summary.FirstPage)) continue;
        summary.FirstPage = page;
        if (summary.FirstPar == kNoLayoutIndex) summary.FirstPar = first;
    }
    for (std::int32_t i = first; i <= last; ++i) doc.GetParagraphs(i).DiscardLayout();
    return summary;
}
