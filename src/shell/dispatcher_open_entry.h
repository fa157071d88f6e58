/*
 * Maps the open entry's calls onto a dispatcher it only borrows, so the dispatcher must outlive
 * it. Results come back as plain true or false.
 */
#pragma once
// Files from another instance open through the document dispatcher.
#include "shell/doc_dispatcher.h"
#include "shell/document_open_entry.h"

class TDispatcherOpenEntry : public TDocumentOpenEntry {
public:
    explicit TDispatcherOpenEntry(TDocDispatcher& dispatcher) : Dispatcher_(dispatcher) {}
    bool OpenDocumentFile(const std::string& fileName) override {
        // OpenFile returns true even when the read failed, so IsOpen decides. A file that was
        // already open counts as success.
        return Dispatcher_.OpenFile(fileName) && Dispatcher_.IsOpen(fileName);
    }
    bool OpenDocumentFileAs(const std::string& fileName, int format) override {
        return Dispatcher_.OpenDocument(fileName, format, 0) == kOpenDone;
    }
    bool CreatesDocuments() const override { return true; }
    bool WindowsTakeDroppedFiles() const override { return true; }
    bool InsertFile(TDocument& document, const std::string& fileName, int format) override {
        return Dispatcher_.InsertFile(document, fileName, format);
    }
    // A format out of the list gives the default document.
    bool NewDocument(int format) override {
        // A negative format stands for no choice; zero and above go on as mode 0.
        if (format < 0) return Dispatcher_.NewDefaultDocument();
        return Dispatcher_.NewDocument("", format, 0);
    }

private:
    TDocDispatcher& Dispatcher_;
};
