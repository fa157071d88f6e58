#pragma once
// Where files named on the command line, handed over by another instance or chosen in
// the Open dialog are opened, and where new documents come from.
#include <string>

class TDocument;

class TDocumentOpenEntry {
public:
    virtual ~TDocumentOpenEntry() = default;
    // `fileName` is absolute; true when the document is open afterwards.
    virtual bool OpenDocumentFile(const std::string& fileName) = 0;
    // In `format` (a format index; the format count detects it).
    virtual bool OpenDocumentFileAs(const std::string& fileName, int /*format*/) { return OpenDocumentFile(fileName); }
    // Whether NewDocument can make a document at all.
    virtual bool CreatesDocuments() const { return false; }
    // Whether its windows take dropped files into their text (TDocumentWindowLink::InsertDroppedFile).
    virtual bool WindowsTakeDroppedFiles() const { return false; }
    // A new document of `format` (a format index).
    virtual bool NewDocument(int /*format*/) { return false; }
    // A file read in `format` (the format count detects it) goes into `document` at its caret.
    virtual bool InsertFile(TDocument& /*document*/, const std::string& /*fileName*/, int /*format*/) { return false; }
};
