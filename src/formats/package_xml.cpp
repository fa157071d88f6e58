/*
 * Turns XML attribute text into checked values and feeds package parts to an XML handler.
 * IntAttribute chains FindAttribute, ParseInteger and ClampInt, and passes on "none" from either
 * of the first two.
 */
#include "formats/package_xml.h"

#include <algorithm>
#include <charconv>

std::optional<std::string_view> FindAttribute(std::span<const TXmlAttribute> attributes, int space,
                                              std::string_view local) {
    for (const TXmlAttribute& a : attributes)
        if (a.Name.Is(space, local)) return a.Value;
    return std::nullopt;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value unchanged, so the sign picks the extreme; IntAttribute
    // then clamps it to the caller's bound instead of losing the attribute.
    if (error == std::errc::result_out_of_range)
        return !text.empty() && text.front() == '-' ? INT64_MIN : INT64_MAX;
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

std::int32_t ClampInt(std::int64_t value, std::int32_t min, std::int32_t max) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, min, max));
}

std::optional<std::int32_t> IntAttribute(std::span<const TXmlAttribute> attributes, int space, std::string_view local,
                                         std::int32_t min, std::int32_t max) {
    const auto text = FindAttribute(attributes, space, local);
    if (!text) return std::nullopt;
    const auto value = ParseInteger(*text);
    if (!value) return std::nullopt;
    return ClampInt(*value, min, max);
}

std::optional<std::uint32_t> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + 6, rgb, 16);
    // The end check refuses text such as "12G456", where parsing stops early without an error.
    if (error != std::errc() || end != text.data() + 6) return std::nullopt;
    // Swaps red and blue: "FF8000" is read as 0xFF8000 and returned as 0x0080FF.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

void ParsePackagePart(const TZipArchive& archive, const std::string& name, std::span<const std::string_view> namespaces,
                      TXmlHandler& handler) {
    const std::unique_ptr<TInputStream> stream = archive.OpenEntry(name);
    ParseXmlStream(*stream, namespaces, handler);
}
