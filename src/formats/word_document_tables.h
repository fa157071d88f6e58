#pragma once
// The document-wide tables of a Word file: its fonts, associated strings,
// document properties (DOP) and the definitions of its style sheet.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/word_detection.h"
#include "model/document_info.h"

// UTF-16 (little-endian) text in the code page of `charSet`; a character the
// page lacks becomes '?' and sets `lost` when given.
std::string Utf16InCharSet(std::span<const std::uint8_t> text, int charSet, bool* lost = nullptr);

struct TWordFontEntry {
    std::string Name, AltName;
    int CharSet = 0;
    int PitchAndFamily = 0;
};
std::vector<TWordFontEntry> ReadWordFontTable(TWordVersion version, std::span<const std::uint8_t> table);

// Title, subject, keywords, comment and author, and the last to revise it.
void ReadWordAssocStrings(TWordVersion version, std::span<const std::uint8_t> table, TDocumentInfo& info);

struct TWordDop {
    std::int32_t TabInterval = 0;  // 0 when the file gives none
    std::int32_t Zoom = 100;
    std::int32_t ZoomKind = 0;
};
std::optional<TWordDop> ReadWordDop(std::span<const std::uint8_t> dop);

inline constexpr std::uint16_t kWordNoStyle = 4095;
inline constexpr std::uint8_t kWordParagraphStyle = 1;
inline constexpr std::uint8_t kWordCharacterStyle = 2;

struct TWordStyleDefinition {
    bool Present = false;
    std::uint8_t Kind = 0;
    std::uint16_t BuiltIn = 0;  // the built-in identifier (sti)
    std::uint16_t Base = kWordNoStyle, Next = kWordNoStyle;
    std::string Name;  // up to its first comma
    std::span<const std::uint8_t> ParSprms, CharSprms;
};
// By style index (istd).
std::vector<TWordStyleDefinition> ReadWordStyleSheet(TWordVersion version, std::span<const std::uint8_t> sheet);
