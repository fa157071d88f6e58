#pragma once
// The print dialog is Qt's: printer, page range, selection, copies and
// collation, and a PDF file instead of a printer.
#include "shell/document_printing.h"

class QWidget;

class TQtPrintDialog : public TPrintDialogService {
public:
    explicit TQtPrintDialog(QWidget* parent) : Parent_(parent) {}
    TPrintDialogResult Run(const TPrintDialogSetup& setup, TPrintChoice& choice) override;

private:
    QWidget* Parent_;
};
