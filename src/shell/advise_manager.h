#pragma once
// The tips of the day: the first runs show the first tips in order, later ones
// random tips without repeats until all were seen, with a history to go back.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/tips.h"

class TAdviseManager {
public:
    using TRandom = std::function<std::int32_t(std::int32_t count)>;  // 0..count-1
    // `runCount`: how often the program has been started (the option RunCount).
    TAdviseManager(std::vector<TTip> tips, std::int32_t runCount, TRandom random = {});

    std::int32_t Count() const { return static_cast<std::int32_t>(Tips_.size()); }
    const TTip& GetAdvices(std::int32_t i) const;
    TTip NextTip();
    TTip PreviousTip();
    bool HasPrevious() const { return HistoryPos_ >= 0; }

private:
    std::int32_t ChooseTip();

    std::vector<TTip> Tips_;
    std::int32_t RunCount_;
    TRandom Random_;
    std::vector<std::int32_t> History_;
    std::int32_t HistoryPos_ = -1;
    std::vector<bool> Seen_;
    std::int32_t SeenCount_ = 0;
};

// The program's tips from the "TIPS" resource.
TAdviseManager& ProgramTips(std::int32_t runCount);

class TMainForm;
inline constexpr std::int32_t kTipsCommand = 101100;
// Command 101100: the tips window.
void RegisterTipsCommand(TMainForm& form);
