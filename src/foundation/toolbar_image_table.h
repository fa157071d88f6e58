#pragma once
// The "TOOLBARIMAGECOMMANDS" resource: entry i names the command whose button shows image i.
#include <cstdint>
#include <span>
#include <vector>

std::vector<std::int32_t> ToolbarImageCommands(std::span<const std::uint8_t> data);
