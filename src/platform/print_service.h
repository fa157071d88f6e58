#pragma once
// The system's print service: whether it has printers, what a printer can do,
// the names of its papers, and handing it a finished PDF as a job.
#include <string>

// The service's name of a standard paper of that size (hundredths of a
// millimetre, portrait order), or "" when no standard paper has it.
std::string StandardMediaName(int widthHundredthsMm, int heightHundredthsMm);
// A paper of any size (tenths of a millimetre, portrait order): "Custom.176.4x246.9mm".
std::string CustomMediaName(int widthTenthsMm, int heightTenthsMm);

bool AnyPrinterInstalled();
// The printer's default resolution in dots an inch; 0 when it does not say.
int PrinterResolution(const std::string& printer);

struct TPrintJobTicket {
    std::string Printer;
    std::string Title;
    std::string Media;
};

// Sends the PDF file as one job of one copy and returns the job's id;
// EGeneralError with the service's message when it refuses the job.
int SubmitPdfJob(const TPrintJobTicket& ticket, const std::string& pdfPath);
