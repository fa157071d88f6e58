/*
 * Keeps two lists for one page: non-owning pointers to the lines on it, and records saying which
 * lines of a paragraph those are. PlaceLines extends both and points the lines back at the page;
 * RemoveParInfo takes one paragraph out of both, while InsertPageLine and ForgetLine deal with a
 * single line. Records must be added in ascending paragraph order, because FindParInfo searches
 * them by halving.
 */
#include "layout/page.h"

#include <algorithm>

#include "foundation/errors.h"
#include "layout/par_line.h"
#include "model/paragraph.h"

TPage::~TPage() {
    for (TParLine* line : Lines_) line->Page = nullptr;
}

const TPageParInfo& TPage::GetPParagraphInfos(std::int32_t i) const {
    CheckIndex(i, ParInfoCount(), "Paragraph info", "TPage", "GetPParagraphInfos");
    return ParInfos_[static_cast<std::size_t>(i)];
}

TParLine& TPage::GetPageLines(std::int32_t i) const {
    CheckIndex(i, LineCount(), "Page line", "TPage", "GetPageLines");
    return *Lines_[static_cast<std::size_t>(i)];
}

void TPage::SetPageLines(std::int32_t i, TParLine& line) {
    CheckIndex(i, LineCount(), "Page line", "TPage", "SetPageLines");
    Lines_[static_cast<std::size_t>(i)] = &line;
}

void TPage::InsertPageLine(std::int32_t i, TParLine& line) {
    // An index equal to LineCount() is allowed here and appends the line.
    if (i < 0 || i > LineCount()) RaiseIndexError("Page line", i, LineCount(), "TPage", "InsertPageLine");
    Lines_.insert(Lines_.begin() + i, &line);
    line.Page = this;
}

std::int32_t TPage::IndexOfLine(const TParLine& line) const {
    const auto found = std::find(Lines_.begin(), Lines_.end(), &line);
    return found == Lines_.end() ? -1 : static_cast<std::int32_t>(found - Lines_.begin());
}

std::int32_t TPage::FindParInfo(std::int32_t parIndex) const {
    std::int32_t low = 0, high = ParInfoCount() - 1;
    while (low <= high) {
        const std::int32_t mid = low + (high - low) / 2;
        const std::int32_t at = ParInfos_[static_cast<std::size_t>(mid)].Paragraph->ParIndex;
        if (at == parIndex) return mid;
        if (at < parIndex) low = mid + 1;
        else high = mid - 1;
    }
    return -1;
}

void TPage::RemoveParInfo(std::int32_t i) {
    CheckIndex(i, ParInfoCount(), "Paragraph info", "TPage", "RemoveParInfo");
    const TPageParInfo info = ParInfos_[static_cast<std::size_t>(i)];
    std::erase_if(Lines_, [&](TParLine* line) {
        // A line whose Page already names another page is passed over, so that link is not
        // cleared.
        if (line->Paragraph != info.Paragraph || line->Page != this) return false;
        line->Page = nullptr;
        return true;
    });
    // Uses the recorded height, since a space before dropped at the page top makes it differ from
    // the sum of the line heights.
    UsedHeight -= info.TotalHeight;
    ParInfos_.erase(ParInfos_.begin() + i);
}

void TPage::PlaceLines(TParagraph& paragraph, std::int32_t first, std::int32_t last, std::int32_t usedHeight) {
    ParInfos_.push_back({&paragraph, first, last, usedHeight});
    // `last` is inclusive; with last < first the record is added without lines.
    for (std::int32_t h = first; h <= last; ++h) {
        TParLine& line = paragraph.GetLines(h);
        line.Page = this;
        Lines_.push_back(&line);
    }
}

void TPage::ForgetLine(const TParLine& line) {
    const auto found = std::find(Lines_.rbegin(), Lines_.rend(), &line);
    // base() of a reverse iterator points one past its element, hence the extra step before
    // erasing.
    if (found != Lines_.rend()) Lines_.erase(std::next(found).base());
}
