/*
 * Classifies bytes by first decoding them in their character set and then asking ICU about the
 * code point, so the same byte can be a letter in one set and not in another. The decimal
 * separator goes the other way, from the default language's symbol to a byte.
 */
#include "platform/char_tests.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <mutex>
#include <string>

#include "platform/code_pages.h"

bool IsDigitChar(std::uint8_t byte, int charSet) {
    return u_isdigit(static_cast<UChar32>(DecodeByte(byte, charSet))) != 0;
}

bool IsLetterChar(std::uint8_t byte, int charSet) {
    return u_isalpha(static_cast<UChar32>(DecodeByte(byte, charSet))) != 0;
}

bool IsLetterCodePoint(char32_t ch) { return u_isalpha(static_cast<UChar32>(ch)) != 0; }

char32_t FoldCase(char32_t ch) {
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(ch), U_FOLD_CASE_DEFAULT));
}

namespace {

// Building the symbols is costly, so the separator is kept for the language it was made for.
char32_t DecimalSeparatorOf(const std::string& language) {
    static std::mutex guard;
    static std::string cachedFor;
    static char32_t cached = U'.';
    // The lock covers the comparison, the update and the copy returned, since all threads share
    // the two cached values.
    std::lock_guard lock(guard);
    if (language != cachedFor) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::DecimalFormatSymbols symbols(icu::Locale::forLanguageTag(language, status), status);
        const icu::UnicodeString& text = symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        cached = U_SUCCESS(status) && text.length() > 0 ? static_cast<char32_t>(text.char32At(0)) : U'.';
        cachedFor = language;
    }
    return cached;
}

}  // namespace

std::uint8_t DecimalSeparatorByte(int charSet) {
    std::uint8_t byte = '.';
    // A separator that the character set cannot encode is replaced by a full stop, so callers
    // always get a usable byte.
    if (!EncodeChar(DecimalSeparatorOf(DefaultLanguage()), charSet, byte)) return '.';
    return byte;
}
