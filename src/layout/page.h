#pragma once
// One laid-out page of a document: the lines pagination placed on it and, per
// paragraph, which of its lines they are.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

class TDocument;
class TParagraph;
class TParLine;

struct TPageParInfo {
    TParagraph* Paragraph = nullptr;
    std::int32_t FirstLine = 0;
    std::int32_t LastLine = -1;
    std::int32_t TotalHeight = 0;  // layout pixels the placed lines use on this page
};

// What pagination carries from the end of a page into the next one: the run
// of "keep with next" paragraphs under way. Pagination resumed on the next
// page, after a page limit or an edit further on, goes on with the run as a
// single pass over the document would.
struct TKeepRunCarry {
    bool ChainOpen = false;
    std::int32_t ChainPar = 0;     // the run's first paragraph K
    std::int32_t ChainPage = 0;    // the page K was placed on
    std::int32_t ChainRecord = 0;  // K's record on that page
    bool GivenUp = false;          // the run could not be kept together and starts no new chain
};

class TPage {
public:
    TPage(TDocument& doc, std::int32_t pageIndex) : Doc(doc), PageIndex(pageIndex) {}
    // The lines stay with their paragraphs, no longer placed anywhere.
    ~TPage();
    TPage(const TPage&) = delete;
    TPage& operator=(const TPage&) = delete;

    TDocument& Doc;
    std::int32_t PageIndex;
    TRect DeskRect;
    std::int32_t UsedHeight = 0;  // layout pixels used from the top margin down
    bool Closed = false;          // nothing more is placed on it
    TKeepRunCarry CarriedOn;      // set when pagination moved past this page or stopped on it

    std::int32_t ParInfoCount() const { return static_cast<std::int32_t>(ParInfos_.size()); }
    const TPageParInfo& GetPParagraphInfos(std::int32_t i) const;
    std::int32_t LineCount() const { return static_cast<std::int32_t>(Lines_.size()); }
    TParLine& GetPageLines(std::int32_t i) const;
    void SetPageLines(std::int32_t i, TParLine& line);
    // Puts a line back at position i (0..LineCount()) when a paragraph was
    // laid out again without moving; the records are left as they are.
    void InsertPageLine(std::int32_t i, TParLine& line);
    // Position of `line` in Lines, or -1.
    std::int32_t IndexOfLine(const TParLine& line) const;

    // Index of the record of the paragraph with document index `parIndex`, or -1.
    std::int32_t FindParInfo(std::int32_t parIndex) const;
    void RemoveParInfo(std::int32_t i);
    // `usedHeight` is what the lines took of the page: their heights, less a
    // space before dropped at the top of the page.
    void PlaceLines(TParagraph& paragraph, std::int32_t first, std::int32_t last, std::int32_t usedHeight);
    // A line going away takes itself off the list, leaving the records as they are.
    void ForgetLine(const TParLine& line);

private:
    std::vector<TPageParInfo> ParInfos_;
    std::vector<TParLine*> Lines_;
};
