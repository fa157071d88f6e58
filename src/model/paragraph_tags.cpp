#include "model/paragraph_tags.h"

TParTag ReadTag(const std::uint8_t* at) {
    const std::uint32_t value = std::uint32_t{at[3]} | std::uint32_t{at[4]} << 8 |
                                std::uint32_t{at[5]} << 16 | std::uint32_t{at[6]} << 24;
    return TParTag{at[1], at[2], static_cast<std::int32_t>(value)};
}

bool TagStartsAt(const std::uint8_t* content, std::int32_t length, std::int32_t offset) {
    return offset >= 0 && offset + kTagSize <= length && content[offset] == 0;
}

std::uint8_t PlainCodeOfTag(const TParTag& tag) {
    switch (tag.Kind) {
    case tkSpecialChar: return static_cast<std::uint8_t>(tag.Value & 0xFF);
    case tkPicture: return scPicture;
    case tkOLEObject: return scObject;
    default: return 0;
    }
}

namespace {

// Calls `put` with the plain-text code of each character of the content.
template <class Put>
void ForEachPlainChar(const std::uint8_t* encoded, std::int32_t length, Put put) {
    std::int32_t at = 0;
    while (at < length) {
        if (encoded[at] != 0) {
            put(encoded[at++]);
            continue;
        }
        if (at + kTagSize > length) break;
        if (const std::uint8_t code = PlainCodeOfTag(ReadTag(encoded + at))) put(code);
        at += kTagSize;
    }
}

}  // namespace

void BuildPlainText(const std::uint8_t* encoded, std::int32_t length, TFlexibleString& plain) {
    // Sized once: the string's exact growth would copy it again at every byte.
    std::int32_t count = 0;
    ForEachPlainChar(encoded, length, [&count](std::uint8_t) { ++count; });
    if (count == 0) return;
    std::int32_t at = plain.Length();
    plain.SetLength(at + count);
    ForEachPlainChar(encoded, length, [&plain, &at](std::uint8_t code) { plain[at++] = code; });
}
