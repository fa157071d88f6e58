#pragma once
// Where files named on the command line or handed over by another instance are opened.
#include <string>

class TDocumentOpenEntry {
public:
    virtual ~TDocumentOpenEntry() = default;
    // `fileName` is absolute; true when the document is open afterwards.
    virtual bool OpenDocumentFile(const std::string& fileName) = 0;
    // Another instance was started without files.
    virtual void NewDocument() {}
};
