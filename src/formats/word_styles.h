#pragma once
// A Word file's style sheet as the reader uses it: its paragraph styles become
// the document's styles, and the formats of every style are kept for the text,
// whose properties hold only the differences from their styles.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/word_document_tables.h"
#include "formats/word_properties.h"

class TDocument;
struct TRtfStyleEntry;

class TWordStyles {
public:
    // Reads the sheet and gives the document its paragraph styles. `fonts` must
    // outlive the object.
    TWordStyles(TWordVersion version, std::span<const std::uint8_t> sheet, const TWordFonts& fonts, TDocument& doc);

    // The document's style list index for the paragraph style `istd`; 0 for
    // any other index.
    std::int32_t ListStyleOf(std::uint16_t istd) const;
    // What a paragraph of list style `index` (as ListStyleOf gives) starts from,
    // every attribute defined.
    const TCharFormatingState& CharFormat(std::int32_t index) const { return StyleChar_[std::size_t(index)]; }
    const TWordParState& ParState(std::int32_t index) const { return StylePar_[std::size_t(index)]; }
    // A character style's own format over its base character styles'.
    TCharFormatingState CharStyleFormat(std::size_t istd) const;

private:
    bool IsStyleOfKind(std::size_t istd, std::uint8_t kind) const;
    bool IsParagraphStyle(std::size_t istd) const { return IsStyleOfKind(istd, kWordParagraphStyle); }
    bool IsCharacterStyle(std::size_t istd) const { return IsStyleOfKind(istd, kWordCharacterStyle); }
    std::string StyleName(const TWordStyleDefinition& style) const;
    void FillEntry(std::size_t istd, TRtfStyleEntry& entry);
    TWordParState ResolveParStyle(std::size_t istd, std::size_t depth);
    void KeepEffectiveFormats();

    TWordVersion Version_;
    const TWordFonts& Fonts_;
    TDocument& Doc_;
    std::vector<TWordStyleDefinition> Styles_;
    std::vector<std::int32_t> ListIndex_;  // by istd; 0 for styles that are not paragraph styles
    std::vector<std::optional<TWordParState>> ResolvedPar_;
    std::vector<TCharFormatingState> StyleChar_;
    std::vector<TWordParState> StylePar_;
};
