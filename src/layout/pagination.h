#pragma once
// Placing the laid-out lines of a document on pages. Pages are made lazily,
// from a given page onwards and only as far as a caller needs them.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

class TDocument;
class TPage;
class TParagraph;

enum TFillResult : int { frNothing = 0, frContinues = 1, frFinished = 2 };

// Places as many lines of paragraph `index` on `page` as the rules allow.
TFillResult FillPage(TPage& page, TParagraph& paragraph, std::int32_t index);

// Receives the progress text while many pages are made.
using TPaginationProgress = std::function<void(const std::string& text)>;

// Frees the pages from `from` on and makes new ones until the paragraphs run
// out or the page count passes `limit`. `countAtCall` is the page count the
// caller saw, which decides whether progress is worth showing.
void CreatePages(TDocument& doc, std::int32_t from, std::int32_t limit, std::int32_t countAtCall,
                 const TPaginationProgress& progress = {});
void PaginateAll(TDocument& doc, const TPaginationProgress& progress = {});
// Makes pages until one holds that line; returns its page index.
std::int32_t PageOfLine(TDocument& doc, std::int32_t parIndex, std::int32_t lineIndex);
void DiscardPages(TDocument& doc);

// One tick of pagination at idle time: at most three pages are added.
struct TBackgroundPaginationState {
    bool Busy = false;                // a mouse operation or ruler drag is under way
    std::int64_t IdleMilliseconds = 0;  // since the last command
};
struct TBackgroundPaginationStep {
    bool Ran = false;
    std::int32_t PageCount = 0;
    bool Complete = false;
};
inline constexpr std::int64_t kBackgroundPaginationIdle = 500;
inline constexpr std::int32_t kBackgroundPaginationPageLimit = 199;
TBackgroundPaginationStep PaginateInBackground(TDocument& doc, const TBackgroundPaginationState& state);
