#pragma once
// What the shell needs of the document windows besides making them: which is
// active, bringing one forward, its maximised state, its caption and the user's
// options changed while it is open. The view
// implements it; the shell brings a plain stand-in of its own.
#include <string>

#include "model/document_view.h"

class TDocumentWindows : public TDocumentViewFactory {
public:
    virtual TDocument* ActiveDocument() const = 0;
    virtual void ActivateDocument(TDocument& document) = 0;
    virtual bool IsMaximized(const TDocument& document) const = 0;
    virtual void Maximize(TDocument& document) = 0;
    virtual void SetCaption(TDocument& document, const std::string& caption) = 0;
    virtual void ApplyOptions() {}
};
