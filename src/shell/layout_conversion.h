#pragma once
// Text typed with the wrong keyboard layout, retyped as the same keys type it in
// another layout; typing then goes on in that layout.
#include <cstdint>
#include <string>
#include <vector>

class TLayoutManager;
class TOperationManager;

struct TLayoutPair {
    std::int32_t Source = 0;
    std::int32_t Destination = 0;
    bool operator==(const TLayoutPair&) const = default;
};

// From `source` to the layout listed before it, unless the user chooses otherwise.
TLayoutPair DefaultLayoutPair(const TLayoutManager& layouts, std::int32_t source);

// Converts the history's document's selection (message 2660 when there is none);
// true when that changed the document, and then the destination is the active layout.
bool ConvertSelectionLayouts(TOperationManager& history, TLayoutManager& layouts, TLayoutPair pair);

// One item of the menu of layout pairs: its tag is destination + 256 x source.
struct TLayoutPairItem {
    std::string Caption;  // "source >>> destination"
    std::int32_t Tag = 0;
    bool SeparatorBefore = false;
    bool Default = false;  // the pair Shift+Ctrl+L converts by
};

// Every ordered pair of two different layouts, grouped by source; none with fewer than two layouts.
std::vector<TLayoutPairItem> LayoutPairItems(const TLayoutManager& layouts);
TLayoutPair LayoutPairOfTag(std::int32_t tag);
// A tag names two different layouts of the list.
bool IsLayoutPairTag(const TLayoutManager& layouts, std::int32_t tag);
