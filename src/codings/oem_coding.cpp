#include "codings/oem_coding.h"

#include "codings/single_byte_conversion.h"

int OemCodePageFor(int ansiCodePage) {
    switch (ansiCodePage) {
        case 1250: return 852;
        case 1251: return 866;
        case 1253: return 737;
        case 1254: return 857;
        case 1255: return 862;
        case 1256: return 720;
        case 1257: return 775;
        default: return 437;
    }
}

TCoding MakeOemCoding(int ansiCodePage, const std::string& name, const std::string& filterName) {
    TCoding coding;
    coding.Name = name;
    coding.FilterName = filterName;
    coding.Filter = "*.txt";
    int oem = OemCodePageFor(ansiCodePage);
    for (int b = 32; b < 256; ++b) {
        auto byte = static_cast<std::uint8_t>(b);
        std::uint8_t toAnsi = ConvertSingleByte(byte, oem, ansiCodePage);
        std::uint8_t fromAnsi = ConvertSingleByte(byte, ansiCodePage, oem);
        coding.ToAnsi[byte] = toAnsi < 32 ? '?' : toAnsi;
        coding.FromAnsi[byte] = fromAnsi < 32 ? '?' : fromAnsi;
    }
    return coding;
}
