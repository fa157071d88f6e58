#pragma once
// What a re-layout did, in the terms layout knows: the paragraph from which
// pages have to be made again (with the page its first line was on), and the
// lines that changed in place and only need repainting. The editing side maps
// this onto its change summary and its list of lines to repaint.
#include <cstdint>
#include <limits>

class TDocument;

// "No index"; the same value the change summary uses.
inline constexpr std::int32_t kNoLayoutIndex = std::numeric_limits<std::int32_t>::min();

struct TLayoutSummary {
    std::int32_t FirstPar = kNoLayoutIndex;   // none: every placement was kept
    std::int32_t FirstPage = kNoLayoutIndex;
    bool operator==(const TLayoutSummary&) const = default;
};

// The earliest changed paragraph wins.
void MergeLayoutSummary(TLayoutSummary& acc, const TLayoutSummary& next);

// Page index of the paragraph's first line; none when it has no lines or the
// first is on no page (a stale index counts as having none).
std::int32_t FirstLinePage(const TDocument& doc, std::int32_t par);

// Records a change of paragraph `par`: a change there can move the whole run
// of "keep with next" paragraphs it ends, so the first of that run is
// recorded, with its first line's page, or none when it has no placed lines.
void MarkLayoutChanged(const TDocument& doc, TLayoutSummary& summary, std::int32_t par);

// Receives the lines changed in place (paragraph and line index).
class TLineRepaintSink {
public:
    virtual ~TLineRepaintSink() = default;
    virtual void AddLineRepaintInfo(std::int32_t par, std::int32_t line) = 0;
};
