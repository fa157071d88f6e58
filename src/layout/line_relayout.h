#pragma once
// The fast path for typing: one character typed or removed re-breaks only the
// line it touches, provided the line keeps its bytes on one line, its height
// and, after a removal, enough text that nothing from the next line could
// have moved up.
#include <cstdint>

class TDocument;
class TParagraph;

// The paragraph's content has already changed by `byteDelta` bytes and
// `charDelta` characters at character `atChar` (negative deltas: removed).
// Returns the index of the re-broken line, with every later line of the
// paragraph moved by the deltas; or -1, leaving the layout exactly as it was,
// when the change needs a full re-layout.
std::int32_t TryRelayoutLine(TDocument& doc, TParagraph& paragraph, std::int32_t atChar, std::int32_t byteDelta,
                             std::int32_t charDelta);
