/*
 * Answers questions about text formats by passing them on to the coding manager. Formats and
 * codings are numbered separately, so detection and conversion translate between the two numbers,
 * while descriptions are looked up by format directly.
 */
#include "codings/coding_format_catalog.h"

std::string TCodingFormatCatalog::Description(int format) const {
    return Manager_.GetDocFormatDescriptions(format).Description;
}

std::string TCodingFormatCatalog::DefaultExtension(int format) const {
    return Manager_.GetDocFormatDescriptions(format).DefaultExtension;
}

// The open driver weighs the first read window with no coding preferred.
int TCodingFormatCatalog::DetectTextFormat(std::span<const std::uint8_t> bytes) const {
    return TCodingManager::CodingToFormat(Manager_.DetectCoding(bytes.data(), bytes.size(), 0));
}

// Works in place on the caller's bytes; a span cannot grow or shrink, so their number stays the
// same.
void TCodingFormatCatalog::ConvertToAnsi(int format, std::span<std::uint8_t> bytes) const {
    Manager_.ConvertBuffer(bytes.data(), bytes.size(), 0, TCodingManager::FormatToCoding(format));
}

void TCodingFormatCatalog::ConvertFromAnsi(int format, std::span<std::uint8_t> bytes) const {
    Manager_.ConvertBuffer(bytes.data(), bytes.size(), TCodingManager::FormatToCoding(format), 0);
}
