#pragma once
// Small readings of XML attribute values that both office package readers make.
// Numbers come from outside: every reading is clamped to the range its caller gives.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/xml_stream.h"
#include "platform/zip_archive.h"

std::optional<std::string_view> FindAttribute(std::span<const TXmlAttribute> attributes, int space,
                                              std::string_view local);
// The leading integer of the text (a fraction is cut off); none when it starts with none.
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::int32_t ClampInt(std::int64_t value, std::int32_t min, std::int32_t max);
// An integer attribute within [min, max]; none when absent or not a number.
std::optional<std::int32_t> IntAttribute(std::span<const TXmlAttribute> attributes, int space, std::string_view local,
                                         std::int32_t min, std::int32_t max);
// "RRGGBB" as a colour reference (red in the low byte); none for anything else.
std::optional<std::uint32_t> ParseHexColor(std::string_view text);

// Parses one part of the package, refusing a part larger than the archive allows.
void ParsePackagePart(const TZipArchive& archive, const std::string& name, std::span<const std::string_view> namespaces,
                      TXmlHandler& handler);

// The text of the elements a handler is interested in, gathered as it streams by.
class TXmlTextCollector {
public:
    void Start() { Text_.clear(), Collecting_ = true; }
    void Add(std::string_view text) {
        if (Collecting_ && Text_.size() + text.size() <= kMaxCollected) Text_ += text;
    }
    // The text gathered since Start, which ends the gathering.
    std::string Take() {
        Collecting_ = false;
        return std::move(Text_);
    }
    bool Collecting() const { return Collecting_; }

private:
    static constexpr std::size_t kMaxCollected = 65535;
    std::string Text_;
    bool Collecting_ = false;
};
