#pragma once
// A hidden document read for insertion (a clipboard block, the Vavuve Vede's
// copy, an inserted file) as a fragment stream of the document it goes into:
// its styles join the target's style list, the paragraphs name the target's
// styles and tab tables, and its objects move over to the target.
#include <cstdint>

#include "foundation/flexible_string.h"

class TDocument;

struct TDocumentFragment {
    TFlexibleString Stream;
    std::int32_t ParBreaks = 0;
};

// The source's paragraphs from `first` to `last`, the last one without its
// paragraph mark; the source gives up the objects they hold.
TDocumentFragment TakeParagraphsFragment(TDocument& source, TDocument& target, std::int32_t first, std::int32_t last);
// All of the source's paragraphs.
TDocumentFragment TakeDocumentFragment(TDocument& source, TDocument& target);
