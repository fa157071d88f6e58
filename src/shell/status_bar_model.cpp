/*
 * Works out what the status bar shows as plain texts and numbers. TStatusPanels turns the facts of
 * a document into panel texts and remembers the page count last shown for it. TStatusBarModel
 * scales progress to a fixed number of steps and keeps one saved state under a nesting count.
 */
#include "shell/status_bar_model.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"

namespace {
constexpr int kProgressSteps = 25;
}

std::array<std::string, kStatusPanelCount> TStatusPanels::Texts(const TStatusFacts& facts) {
    std::array<std::string, kStatusPanelCount> texts;
    texts[4] = "000000";
    if (!facts.Document) return texts;
    std::int32_t count = facts.PageCount;
    // A new document enters with its current count. If 12 pages were shown and a running layout
    // has reached 5, the panel stays at 12; once the layout is valid, 5 replaces it.
    auto [shown, added] = ShownPageCount_.try_emplace(facts.Document, count);
    // The count does not shrink while the pages are being made again.
    if (facts.LayoutInvalid) count = std::max(count, shown->second);
    else shown->second = count;
    texts[0] = FmtStr(kStrPageOfPages, facts.CaretPage + 1, count);
    if (!facts.Preview)
        texts[1] = FmtStr(kStrCaretPosition, facts.LineTop, facts.UnitSuffix, facts.LineOnPage + 1, facts.Column + 1);
    texts[2] = facts.Modified ? GetStr(kStrModified) : std::string();
    texts[3] = GetStr(kStrInsertMode + (facts.Overwrite ? 1 : 0));
    for (int i = 0; i < kStatusIconCount; ++i) texts[4][static_cast<std::size_t>(i)] = facts.Icons[static_cast<std::size_t>(i)] ? '1' : '0';
    texts[5] = facts.Language;
    return texts;
}

void TStatusBarModel::StartProgress(std::int64_t total, std::string text) {
    // A total of 1000 gives steps of 40: 90 done sets position 2 and Done_ 80, so the next change
    // comes at 120. The minimum of 1 prevents a division by zero for totals below 25.
    Step_ = std::max<std::int64_t>(total / kProgressSteps, 1);
    Done_ = 0;
    Position_ = 0;
    SimpleText_ = std::move(text);
    Mode_ = kStatusProgress;
}

bool TStatusBarModel::StepProgress(std::int64_t done) {
    if (done - Done_ < Step_) return false;
    Done_ = done - done % Step_;
    // A caller that overruns its total keeps the bar full rather than past its end.
    Position_ = static_cast<int>(std::clamp<std::int64_t>(done / Step_, 0, kProgressMax));
    return true;
}

void TStatusBarModel::EndProgress(bool complete) {
    if (complete) Position_ = kProgressMax;
    Mode_ = kStatusPanels;
}

void TStatusBarModel::SaveState() {
    // Nested saves only raise the depth, so the outermost restore returns to the state before the
    // first save.
    if (Depth_ == 0) {
        SavedMode_ = Mode_;
        if (Mode_ == kStatusText) SavedText_ = SimpleText_;
    }
    ++Depth_;
}

void TStatusBarModel::RestoreState() {
    if (Depth_ == 0)
        throw EGeneralError("Trying to restore statusbar state when it wasn't saved - TMainForm.RestoreStatusBarState");
    if (--Depth_ > 0) return;
    if (SavedMode_ == kStatusText) SimpleText_ = SavedText_;
    Mode_ = SavedMode_;
}
