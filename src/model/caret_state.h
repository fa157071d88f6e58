#pragma once
// What a document keeps about its caret: where it is, the format in force
// there (or what the selection has in common) and the shape it is drawn with.
#include <cstdint>

#include "model/char_format.h"

struct TCaretFormat {
    TParFormatingState Par;
    TCharFormatingState Char;
};

struct TCaretShape {
    std::int32_t FontAscent = 0;  // screen pixels of the caret font
    std::int32_t FontDescent = 0;
    std::int32_t CaretWidth = 2;
    std::int32_t CaretHeight = 1;
    std::int32_t SlantOffset = 1;
    bool Italic = false;
    bool Bold = false;
    bool operator==(const TCaretShape&) const = default;
};
