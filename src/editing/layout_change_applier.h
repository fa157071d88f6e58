#pragma once
// The change applier over the real layout: re-layout through the
// reformatting manager, pagination from the first changed page, caret and
// selection placement and repaint through the document's view.
#include <cstdint>
#include <limits>

#include "editing/change_applier.h"
#include "layout/layout_summary.h"
#include "platform/geometry.h"

class TDocument;
class TParReformatingManager;

inline constexpr std::int32_t kPaginateToEnd = std::numeric_limits<std::int32_t>::max();

// Lets the layout side add to the history's list of lines to repaint.
class TLineRepaintListSink : public TLineRepaintSink {
public:
    explicit TLineRepaintListSink(TLineRepaintList& list) : List_(list) {}
    void AddLineRepaintInfo(std::int32_t par, std::int32_t line) override { List_.Add(par, line); }

private:
    TLineRepaintList& List_;
};

class TLayoutChangeApplier : public TChangeApplier {
public:
    // A document without a window has no visible pages to stop at: after a
    // change it is paginated until the page count passes `hiddenPageLimit`,
    // the rest being made when someone asks for it.
    TLayoutChangeApplier(TDocument& doc, TParReformatingManager& reformat,
                         std::int32_t hiddenPageLimit = kPaginateToEnd);

    TCaretState Caret() const override;
    TSelectionState Selection() const override;
    std::int32_t FirstLinePage(std::int32_t par) const override;

    void TextChanged(std::int32_t par, std::int32_t atChar, std::int32_t charDelta, bool singlePlainChar,
                     TChangeSummary& summary, TLineRepaintList& lines) override;
    void ParagraphsChanged(std::int32_t first, std::int32_t last, TChangeSummary& summary) override;
    void ParagraphsInserted(std::int32_t at, std::int32_t count) override;
    void ParagraphsRemoved(std::int32_t at, std::int32_t count) override;
    void PageParamsChanged() override;
    void StyleListChanged() override;

    void ApplySummary(const TChangeSummary& summary, const TLineRepaintList& lines, bool typing) override;
    void RepaintPages(std::int32_t first, std::int32_t last, std::int32_t fromPar) override;

    void BeginCriticalAction() override { ++CriticalDepth_; }
    void EndCriticalAction() override { --CriticalDepth_; }
    void CommandStatesChanged() override { CommandStatesOutdated = true; }

    // Open critical actions: a failure while one is open closes the document.
    std::int32_t CriticalDepth() const { return CriticalDepth_; }
    // Set whenever the command states may have changed; the shell clears it
    // when it has refreshed them.
    bool CommandStatesOutdated = false;
    std::int32_t HiddenPageLimit;

private:
    // What the window showed before the change, to decide between repainting
    // in place and repainting everything.
    struct TShownPages {
        TPoint Scroll;
        std::int32_t First = 0, Last = 0;
        TRect FirstRect, LastRect;
        std::int32_t ShownPageCount = 0;
        bool SameView(const TShownPages& o) const {
            return Scroll == o.Scroll && First == o.First && Last == o.Last && FirstRect == o.FirstRect &&
                   LastRect == o.LastRect;
        }
    };
    TShownPages ShownPages() const;
    std::int32_t PaginationLimit() const;
    void Repaginate(const TChangeSummary& summary);
    // The desk grows with the pages made, and shrinks once pagination is complete.
    void FitDeskToPages();
    void PlaceCaret(const TChangeSummary& summary, bool typing);
    void SelectFrom(const TChangeSummary& summary);
    void RepaintChangedLines(const TChangeSummary& summary, const TLineRepaintList& lines);
    void RepaintFromFirstParagraph(const TChangeSummary& summary, const TShownPages& before);

    TDocument& Doc_;
    TParReformatingManager& Reformat_;
    std::int32_t CriticalDepth_ = 0;
};
