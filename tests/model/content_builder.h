/*
 * Appends text bytes and encoded tags to one TFlexibleString in call order; the appending calls
 * return the builder itself, so they can be chained.
 */
#pragma once
// Builds encoded paragraph content for tests: Text("AB").Tag(caBold, 1).End().
#include <cstdint>
#include <string>

#include "foundation/flexible_string.h"
#include "model/paragraph_tags.h"

class TContentBuilder {
public:
    TContentBuilder& Text(const std::string& text) {
        Bytes_.AppendData(text.data(), static_cast<std::int32_t>(text.size()));
        return *this;
    }
    TContentBuilder& Tag(int kind, std::int32_t value) {
        Bytes_.AppendTag(static_cast<std::uint16_t>(kind), value);
        return *this;
    }
    TContentBuilder& End() { return Tag(tkSpecialChar, scParagraphEnd); }
    // The reference lives only as long as the builder; from a temporary, use it within the same
    // expression.
    const TFlexibleString& Bytes() const { return Bytes_; }
    // Copies by length, so a zero byte does not cut the string short.
    std::string String() const { return std::string(reinterpret_cast<const char*>(Bytes_.Data()), Bytes_.Length()); }

private:
    TFlexibleString Bytes_;
};

inline std::string AsString(const TFlexibleString& s) {
    return std::string(reinterpret_cast<const char*>(s.Data()), static_cast<std::size_t>(s.Length()));
}
