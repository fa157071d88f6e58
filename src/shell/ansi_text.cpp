#include "shell/ansi_text.h"

#include <unicode/ucnv.h>

#include "foundation/errors.h"

std::string AnsiToUtf8(std::string_view ansi) {
    if (ansi.empty()) return {};
    // Every byte of the code page becomes at most three bytes of UTF-8.
    std::string utf8(ansi.size() * 3 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t size = ucnv_convert("UTF-8", "windows-1252", utf8.data(), static_cast<int32_t>(utf8.size()),
                                ansi.data(), static_cast<int32_t>(ansi.size()), &status);
    if (U_FAILURE(status)) throw EGeneralError("Cannot convert text from code page 1252");
    utf8.resize(static_cast<std::size_t>(size));
    return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    if (utf8.empty()) return {};
    std::string ansi(utf8.size() + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t size = ucnv_convert("windows-1252", "UTF-8", ansi.data(), static_cast<int32_t>(ansi.size()), utf8.data(),
                                static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) throw EGeneralError("Cannot convert text to code page 1252");
    ansi.resize(static_cast<std::size_t>(size));
    // A character the code page lacks comes out as the substitute control code.
    for (char& c : ansi)
        if (c == '\x1a') c = '?';
    return ansi;
}
