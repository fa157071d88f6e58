#pragma once
// Tab stops as office documents state them: each level of a style chain adds
// stops and clears inherited ones, and the result is one registered table.
#include <cstdint>
#include <span>

class TTabManager;

struct TTabChange {
    std::int32_t Position = 0;  // twips from the left margin
    std::uint8_t Kind = 0, Leader = 0;
    bool Clear = false;
};

// The registered table the changes give, applied in order; -1 when no stop is left.
std::int32_t RegisterTabChanges(TTabManager& tabs, std::span<const TTabChange> changes);
