/*
 * Maps and classifies single code points with ICU; the two case conversions turn the language
 * identifier into a locale, map a one-character string and keep the result only if it is still one
 * character.
 */
#include "platform/case_mapping.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

namespace {

// The locale of the last language asked for: conversions ask character after character in one language.
const icu::Locale& LocaleOf(std::int32_t language) {
    // One cached locale per thread needs no lock, but the returned reference holds only until that
    // thread asks for another language.
    thread_local std::int32_t cachedLanguage = -1;
    thread_local icu::Locale cached;
    if (language != cachedLanguage) {
        char name[ULOC_FULLNAME_CAPACITY] = {};
        UErrorCode status = U_ZERO_ERROR;
        uloc_getLocaleForLCID(static_cast<std::uint32_t>(language), name, sizeof name, &status);
        // An identifier ICU cannot name gets the root locale, and that result is cached too.
        cached = U_SUCCESS(status) && name[0] != 0 ? icu::Locale(name) : icu::Locale::getRoot();
        cachedLanguage = language;
    }
    return cached;
}

char32_t SingleOrSame(const icu::UnicodeString& mapped, char32_t ch) {
    // Upper-casing German ß gives "SS", two characters, so ß itself is returned.
    return mapped.countChar32() == 1 ? static_cast<char32_t>(mapped.char32At(0)) : ch;
}

}  // namespace

char32_t UpperCaseInLanguage(char32_t ch, std::int32_t language) {
    icu::UnicodeString text(static_cast<UChar32>(ch));
    return SingleOrSame(text.toUpper(LocaleOf(language)), ch);
}

char32_t LowerCaseInLanguage(char32_t ch, std::int32_t language) {
    icu::UnicodeString text(static_cast<UChar32>(ch));
    return SingleOrSame(text.toLower(LocaleOf(language)), ch);
}

bool IsUpperCaseLetter(char32_t ch) { return u_isUUppercase(static_cast<UChar32>(ch)); }

bool IsLetter(char32_t ch) { return u_isalpha(static_cast<UChar32>(ch)); }
