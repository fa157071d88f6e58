#pragma once
// The encoded content of a paragraph: text bytes (never 0) and 8-byte tags
//   0, kind, auxiliary byte, 32-bit little-endian value, 1
// for formatting changes, special characters and embedded objects. The final 1
// lets the content be scanned backwards, since byte 1 never occurs in text.
#include <cstdint>

#include "foundation/flexible_string.h"

inline constexpr std::int32_t kTagSize = 8;

enum TTagKind : std::uint8_t {
    tkLastCharAttribute = 11,  // kinds 0..11 change the character attribute of that index
    tkSpecialChar = 12,        // value: special character code in the low byte
    tkPicture = 13,            // value: object id in the document's object manager
    tkOLEObject = 14,          // value: object id
    // Kinds 15..255 are skipped by every reader of the content.
};

enum TSpecialChar : std::uint8_t {
    scParagraphEnd = 2,
    scLineBreak = 3,
    scPageBreak = 4,
    scTab = 5,
    scPicture = 6,
    scObject = 7,
    scNonbreakingSpace = 8,
    scNonbreakingHyphen = 9,
    scLongDash = 10,
    scShortDash = 11,
    scOptionalHyphen = 12,
};

struct TParTag {
    std::uint8_t Kind = 0;
    std::uint8_t Aux = 0;
    std::int32_t Value = 0;
};

inline bool IsFormattingTagKind(std::uint8_t kind) { return kind <= tkLastCharAttribute; }
// Kinds that occupy a character position in the plain text.
inline bool IsCharacterTagKind(std::uint8_t kind) { return kind >= tkSpecialChar && kind <= tkOLEObject; }

// Tags are written with TFlexibleString::AppendTag and InsertTag.

// Reads the tag starting at `at`; the caller has checked that 8 bytes are there.
TParTag ReadTag(const std::uint8_t* at);
// Whether a complete tag starts at `offset` of content of `length` bytes.
bool TagStartsAt(const std::uint8_t* content, std::int32_t length, std::int32_t offset);

// The plain-text code of the item a tag stands for, or 0 when it produces no character.
std::uint8_t PlainCodeOfTag(const TParTag& tag);

// Appends the plain text of `length` encoded bytes: one byte per character
// position, formatting tags producing nothing. A truncated tag at the end is ignored.
void BuildPlainText(const std::uint8_t* encoded, std::int32_t length, TFlexibleString& plain);
