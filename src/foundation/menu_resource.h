#pragma once
// Menus stored as resources of type "SOLVANTAMENU": items of a length-prefixed
// caption and an int32 command id; 0xFE opens the child list of the item before
// it, 0xFF closes it, and the end of the data closes every list still open.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TMenuResourceItem {
    std::string Caption;  // Windows-1252; "&" marks the access key, "-" alone is a separator
    std::int32_t CommandId = 0;
    std::vector<TMenuResourceItem> Children;
};

std::vector<TMenuResourceItem> ParseMenuResource(std::span<const std::uint8_t> data);

// Depth first, each list from its last item to its first, an item's children
// before the item itself; nullptr when no item has `id`.
const TMenuResourceItem* FindMenuItemByCommand(const std::vector<TMenuResourceItem>& items, std::int32_t id);
