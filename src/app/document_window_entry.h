#pragma once
// Opens each file handed to the main window as a document in its own window,
// and closes it with the window. Stands in for the document dispatcher.
#include <memory>
#include <string>
#include <vector>

#include "app/convert_document.h"
#include "shell/document_open_entry.h"
#include "view/document_form_factory.h"

class QMdiArea;
class TDocumentEditing;
class TDocumentFile;
class THeadlessOpenSaveShell;

class TDocumentWindowEntry : public TDocumentOpenEntry {
public:
    explicit TDocumentWindowEntry(QMdiArea& area);
    ~TDocumentWindowEntry() override;
    bool OpenDocumentFile(const std::string& fileName) override;

private:
    // Freed in the reverse order: the history, the file, then the document (and so its window).
    struct TOpenDocument {
        std::unique_ptr<TDocument> Document;
        std::unique_ptr<THeadlessOpenSaveShell> Shell;
        std::unique_ptr<TDocumentFile> File;
        std::unique_ptr<TDocumentEditing> Editing;
    };
    void Close(const TDocument* document);

    TConversionFormats Formats_;
    TDocumentFormFactory Views_;
    TDocumentForm* LastForm_ = nullptr;
    std::vector<std::unique_ptr<TOpenDocument>> Documents_;
};
