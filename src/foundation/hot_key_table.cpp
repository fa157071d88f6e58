/*
 * Translates between key codes and command ids by reading both arrays straight from the resource
 * bytes, which are viewed and not copied, so they must outlive the table. Both searches fetch
 * entries through the index-checked accessors.
 */
#include "foundation/hot_key_table.h"

#include "foundation/errors.h"
#include "foundation/resource_bytes.h"

THotKeyTable::THotKeyTable(std::span<const std::uint8_t> data) : Data_(data), Count_(data.size() / 8) {}

std::uint32_t THotKeyTable::KeyCode(std::size_t i) const {
    CheckIndex(static_cast<std::int64_t>(i), static_cast<std::int64_t>(Count_), "Hot key", "THotKeyTable", "KeyCode");
    return ResourceUInt32(Data_, 4 * i);
}

std::int32_t THotKeyTable::CommandId(std::size_t i) const {
    CheckIndex(static_cast<std::int64_t>(i), static_cast<std::int64_t>(Count_), "Hot key", "THotKeyTable",
               "CommandId");
    // The ids start after all Count_ key codes: with 3 entries, id 1 is read at byte 4 * (3 + 1) =
    // 16.
    return ResourceInt32(Data_, 4 * (Count_ + i));
}

std::int32_t THotKeyTable::CommandForKey(std::uint32_t keyCode) const {
    for (std::size_t i = Count_; i-- > 0;)
        if (KeyCode(i) == keyCode) return CommandId(i);
    return 0;
}

std::uint32_t THotKeyTable::KeyForCommand(std::int32_t commandId) const {
    std::size_t lo = 0;
    std::size_t hi = Count_;
    // Halving works only while the ids ascend; an empty table skips the loop and gives 0.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::int32_t found = CommandId(mid);
        if (found == commandId) {
            // Several keys for one command: the one stored first is shown.
            std::size_t first = mid;
            while (first > 0 && CommandId(first - 1) == commandId) --first;
            return KeyCode(first);
        }
        if (found < commandId) lo = mid + 1;
        else hi = mid;
    }
    return 0;
}
