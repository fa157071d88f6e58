#pragma once
// Background work that waits for the user to pause: each task runs one bounded slice
// when the user has been idle long enough and it has work. The scheduler answers when
// it next needs to be woken, so nothing polls while there is nothing to do.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct TIdleTask {
    std::uint32_t IdleMs = 0;         // the pause it waits for (IdleFor)
    std::function<bool()> HasWork;
    std::function<void()> RunSlice;
};

class TIdleScheduler {
public:
    void Add(TIdleTask task) { Tasks_.push_back(std::move(task)); }

    // Runs a slice of every task that has work and whose pause has passed, the user
    // having been idle `idleMs`. Returns how long to wait before the next slice is due,
    // or nothing when no task has work.
    std::optional<std::uint32_t> RunDue(std::uint32_t idleMs);

private:
    std::vector<TIdleTask> Tasks_;
};
