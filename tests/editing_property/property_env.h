#pragma once
// The property runs take their seed and their number of scripts from the
// environment, so that a failure can be run again and more scripts run at will.
#include <cstdlib>

inline unsigned EnvOr(const char* name, unsigned fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : fallback;
}
