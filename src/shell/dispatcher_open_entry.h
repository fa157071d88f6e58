#pragma once
// Files from another instance open through the document dispatcher.
#include "shell/doc_dispatcher.h"
#include "shell/document_open_entry.h"

class TDispatcherOpenEntry : public TDocumentOpenEntry {
public:
    explicit TDispatcherOpenEntry(TDocDispatcher& dispatcher) : Dispatcher_(dispatcher) {}
    bool OpenDocumentFile(const std::string& fileName) override {
        return Dispatcher_.OpenFile(fileName) && Dispatcher_.IsOpen(fileName);
    }
    void NewDocument() override { Dispatcher_.NewDefaultDocument(); }

private:
    TDocDispatcher& Dispatcher_;
};
