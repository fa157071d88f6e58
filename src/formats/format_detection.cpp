/*
 * Recognises a format by signatures in the first bytes, each check testing the available length
 * before it reads. DetectFormat runs the same checks as IsValidInFormat, and text comes last
 * because it accepts any bytes and would hide the other formats.
 */
#include "formats/format_detection.h"

#include <cctype>

#include "formats/format_registry.h"
#include "formats/word_detection.h"

namespace {

// Reads little-endian, so the bytes 31 BE give 0xBE31. The caller makes sure that offset + 1 lies
// within the bytes.
std::uint16_t WordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

bool LooksLikeRtf(std::span<const std::uint8_t> head, std::int64_t inputSize) {
    // The input must be longer than the five bytes compared, so a file consisting of the signature
    // alone is not RTF.
    if (inputSize <= 5 || head.size() < 5) return false;
    return head[0] == '{' && head[1] == '\\' && std::tolower(head[2]) == 'r' && std::tolower(head[3]) == 't' &&
           std::tolower(head[4]) == 'f';
}

bool LooksLikeWrite(std::span<const std::uint8_t> head, std::int64_t inputSize) {
    // The last word tested is at offset 96, hence the 98 bytes. The whole input must fill blocks
    // of 128: a size of 256 passes, 300 does not.
    if (inputSize <= 0 || inputSize % 128 != 0 || head.size() < 98) return false;
    const std::uint16_t magic = WordAt(head, 0);
    return (magic == 0xBE31 || magic == 0xBE32) && WordAt(head, 4) == 0xAB00 && WordAt(head, 96) != 0;
}

bool IsValidInFormat(int format, std::span<const std::uint8_t> head, std::int64_t inputSize,
                     const TWholeInput& whole) {
    switch (format) {
    case kCatalogRtf: return LooksLikeRtf(head, inputSize);
    case kCatalogWrite: return FormatReaderOf(format) != nullptr && LooksLikeWrite(head, inputSize);
    case kCatalogWord: return FormatReaderOf(format) != nullptr && LooksLikeWordInput(head, inputSize, whole);
    // From 3 on: text, always valid. Packages are checked by the driver (package_detection.h).
    default: return format >= kCatalogAnsiText;
    }
}

int DetectFormat(const TFormatCatalog& catalog, std::span<const std::uint8_t> head, std::int64_t inputSize,
                 const TWholeInput& whole) {
    for (const int format : {kCatalogRtf, kCatalogWrite, kCatalogWord})
        if (IsValidInFormat(format, head, inputSize, whole)) return format;
    return catalog.DetectTextFormat(head);
}
