/*
 * Passes over the tasks in the order they were added, keeping the shortest wait any of them asks
 * for.
 */
#include "shell/idle_scheduler.h"

#include <algorithm>

std::optional<std::uint32_t> TIdleScheduler::RunDue(std::uint32_t idleMs) {
    std::optional<std::uint32_t> wait;
    const auto wake = [&wait](std::uint32_t ms) { wait = wait ? std::min(*wait, ms) : ms; };
    for (TIdleTask& task : Tasks_) {
        if (!task.HasWork()) continue;
        if (idleMs < task.IdleMs) {
            wake(task.IdleMs - idleMs);
            continue;
        }
        task.RunSlice();
        // Work left over makes the wait 0.
        if (task.HasWork()) wake(0);
    }
    return wait;
}
