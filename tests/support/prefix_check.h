#pragma once
// Every prefix of a valid file must either decode or fail with EGeneralError;
// none may read outside the input (the sanitizer build checks that).
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/errors.h"

template <class Decode>
void DecodeEveryPrefix(const std::vector<std::uint8_t>& bytes, Decode decode) {
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        try {
            decode(std::span<const std::uint8_t>(bytes.data(), n));
        } catch (const EGeneralError&) {
        }
    }
}
