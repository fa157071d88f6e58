#pragma once
// The argument of a command from 200000 on: which alternative a command takes is fixed
// by the command (a folder or a font name, a value, a zoom entry, a format).
#include <cstdint>
#include <string>
#include <variant>

#include "model/char_format.h"

// Command ids from here on take an argument.
inline constexpr std::int32_t kFirstCommandWithArgument = 200000;

struct TZoomEntry {
    std::int32_t Zoom = 100;
    std::uint8_t ViewKind = 0;  // 0 = the zoom holds; otherwise the view kind, zoom ignored
};

struct TZoomStep {
    bool ZoomIn = true;
    std::int32_t Step = 10;
};

using TCommandArgument = std::variant<std::monostate, std::string, std::int32_t, TZoomEntry, TZoomStep,
                                      TCharFormatingState, TParFormatingState>;
