/*
 * Shows Qt's print dialog and turns its outcome into a print choice. The setup is copied to the
 * QPrinter and the dialog before exec, and the answers are read back from that same printer, so it
 * must outlive the dialog. The choice is written only after the dialog was accepted; on cancel it
 * stays as it was.
 */
#include "shell/qt_print_dialog.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>

#include "foundation/paths.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {

constexpr int kStrNoPrinterInstalled = 2001;

}  // namespace

TPrintDialogResult TQtPrintDialog::Run(const TPrintDialogSetup& setup, TPrintChoice& choice) {
    if (setup.NoPrinter) ShowWarning(ExpandLineBreaks(GetStr(kStrNoPrinterInstalled)));
    QPrinter printer(QPrinter::HighResolution);
    // The dialog names its PDF file after the document, in the home folder.
    printer.setDocName(QFile::decodeName(QByteArray::fromStdString(ExtractFileName(setup.FileName))));
    if (setup.NoPrinter) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(setup.FileName)));
    }
    QPrintDialog dialog(&printer, Parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, setup.AllowSelection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, setup.AllowPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(setup.MinPage, setup.MaxPage);
    if (setup.AllowPageRange) printer.setFromTo(setup.FromPage, setup.ToPage);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted) return TPrintDialogResult::Cancelled;

    choice.FileName = QFile::encodeName(printer.outputFileName()).toStdString();
    // An output file takes precedence, and the printer name then stays empty. When both are empty
    // the result is Failed, although these two fields have already been overwritten.
    choice.Printer = choice.FileName.empty() ? printer.printerName().toStdString() : std::string();
    if (choice.FileName.empty() && choice.Printer.empty()) return TPrintDialogResult::Failed;
    switch (printer.printRange()) {
    case QPrinter::Selection: choice.Range = TPrintRange::Selection; break;
    case QPrinter::PageRange: choice.Range = TPrintRange::Pages; break;
    default: choice.Range = TPrintRange::All; break;
    }
    // The answer is fitted to the setup's pages: with 1 to 10 allowed, 8 to 20 becomes 8 to 10,
    // and 5 to 3 becomes 5 to 5.
    choice.FromPage = std::max(setup.MinPage, printer.fromPage());
    choice.ToPage = std::min(setup.MaxPage, std::max(choice.FromPage, printer.toPage()));
    choice.Copies = std::max(1, printer.copyCount());
    choice.Collate = printer.collateCopies();
    return TPrintDialogResult::Accepted;
}
