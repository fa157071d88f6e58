#pragma once
// Printing a document: the print dialog, the document laid out at the
// printer's resolution (or a hidden copy of its selection), the sheets drawn
// as PDF and handed to the print service, and everything put back afterwards.
#include <cstdint>
#include <string>

class TDocument;
class TDocumentEditing;
class TDocumentFile;

enum class TPrintRange { All, Pages, Selection };

// What the dialog offers.
struct TPrintDialogSetup {
    bool NoPrinter = false;  // warn, and offer printing to a file only
    bool AllowSelection = false;
    bool AllowPageRange = false;
    std::int32_t MinPage = 1;
    std::int32_t MaxPage = 1;
    std::int32_t FromPage = 1;
    std::int32_t ToPage = 1;
    std::string FileName;  // the file offered when printing to a file
};

// What the user chose.
struct TPrintChoice {
    std::string Printer;   // empty when printing to a file
    std::string FileName;  // the file printed to
    TPrintRange Range = TPrintRange::All;
    std::int32_t FromPage = 1;
    std::int32_t ToPage = 1;
    std::int32_t Copies = 1;
    bool Collate = false;
};

enum class TPrintDialogResult { Accepted, Cancelled, Failed };

class TPrintDialogService {
public:
    virtual ~TPrintDialogService() = default;
    virtual TPrintDialogResult Run(const TPrintDialogSetup& setup, TPrintChoice& choice) = 0;
};

// What printing asks of the main window.
class TPrintHost {
public:
    virtual ~TPrintHost() = default;
    virtual void EnableMainWindow(bool enabled) = 0;
    // Refresh of the command states and every view; the window takes the focus.
    virtual void PrintingDone(TDocument& doc) = 0;
};

// The document and what it is read, written and kept current with.
struct TPrintSource {
    TDocument& Doc;
    TDocumentFile& File;
    TDocumentEditing* Editing = nullptr;  // its pending re-layout is done first
    std::string Title;                     // the caption of its window, UTF-8
};

// The resolution the sheets are drawn at for `printer` (a file: 0 and "").
std::int32_t PrintResolution(const std::string& printer);

void PrintDocument(const TPrintSource& source, TPrintDialogService& dialog, TPrintHost& host);
