#pragma once
// What is handed to opening and to saving a document, for files and for memory.
#include <cstdint>
#include <span>
#include <string>

#include "foundation/flexible_string.h"
#include "model/doc_position.h"

inline constexpr std::uint8_t kDocSourceFile = 0;
inline constexpr std::uint8_t kDocSourceMemory = 1;

struct TDocOpeningOptions {
    std::uint8_t Source = kDocSourceFile;
    std::int32_t Format = 0;  // format index; the number of formats means "detect"; -1 on return: cancelled
    std::string FileName;
    const std::uint8_t* Buffer = nullptr;  // the block read when Source is memory; not owned
    std::int32_t BufferLength = 0;
    std::int32_t ParagraphCount = 0;  // out
    std::int32_t CharCount = 0;       // out: characters read, paragraph ends excluded
    std::uint8_t Preview = 0;         // out
    std::uint8_t Reserved = 0;

    bool FromMemory() const { return Source == kDocSourceMemory; }
    std::span<const std::uint8_t> Block() const {
        return Buffer == nullptr || BufferLength <= 0 ? std::span<const std::uint8_t>{}
                                                      : std::span(Buffer, static_cast<std::size_t>(BufferLength));
    }
};

// Flags of TDocSavingOptions.
inline constexpr std::uint8_t kSaveKeepState = 1;   // a copy: the document keeps its name, format and modified state
inline constexpr std::uint8_t kSaveSingleLine = 2;  // text on one line: breaks and tabs as spaces, dashes as hyphens

struct TDocSavingOptions {
    std::uint8_t ToMemory = 0;  // 0: the document's open file; 1: appended to Target
    TDocPosition StartPos;
    TDocPosition EndPos;
    std::int32_t Format = 0;
    TFlexibleString Target;
    std::string SourceName;
    std::uint8_t Flags = 0;

    bool KeepState() const { return (Flags & kSaveKeepState) != 0; }
    bool SingleLine() const { return (Flags & kSaveSingleLine) != 0; }
};
