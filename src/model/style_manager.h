#pragma once
// The predefined styles, Normal and Heading 1 to 9, that every document's
// style list is matched against.
#include <cstdint>
#include <memory>
#include <string>

#include "model/char_format.h"
#include "model/style_list.h"

inline constexpr int kPredefinedHeadings = 9;

// What typing a style name into the style box came to.
struct TFindStyleResult {
    std::int32_t StyleIndex = -1;         // on entry: the style shown, -1 when none
    std::unique_ptr<TStyleList> NewList;  // a copy with the new style, when one was created
    bool Created = false;
};

class TStyleManager {
public:
    // Names come from the string table, the Normal font from the built-in formats.
    TStyleManager();

    const TStyleList& Predefined() const { return Predefined_; }

    // Marks each style that matches a predefined one by internal name (else by
    // name) and gives it the predefined names; the others show their internal name.
    void MatchPredefined(TStyleList& list) const;
    // Adds Normal to a list that lacks it, without asking anything.
    void EnsureNormal(TStyleList& list) const;
    // Looks the name up in `list`; an unknown name becomes a new style in a copy
    // of the list, with the selection's formats, when the user agrees.
    bool FindOrCreateByName(const TStyleList& list, const std::string& name, TFindStyleResult& result,
                            const TParFormatingState& parFormat, const TCharFormatingState& charFormat) const;

private:
    void AddNormal();
    void AddHeading(int n);

    TStyleList Predefined_{nullptr, nullptr};
};

// The program's one style manager, built on first use.
const TStyleManager& StyleManager();
