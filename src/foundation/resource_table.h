#pragma once
// The resources compiled into the program: each is found by name and type,
// and its bytes live for the whole process.
#include <cstddef>
#include <cstdint>

struct TResourceEntry {
    const char* Name;
    const char* Type;
    const std::uint8_t* Data;
    std::size_t Size;
};

extern const TResourceEntry kCompiledResources[];
extern const std::size_t kCompiledResourceCount;
