/*
 * Builds the DOS coding's two byte tables by sending the bytes from 32 up through
 * ConvertSingleByte, once in each direction.
 */
#include "codings/oem_coding.h"

#include "codings/single_byte_conversion.h"
#include "platform/code_pages.h"

TCoding MakeOemCoding(int ansiCodePage, const std::string& name, const std::string& filterName) {
    TCoding coding;
    coding.Name = name;
    coding.FilterName = filterName;
    coding.Filter = "*.txt";
    const int oem = ansiCodePage == AnsiCodePage() ? OemCodePage() : OemCodePageFor(ansiCodePage, DefaultLanguage());
    for (int b = 32; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        std::uint8_t toAnsi = ConvertSingleByte(byte, oem, ansiCodePage);
        std::uint8_t fromAnsi = ConvertSingleByte(byte, ansiCodePage, oem);
        // A byte from 32 up must not turn into a control character, so a result below 32 becomes
        // '?'. The loop leaves the entries below 32 at their defaults.
        coding.ToAnsi[byte] = toAnsi < 32 ? '?' : toAnsi;
        coding.FromAnsi[byte] = fromAnsi < 32 ? '?' : fromAnsi;
    }
    return coding;
}
