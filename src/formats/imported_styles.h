#pragma once
// The paragraph styles a foreign document defines, as they become the
// document's style list: the file's Normal and Heading 1 to 9 become the
// program's own, whatever the file calls them; the others keep their names.
#include <cstdint>
#include <string>
#include <vector>

#include "model/char_format.h"

class TDocument;

struct TImportedStyle {
    std::string Name;
    std::int32_t PredefinedNumber = -1;  // 0 Normal, 1..9 Heading n, -1 neither
    std::int32_t Base = -1;              // index among the imported styles, -1 none
    std::int32_t Next = -1;              // the same; -1: the style itself
    // What the style itself sets; its tab table is registered with the document already.
    TCharFormatingState CharFormat = TCharFormatingState::Undefined();
    TParFormatingState ParFormat = TParFormatingState::Undefined();
};

// The predefined number a style name stands for: "Normal" 0, "Heading n" or
// "heading n" n; -1 for any other.
std::int32_t PredefinedNumberOfName(const std::string& name);

// Replaces the document's styles by the imported ones, Normal first (the
// program's when the file has none), and returns the list index of each
// imported style. Bases that run in a circle are cut where they would repeat.
std::vector<std::int32_t> ApplyImportedStyles(TDocument& doc, const std::vector<TImportedStyle>& styles);
