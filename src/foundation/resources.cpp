/*
 * Finds compiled-in resources by a linear search of the table and copies one to disk on request.
 */
#include "foundation/resources.h"

#include "foundation/resource_table.h"

#include <fstream>

std::span<const std::uint8_t> LoadResourceData(std::string_view name, std::string_view type) {
    for (std::size_t i = 0; i < kCompiledResourceCount; ++i) {
        const TResourceEntry& entry = kCompiledResources[i];
        // Both names must match exactly, case included; an entry without data counts as missing.
        if (entry.Name == name && entry.Type == type && entry.Data) return {entry.Data, entry.Size};
    }
    return {};
}

bool SaveResourceToFile(std::string_view name, std::string_view type, const std::string& path) {
    const std::span<const std::uint8_t> data = LoadResourceData(name, type);
    if (data.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Flushing brings out late write errors; a failed open or write also ends here as false.
    return static_cast<bool>(out.flush());
}
