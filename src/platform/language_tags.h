#pragma once
// Languages as office documents name them ("en-US", or a language and a country apart).
#include <cstdint>
#include <string_view>

// The Windows language identifier of a BCP 47 tag, 0 for an empty or unknown tag.
std::uint16_t LanguageIdOfTag(std::string_view tag);
