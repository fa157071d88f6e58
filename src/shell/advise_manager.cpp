/*
 * Picks tips and walks back and forth through those already given. NextTip first replays tips the
 * user stepped back over and asks ChooseTip for a new one only at the history's end. Seen_ and
 * SeenCount_ must change together, as ChooseTip goes by the count to know when every tip has had
 * its turn. HistoryPos_ is the index of the tip before the one last returned, -1 when there is
 * none.
 */
#include "shell/advise_manager.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "foundation/errors.h"
#include "foundation/resources.h"

namespace {

constexpr std::size_t kMaxHistory = 1000;
constexpr std::int32_t kOrderedRuns = 9;

}  // namespace

TAdviseManager::TAdviseManager(std::vector<TTip> tips, std::int32_t runCount, TRandom random)
    : Tips_(std::move(tips)), RunCount_(runCount), Random_(std::move(random)), Seen_(Tips_.size(), false) {
    if (!Random_) {
        // Held by shared pointer because a std::function's target must be copyable; copies then
        // draw from one engine.
        auto engine = std::make_shared<std::mt19937>(
            static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        Random_ = [engine](std::int32_t count) {
            return std::uniform_int_distribution<std::int32_t>(0, count - 1)(*engine);
        };
    }
}

const TTip& TAdviseManager::GetAdvices(std::int32_t i) const {
    CheckIndex(i, Count(), "Advice", "TAdviseManager", "GetAdvices");
    return Tips_[static_cast<std::size_t>(i)];
}

std::int32_t TAdviseManager::ChooseTip() {
    // The first runs show the first tips in order; a run count past the last tip takes the last.
    if (SeenCount_ == 0 && RunCount_ <= kOrderedRuns) return std::clamp(RunCount_, 0, Count() - 1);
    if (SeenCount_ >= Count()) {
        std::fill(Seen_.begin(), Seen_.end(), false);
        SeenCount_ = 0;
    }
    // The redraw below can end because the refill above leaves at least one tip unseen.
    std::int32_t tip = Random_(Count());
    while (Seen_[static_cast<std::size_t>(tip)]) tip = Random_(Count());
    return tip;
}

TTip TAdviseManager::NextTip() {
    // With five tips in the history and the last one showing, HistoryPos_ is 3; one PreviousTip
    // makes it 2, and this branch then returns entry 4 again.
    if (HistoryPos_ < static_cast<std::int32_t>(History_.size()) - 2) {
        ++HistoryPos_;
        return GetAdvices(History_[static_cast<std::size_t>(HistoryPos_ + 1)]);
    }
    if (Tips_.empty()) return {};
    const std::int32_t tip = ChooseTip();
    if (!Seen_[static_cast<std::size_t>(tip)]) {
        Seen_[static_cast<std::size_t>(tip)] = true;
        ++SeenCount_;
    }
    if (History_.size() >= kMaxHistory) History_.erase(History_.begin());
    History_.push_back(tip);
    HistoryPos_ = static_cast<std::int32_t>(History_.size()) - 2;
    return GetAdvices(tip);
}

TTip TAdviseManager::PreviousTip() {
    if (HistoryPos_ < 0) throw EGeneralError("No advices available in history list");
    return GetAdvices(History_[static_cast<std::size_t>(HistoryPos_--)]);
}

TAdviseManager& ProgramTips(std::int32_t runCount) {
    // Built at the first call; the run counts of later calls have no effect.
    static TAdviseManager tips(ParseTips(LoadResourceData("TIPS", "TIPS")), runCount);
    return tips;
}
