#pragma once
// Where a paste takes its content from: the clipboard manager or the Vavuve
// Vede. Editing asks for the content when the paste runs, so that the
// objects it holds are created for the document that receives them.
#include <cstdint>
#include <string>
#include <vector>

#include "editing/document_fragment.h"

class TDocument;
class TOperation;

struct TPasteContent {
    // Plain text goes in through the typing path, as typed bytes.
    bool PlainText = false;
    std::string Text;
    // Otherwise a fragment stream.
    TDocumentFragment Fragment;
    // A rectangular block: one fragment per block line, laid into the target's lines.
    bool Rectangular = false;
    std::vector<TDocumentFragment> BlockLines;
    // The spacing rule applies at both ends, unless the source or the format rules it out.
    bool SmartSpacing = true;
};

class TPasteSource {
public:
    virtual ~TPasteSource() = default;
    // Reads the content for `target`; false when there is nothing to paste or
    // the read was given up. `operation` is the paste under construction: a
    // failure once it holds steps is no longer the paste's alone to end.
    virtual bool ReadForPaste(TDocument& target, const TOperation& operation, TPasteContent& content) = 0;
};
