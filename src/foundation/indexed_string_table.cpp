/*
 * Finds a text by binary search over the ascending keys of a packed table, then follows the
 * locator at the same index to its bytes.
 */
#include "foundation/indexed_string_table.h"

#include "foundation/resource_bytes.h"

std::string LookupIndexedString(std::span<const std::uint8_t> table, std::int32_t key) {
    if (table.size() < 4) return {};
    const std::int32_t count = ResourceInt32(table, 0);
    // Dividing the space left by the 8 bytes of a key and its locator avoids overflow from a huge
    // count.
    if (count <= 0 || static_cast<std::uint64_t>(count) > (table.size() - 4) / 8) return {};
    const std::size_t locators = 4 + 4 * static_cast<std::size_t>(count);
    std::int32_t lo = 0;
    std::int32_t hi = count - 1;
    while (lo <= hi) {
        const std::int32_t mid = lo + (hi - lo) / 2;
        const std::int32_t found = ResourceInt32(table, 4 + 4 * static_cast<std::size_t>(mid));
        if (found < key) {
            lo = mid + 1;
        } else if (found > key) {
            hi = mid - 1;
        } else {
            const std::uint32_t locator = ResourceUInt32(table, locators + 4 * static_cast<std::size_t>(mid));
            // Offsets count from the start of the table: locator 0x2C05 means 5 bytes at offset
            // 44.
            const std::size_t length = locator & 0xFF;
            const std::size_t offset = locator >> 8;
            if (offset > table.size() || length > table.size() - offset) return {};
            return std::string(reinterpret_cast<const char*>(table.data() + offset), length);
        }
    }
    return {};
}
