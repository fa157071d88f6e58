/*
 * Sends printed sheets to a PDF canvas, opened on the first BeginJob or BeginSheet. With a file
 * name, EndJob does nothing and all jobs share one document until Finish; without one, each job
 * gets its own spool file.
 */
#include "shell/print_output.h"

#include <unistd.h>

#include <utility>

#include "foundation/temp_files.h"
#include "platform/pdf_canvas.h"

TPrintOutput::TPrintOutput(TPrintTarget target) : Target_(std::move(target)) {}

TPrintOutput::~TPrintOutput() {
    Pdf_.reset();
    DropSpoolFile();
}

void TPrintOutput::OpenCanvas(const std::string& path) {
    Pdf_ = std::make_unique<TPdfCanvas>(path, Target_.Dpi);
    Pdf_->SetTitle(Target_.Title);
    Pdf_->SetPictureResolution(Target_.PictureDpi);
}

void TPrintOutput::DropSpoolFile() {
    if (!SpoolFile_.empty()) unlink(SpoolFile_.c_str());
    SpoolFile_.clear();
}

void TPrintOutput::BeginJob() {
    // BeginSheet calls this for every sheet, so an open canvas is kept.
    if (Pdf_) return;
    if (!Target_.FileName.empty()) {
        OpenCanvas(Target_.FileName);
        return;
    }
    SpoolFile_ = MakeTempFileNameWithExt(".pdf");
    OpenCanvas(SpoolFile_);
}

TCanvas& TPrintOutput::BeginSheet() {
    BeginJob();
    Pdf_->BeginPage(Target_.SheetWidthPoints, Target_.SheetHeightPoints);
    return *Pdf_;
}

void TPrintOutput::EndSheet() { Pdf_->EndPage(); }

void TPrintOutput::EndJob() {
    if (!Pdf_ || !Target_.FileName.empty()) return;
    // The count is read before the canvas is destroyed.
    const bool anySheet = Pdf_->PageCount() > 0;
    // The PDF must be complete before the spool file is submitted, and the file is deleted
    // afterwards.
    Pdf_->Finish();
    Pdf_.reset();
    if (anySheet) {
        SubmitPdfJob({Target_.Printer, Target_.Title, Target_.Media}, SpoolFile_);
        ++JobsSent_;
    }
    DropSpoolFile();
}

void TPrintOutput::Finish() {
    if (!Pdf_) return;
    if (Target_.FileName.empty()) {
        EndJob();
        return;
    }
    Pdf_->Finish();
    Pdf_.reset();
}
