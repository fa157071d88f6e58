#pragma once
// What the undo history and its steps need from layout, pagination and the
// document window. The layout side implements it; tests use a recording fake.
#include <cstdint>
#include <vector>

#include "editing/change_summary.h"

class TDocument;

struct TCaretState {
    std::int32_t ParIndex = 0;
    std::int32_t CharIndex = 0;
    std::int32_t LineHint = 0;
    bool operator==(const TCaretState&) const = default;
};

struct TSelectionState {
    std::int32_t StartPar = 0, StartOffset = 0;
    std::int32_t EndPar = 0, EndOffset = 0;
    bool operator==(const TSelectionState&) const = default;
};

struct TParLineRepaintInfo {
    std::int32_t ParIndex = 0;
    std::int32_t LineIndex = 0;
    bool operator==(const TParLineRepaintInfo&) const = default;
};

// Lines changed in place since the last summary was applied.
class TLineRepaintList {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(Infos_.size()); }
    const TParLineRepaintInfo& GetLineRepaintInfos(std::int32_t i) const;
    // Appends unless the same line is listed already.
    void Add(std::int32_t par, std::int32_t line);
    void RemoveFrom(std::int32_t par);
    void Clear() { Infos_.clear(); }

private:
    std::vector<TParLineRepaintInfo> Infos_;
};

class TChangeApplier {
public:
    virtual ~TChangeApplier() = default;

    // Where the document window has its caret and selection now.
    virtual TCaretState Caret() const = 0;
    virtual TSelectionState Selection() const = 0;
    // Page of the paragraph's first laid-out line; kNone when it has no lines.
    virtual std::int32_t FirstLinePage(std::int32_t par) const = 0;

    // The text of paragraph `par` changed at character `atChar` by `charDelta`
    // positions (negative: removed). With `singlePlainChar` one plain character
    // was typed or removed, and the layout may re-break the line in place
    // (listing it in `lines` and queueing the paragraph for a deferred
    // re-layout); otherwise it re-lays out from the line holding `atChar` and
    // marks the summary.
    virtual void TextChanged(std::int32_t par, std::int32_t atChar, std::int32_t charDelta,
                             bool singlePlainChar, TChangeSummary& summary, TLineRepaintList& lines) = 0;
    // Paragraphs first..last need a full re-layout (formats, joins, pictures).
    virtual void ParagraphsChanged(std::int32_t first, std::int32_t last, TChangeSummary& summary) = 0;

    // Upkeep of the pending re-layout queue, whose entries are paragraph
    // indexes: entries at or after `at` move up by `count`.
    virtual void ParagraphsInserted(std::int32_t at, std::int32_t count) = 0;
    // Entries in at..at+count-1 are dropped, later ones move down by `count`;
    // removing up to the end of the document drops every entry from `at` on.
    virtual void ParagraphsRemoved(std::int32_t at, std::int32_t count) = 0;

    // The page settings were swapped: cached tab positions, zoom and the
    // visible pages follow them.
    virtual void PageParamsChanged() = 0;
    // The style list was swapped: the style controls are rebuilt.
    virtual void StyleListChanged() = 0;

    // Re-layout of the changed paragraphs, pagination from the first changed
    // page, caret and selection placement and repaint; `lines` are the lines
    // changed in place, `typing` asks for the typing rule when scrolling.
    virtual void ApplySummary(const TChangeSummary& summary, const TLineRepaintList& lines, bool typing) = 0;
    // Paints page `first` from the lines of paragraph `fromPar` on, and pages
    // first+1..last whole.
    virtual void RepaintPages(std::int32_t first, std::int32_t last, std::int32_t fromPar) = 0;

    // A change of the document is under way (failures inside it close the document).
    virtual void BeginCriticalAction() = 0;
    virtual void EndCriticalAction() = 0;
    virtual void CommandStatesChanged() = 0;
};

// Everything a step works on.
struct TEditContext {
    TDocument& Doc;
    TChangeApplier& Applier;
    TLineRepaintList LineRepaints;
};

// Records a change of paragraph `par`: the first paragraph of its
// keep-with-next chain and the page of its first line, or none when that
// paragraph has no lines yet.
void MarkParagraphChanged(TEditContext& context, TChangeSummary& summary, std::int32_t par);
