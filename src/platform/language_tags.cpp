/*
 * Converts a tag to an ICU locale name and returns the low 16 bits of that locale's LCID; tags
 * over 64 characters also give 0.
 */
#include "platform/language_tags.h"

#include <unicode/uloc.h>

#include <string>

std::uint16_t LanguageIdOfTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 64) return 0;
    char locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    const std::string text(tag);
    uloc_forLanguageTag(text.c_str(), locale, sizeof locale, nullptr, &status);
    if (U_FAILURE(status) || locale[0] == 0) return 0;
    return static_cast<std::uint16_t>(uloc_getLCID(locale) & 0xFFFF);
}
