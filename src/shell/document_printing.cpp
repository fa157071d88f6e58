/*
 * Prints a document by drawing its pages onto the sheets of a PDF output. PrintDocument sets the
 * paper and completes the layout before the dialog runs, because the page range offered there
 * comes from the page count. A chosen selection is first turned into a hidden document, and from
 * then on either one is handled alike. The user's choice becomes a target and a plan of jobs,
 * which PrintSheets draws while the print scope is alive. Cleanup rests on destructors, so the
 * order of the local variables in PrintDocument matters.
 */
#include "shell/document_printing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "editing/document_editing.h"
#include "formats/document_file.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/page_export.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/document_names.h"
#include "model/units.h"
#include "platform/pdf_picture_rule.h"
#include "platform/print_service.h"
#include "shell/print_output.h"
#include "shell/print_plan.h"
#include "shell/printer_paper.h"

namespace {

constexpr int kStrCannotInitializePrinter = 2000;
// Printers that draw coarser than this still get sheets this fine.
constexpr std::int32_t kMinPrintDpi = 600;

// The main window stays disabled while the document is laid out for the
// printer, and is given back on every way out.
class TMainWindowDisabled {
public:
    // The destructor also calls PrintingDone, so the host hears of the end even when the selection
    // could not be copied.
    TMainWindowDisabled(TPrintHost& host, TDocument& doc) : Host_(host), Doc_(doc) { Host_.EnableMainWindow(false); }
    ~TMainWindowDisabled() {
        Host_.EnableMainWindow(true);
        Host_.PrintingDone(Doc_);
    }
    TMainWindowDisabled(const TMainWindowDisabled&) = delete;
    TMainWindowDisabled& operator=(const TMainWindowDisabled&) = delete;

private:
    TPrintHost& Host_;
    TDocument& Doc_;
};

// The loop runs until nothing is pending, so the hour passed to ProcessPending is a budget for one
// call and not a limit on the whole. Without an editing object only the pagination is done.
void FinishLayout(const TPrintSource& source) {
    if (source.Editing != nullptr) {
        const auto clock = [] { return std::chrono::steady_clock::now(); };
        while (source.Editing->Reformat().HasPending()) source.Editing->ProcessPending(clock, std::chrono::hours(1));
    }
    PaginateAll(source.Doc);
}

TPrintDialogSetup SetupFor(const TPrintSource& source) {
    TPrintDialogSetup setup;
    setup.NoPrinter = !AnyPrinterInstalled();
    setup.AllowSelection = !source.Doc.Selection.IsEmpty();
    setup.MinPage = 1;
    // At least one page is reported, so a document without pages still gives the valid range 1 to
    // 1, with the page range switched off.
    setup.MaxPage = std::max(1, source.Doc.PageCount());
    setup.AllowPageRange = setup.MaxPage > 1;
    setup.FromPage = setup.MinPage;
    setup.ToPage = setup.MaxPage;
    setup.FileName = ChangeFileExt(source.Doc.FileName, ".pdf");
    return setup;
}

// The selection as a document of its own, laid out on the source's pages;
// nullptr when it could not be copied (the writer and reader have said why).
std::unique_ptr<TDocument> CopyOfSelection(const TPrintSource& source) {
    // The selection travels as RTF through memory: StartPos and EndPos limit what is written, and
    // the reader builds the copy from the result.
    TDocSavingOptions saving = source.File.WholeDocument(kCatalogRtf, kSaveKeepState);
    saving.ToMemory = 1;
    saving.StartPos = source.Doc.Selection.Start;
    saving.EndPos = source.Doc.Selection.End;
    if (source.File.WriteDocument(saving) != kSaveDone) return nullptr;

    auto copy = std::make_unique<TDocument>(TDocumentMode::Hidden, nullptr, source.Doc.LayoutRes);
    copy->DocState.Exclude(dsWholeDocument);
    TDocumentFile file(*copy, source.File.Catalog(), source.File.Shell());
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = kCatalogRtf;
    // The reader is given a pointer into the buffer of saving, which therefore has to live until
    // Open returns.
    options.Buffer = saving.Target.Data();
    options.BufferLength = saving.Target.Length();
    if (!file.Open(options)) return nullptr;
    copy->SetPageParams(source.Doc.PageParams(), false);
    copy->DocState.Include(dsNoPaginationProgress);
    copy->DocState.Exclude(dsCaretActive);
    // Layouts made while reading are thrown away because the source's page parameters were set
    // only afterwards. PrintDocument paginates the copy next.
    for (std::int32_t i = 0; i < copy->ParagraphCount(); ++i) copy->GetParagraphs(i).DiscardLayout();
    return copy;
}

TPrintTarget TargetFor(const TPrintChoice& choice, const TPrinterPaper& paper, const std::string& title) {
    TPrintTarget target;
    target.Printer = choice.Printer;
    target.FileName = choice.FileName;
    target.Title = title;
    target.Media = paper.Media;
    // Printing to a file passes an empty printer name, which PrintResolution answers with
    // kVirtualPrinterDpi.
    target.Dpi = PrintResolution(choice.FileName.empty() ? choice.Printer : std::string());
    target.PictureDpi = kDefaultPdfPictureDpi;
    target.SheetWidthPoints = paper.SheetWidthPoints;
    target.SheetHeightPoints = paper.SheetHeightPoints;
    return target;
}

TPrintPlanRequest PlanFor(const TPrintChoice& choice, std::int32_t pageCount) {
    TPrintPlanRequest plan;
    if (choice.Range == TPrintRange::Pages) {
        // The dialog counts pages from 1, the plan from 0 with both ends included: pages 2 to 4
        // become First 1 and Last 3. For a selection the page count is that of the copy.
        plan.First = choice.FromPage - 1;
        plan.Last = choice.ToPage - 1;
    } else {
        plan.First = 0;
        plan.Last = pageCount - 1;
    }
    plan.Copies = choice.Copies;
    plan.Collate = choice.Collate;
    plan.ToFile = !choice.FileName.empty();
    return plan;
}

// A page past the end stops the printing without a word; the job is ended as usual.
void PrintSheets(TDocument& doc, const std::vector<std::vector<std::int32_t>>& jobs, TPrintOutput& output,
                 TPoint origin) {
    for (const std::vector<std::int32_t>& job : jobs) {
        output.BeginJob();
        for (const std::int32_t page : job) {
            // In a document of three pages a job of pages 1, 2 and 3, counted from 0, draws two
            // sheets and stops at the third. Jobs still waiting are not begun either.
            if (page >= doc.PageCount()) {
                output.EndJob();
                return;
            }
            TCanvas& canvas = output.BeginSheet();
            DrawPrintedPage(doc, page, canvas, origin);
            output.EndSheet();
        }
        output.EndJob();
    }
}

}  // namespace

// A 1200 dpi printer keeps its 1200, while a 300 dpi one is below kMinPrintDpi and gets
// kVirtualPrinterDpi.
std::int32_t PrintResolution(const std::string& printer) {
    if (printer.empty()) return kVirtualPrinterDpi;
    const std::int32_t dpi = PrinterResolution(printer);
    return dpi >= kMinPrintDpi ? dpi : kVirtualPrinterDpi;
}

void PrintDocument(const TPrintSource& source, TPrintDialogService& dialog, TPrintHost& host) {
    TDocument& doc = source.Doc;
    const TPrinterPaper paper = SetPrinterPaper(doc);
    FinishLayout(source);
    TPrintChoice choice;
    switch (dialog.Run(SetupFor(source), choice)) {
    case TPrintDialogResult::Failed:
        ShowError(GetStr(kStrCannotInitializePrinter));
        return;
    case TPrintDialogResult::Cancelled:
        return;
    case TPrintDialogResult::Accepted:
        break;
    }

    // Created only after the dialog is accepted, so a cancelled or failed dialog leaves the host
    // alone. Being declared first it is destroyed last: the print scope, the output and the
    // selection copy are gone before the window is enabled again.
    TMainWindowDisabled disabled(host, doc);
    std::unique_ptr<TDocument> selection;
    TDocument* printed = &doc;
    if (choice.Range == TPrintRange::Selection) {
        selection = CopyOfSelection(source);
        if (!selection) return;
        printed = selection.get();
    }
    PaginateAll(*printed);

    const TPrintTarget target = TargetFor(choice, paper, source.Title);
    TPrintOutput output(target);
    // The scale is the target resolution as a percentage of the layout's: 600 dpi over a LayoutRes
    // of 96 gives 625.
    TPrintScope printing(*printed, MulDiv(target.Dpi, 100, printed->LayoutRes));

    // The sheet's own corner is the origin of a PDF page, so there is no
    // unprintable margin to take off; a wider sheet centres the page.
    const auto sheetWidth = static_cast<std::int32_t>(std::lround(paper.SheetWidthPoints * target.Dpi / 72.0));
    const TPoint origin{HorizontalPageOffset(sheetWidth, printed->PageParams().ScreenPageWidth), 0};

    PrintSheets(*printed, PlanPrintJobs(PlanFor(choice, printed->PageCount())), output, origin);
    output.Finish();
}
