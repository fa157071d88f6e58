/*
 * Decodes the resource as consecutive 32-bit integers, ignoring up to three leftover bytes at the
 * end.
 */
#include "foundation/toolbar_image_table.h"

#include "foundation/resource_bytes.h"

std::vector<std::int32_t> ToolbarImageCommands(std::span<const std::uint8_t> data) {
    std::vector<std::int32_t> commands(data.size() / 4);
    for (std::size_t i = 0; i < commands.size(); ++i) commands[i] = ResourceInt32(data, 4 * i);
    return commands;
}
