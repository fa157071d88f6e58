#pragma once
// Finding a pattern in a document's plain text, within paragraphs or across
// them, forward or backward, skipping optional hyphens the pattern does not
// name.
#include <cstdint>
#include <optional>
#include <string>

#include "model/doc_position.h"
#include "tools/find_pattern.h"

class TDocument;
class TParagraph;

// FindTextFlags, as the find dialog keeps them.
enum TFindTextFlag : std::uint8_t {
    ftCaseSensitive = 1,
    ftWholeWords = 2,
    ftBackward = 4,
};

struct TTextMatch {
    std::int32_t StartPar = 0, StartOffset = 0;
    std::int32_t EndPar = 0, EndOffset = 0;
    bool operator==(const TTextMatch&) const = default;
};

// The first match from `startPar`/`startOffset` in the direction of the flags.
// A forward match begins at or after the start, a backward one at or before it.
std::optional<TTextMatch> FindText(TDocument& doc, const TFindPattern& pattern, std::uint8_t flags,
                                   std::int32_t startPar, std::int32_t startOffset);

// Characters from..to-1 of a paragraph as UTF-8, each through its own font;
// the special characters and other control codes are left out.
std::string ParagraphTextUtf8(TParagraph& paragraph, std::int32_t from, std::int32_t to);
