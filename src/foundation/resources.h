#pragma once
// The resources compiled into the program, found by name and type.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The bytes stay valid for the life of the process; a missing resource gives an empty span.
std::span<const std::uint8_t> LoadResourceData(std::string_view name, std::string_view type);

// Creates or overwrites `path` with the resource's bytes; false on any error,
// including a missing resource, and nothing is reported.
bool SaveResourceToFile(std::string_view name, std::string_view type, const std::string& path);
