#pragma once
// A document file put into another document at the caret as one "insert file"
// operation: read into a hidden document through the open driver, then typed in
// when it is plain text, or taken over with its styles and objects otherwise.
#include <string>

class TFormatCatalog;
class TOpenSaveShell;
class TOperationManager;

struct TFileInsertion {
    const TFormatCatalog& Catalog;
    // Answers the driver's questions while the file is read.
    TOpenSaveShell& Shell;
    bool ReplaceSelection = true;
    bool WiseCutAndPaste = false;
};

// Reads `fileName` in `format` (the catalog's format count detects it). False
// when the file could not be read (the driver has told the user why); an empty
// file is read and inserts nothing.
bool InsertDocumentFile(TOperationManager& history, const std::string& fileName, int format, const TFileInsertion& how);
