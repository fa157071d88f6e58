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

void BuildPlainText(const std::uint8_t* encoded, std::int32_t length, TFlexibleString& plain) {
    // The buffer grows to its exact size, so it is sized once for the most the
    // content can give and cut back once, not regrown byte by byte.
    const std::int32_t start = plain.Length();
    plain.SetLength(start + length);
    std::uint8_t* out = plain.Data() + start;
    std::int32_t at = 0;
    while (at < length) {
        if (encoded[at] != 0) {
            *out++ = encoded[at++];
            continue;
        }
        if (at + kTagSize > length) break;
        if (const std::uint8_t code = PlainCodeOfTag(ReadTag(encoded + at))) *out++ = code;
        at += kTagSize;
    }
    plain.SetLength(static_cast<std::int32_t>(out - plain.Data()));
}
