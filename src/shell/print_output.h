#pragma once
// Where printed sheets go: PDF drawn by our PDF canvas, either into the file
// the user named (every job in one document) or into a spool file of the
// private temporary folder that becomes one job of the print service.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/print_service.h"

class TCanvas;
class TPdfCanvas;

struct TPrintTarget {
    std::string Printer;   // the print service's printer when FileName is empty
    std::string FileName;  // printing to a file
    std::string Title;
    std::string Media;
    std::int32_t Dpi = 1200;       // canvas units an inch
    int PictureDpi = 0;            // see pdf_picture_rule.h
    double SheetWidthPoints = 0;
    double SheetHeightPoints = 0;
};

class TPrintOutput {
public:
    explicit TPrintOutput(TPrintTarget target);
    // A job still open is dropped: nothing half-drawn reaches the printer.
    ~TPrintOutput();
    TPrintOutput(const TPrintOutput&) = delete;
    TPrintOutput& operator=(const TPrintOutput&) = delete;

    void BeginJob();
    TCanvas& BeginSheet();
    void EndSheet();
    // Hands the job to the printer (a job without sheets is not sent); a file
    // is finished by Finish only.
    void EndJob();
    void Finish();
    // How many jobs the print service took.
    int JobsSent() const { return JobsSent_; }

private:
    void OpenCanvas(const std::string& path);
    void DropSpoolFile();

    TPrintTarget Target_;
    std::unique_ptr<TPdfCanvas> Pdf_;
    std::string SpoolFile_;
    int JobsSent_ = 0;
};
