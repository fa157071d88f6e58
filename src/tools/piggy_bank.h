#pragma once
// The Vavuve Vede: a second clipboard that collects pieces, each in a
// paragraph of its own, in a hidden document with its own undo history, and
// gives them all back at once.
#include <functional>
#include <memory>
#include <optional>

#include "editing/paste_source.h"
#include "model/doc_selection.h"
#include "model/page_params.h"

class TDocument;
class TDocumentEditing;
class TMemoryDocuments;
class TOperationManager;

class TPiggyBank : public TPasteSource {
public:
    // `pageSettings` gives the page settings a new bank takes ("Normal.rtf"s); none: the defaults.
    TPiggyBank(TMemoryDocuments& memory, std::function<std::optional<TPageParams>()> pageSettings = {});
    ~TPiggyBank() override;

    TDocument& Document() { return *Doc_; }
    TOperationManager& History();
    // Nothing but the one paragraph's end mark.
    bool IsEmpty() const;
    // A new, empty bank; the old one's content is gone.
    void Reset();
    // Appends a copy of the range as one undoable operation; false when
    // nothing was appended (a failure leaves the bank empty).
    bool Append(TDocument& source, const TDocSelection& range, bool smartSpacing);
    // Removes everything as one undoable operation.
    bool Empty();
    // Edit code 15: the whole content, for the target's caret.
    bool ReadForPaste(TDocument& target, const TOperation& operation, TPasteContent& content) override;

private:
    void AppendFragment(TDocument& piece, bool smartSpacing);

    TMemoryDocuments& Memory_;
    std::function<std::optional<TPageParams>()> PageSettings_;
    std::unique_ptr<TDocument> Doc_;
    std::unique_ptr<TDocumentEditing> Editing_;
};
