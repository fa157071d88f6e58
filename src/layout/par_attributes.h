#pragma once
// Paragraph attributes as layout reads them: an attribute left undefined
// counts as 0, so a paragraph straight from a reader lays out like any other.
#include "model/paragraph.h"

inline std::int32_t ParAttr(const TParagraph& p, int a) {
    const std::int32_t v = p.ParFormat[a];
    return IsDefinedAttribute(v) ? v : 0;
}

inline bool ParFlag(const TParagraph& p, int a) { return ParAttr(p, a) != 0; }
