#include "foundation/menu_resource.h"

#include "foundation/resource_bytes.h"

#include <memory>

namespace {

constexpr std::uint8_t kChildrenBegin = 0xFE;
constexpr std::uint8_t kChildrenEnd = 0xFF;

}  // namespace

std::vector<TMenuResourceItem> ParseMenuResource(std::span<const std::uint8_t> data) {
    std::vector<TMenuResourceItem> root;
    // The lists still open, innermost last. Only the innermost one grows, so
    // the pointers to the outer ones stay valid.
    std::vector<std::vector<TMenuResourceItem>*> open{&root};
    // Children opened without an item before them have no parent to join:
    // they are read into lists of their own and dropped.
    std::vector<std::unique_ptr<std::vector<TMenuResourceItem>>> orphans;
    std::size_t position = 0;
    while (position < data.size()) {
        const std::uint8_t b = data[position];
        if (b == kChildrenBegin) {
            std::vector<TMenuResourceItem>& current = *open.back();
            if (current.empty()) orphans.push_back(std::make_unique<std::vector<TMenuResourceItem>>());
            open.push_back(current.empty() ? orphans.back().get() : &current.back().Children);
            ++position;
        } else if (b == kChildrenEnd) {
            if (open.size() == 1) break;
            open.pop_back();
            ++position;
        } else {
            if (data.size() - position < std::size_t{b} + 5) break;  // a truncated item ends the menu
            TMenuResourceItem item;
            item.Caption.assign(reinterpret_cast<const char*>(data.data() + position + 1), b);
            item.CommandId = ResourceInt32(data, position + 1 + b);
            open.back()->push_back(std::move(item));
            position += std::size_t{b} + 5;
        }
    }
    return root;
}

const TMenuResourceItem* FindMenuItemByCommand(const std::vector<TMenuResourceItem>& items, std::int32_t id) {
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (const TMenuResourceItem* found = FindMenuItemByCommand(item->Children, id)) return found;
        if (item->CommandId == id) return &*item;
    }
    return nullptr;
}
