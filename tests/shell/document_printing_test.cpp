/*
 * Checks the order in which pages are sent, the choice of paper for a page size, and whole print
 * runs. The first two are fed plain values. The whole runs open RTF text, let a scripted dialog
 * answer at once, and read back the PDF that a private print server or a file received. That
 * server is shared by the suite, so a test looks only at jobs newer than the last one there when
 * it began. A run also has to leave the document and the main window as they were, which is
 * checked after success and after failure.
 */
#include "shell/document_printing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "formats/document_file.h"
#include "formats/open_save_shell.h"
#include "foundation/errors.h"
#include "foundation/temp_files.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/layout_fixture.h"
#include "layout/pagination.h"
#include "layout/selection.h"
#include "model/color_manager.h"
#include "platform/code_pages.h"
#include "platform/print_service.h"
#include "shell/print_plan.h"
#include "shell/printer_paper.h"
#include "support/temp_folder.h"

#include "print_test_support.h"
#include "private_print_server.h"

namespace {

using TJobs = std::vector<std::vector<std::int32_t>>;

TEST(PrintPlan, CopiesAreMadeByTheProgram) {
    // Pages count from 0 and both ends are included. Pages 0 to 1 in two copies give 0, 0, 1, 1
    // uncollated; collated they make two jobs of 0, 1, or a single job 0, 1, 0, 1 when the last
    // flag is set. Zero copies still print once.
    struct TCase {
        TPrintPlanRequest Request;
        TJobs Jobs;
    };
    const TCase cases[] = {
        {{0, 1, 2, false, false}, {{0, 0, 1, 1}}},
        {{0, 1, 2, false, true}, {{0, 0, 1, 1}}},
        {{0, 1, 2, true, false}, {{0, 1}, {0, 1}}},
        {{0, 1, 2, true, true}, {{0, 1, 0, 1}}},
        {{2, 2, 1, true, false}, {{2}}},
        {{0, 2, 0, false, false}, {{0, 1, 2}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PlanPrintJobs(c.Request), c.Jobs) << c.Request.First << ".." << c.Request.Last << " x"
                                                    << c.Request.Copies << " collate " << c.Request.Collate;
}

TEST(PrintPlan, AWiderSheetCentresThePageANarrowerOneKeepsItAtTheEdge) {
    EXPECT_EQ(HorizontalPageOffset(1000, 800), 100);
    // The odd unit is dropped: (1001 - 800) / 2 is 100.5 and gives 100.
    EXPECT_EQ(HorizontalPageOffset(1001, 800), 100);
    EXPECT_EQ(HorizontalPageOffset(800, 800), 0);
    // Halving the difference would give -50 and push the page off the sheet's edge, so the offset
    // stops at 0.
    EXPECT_EQ(HorizontalPageOffset(700, 800), 0);
}

class PrinterPaper : public testing::Test {
protected:
    PrinterPaper() { InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"})); }

    // Changes only the size and the orientation and leaves the document's other page settings
    // alone. All three are set on each call, so one document can serve a whole table of cases.
    TPrinterPaper PaperOf(std::int32_t width, std::int32_t height, bool landscape) {
        TPageParams p = Doc.PageParams();
        p.PageWidth = width;
        p.PageHeight = height;
        p.Landscape = landscape ? 1 : 0;
        Doc.SetPageParams(p, false);
        return SetPrinterPaper(Doc);
    }
    TDocument Doc{TDocumentMode::Hidden};
};

TEST_F(PrinterPaper, APageOfItsOwnSizeIsSentInTenthsOfAMillimetre) {
    const TPrinterPaper paper = PaperOf(10000, 14000, false);
    EXPECT_EQ(paper.PaperSize, 0);
    // The page size is in twips, 1440 to the inch: 10000 / 1440 * 254 is 1763.9, rounded to 1764,
    // and 14000 gives 2469.4, rounded to 2469.
    EXPECT_EQ(paper.WidthTenthsMm, 1764);
    EXPECT_EQ(paper.HeightTenthsMm, 2469);
    // The name carries the rounded tenths as millimetres, while the sheet size below comes
    // straight from the twips: 10000 / 20 is exactly 500 points.
    EXPECT_EQ(paper.Media, "Custom.176.4x246.9mm");
    EXPECT_DOUBLE_EQ(paper.SheetWidthPoints, 500);
    EXPECT_DOUBLE_EQ(paper.SheetHeightPoints, 700);
}

TEST_F(PrinterPaper, PredefinedPagesAreTheServicesPapersAlsoInLandscape) {
    // Turning a page keeps the paper's name and swaps only the sheet's sides: 15840 x 12240 is
    // still letter paper, but its sheet is 792 x 612 points.
    struct TCase {
        std::int32_t Width, Height;
        bool Landscape;
        const char* Media;
        double SheetWidth, SheetHeight;
    };
    const TCase cases[] = {
        {12240, 15840, false, "na_letter_8.5x11in", 612, 792},
        {15840, 12240, true, "na_letter_8.5x11in", 792, 612},
        {11906, 16838, false, "iso_a4_210x297mm", 595.3, 841.9},
        {16838, 11906, true, "iso_a4_210x297mm", 841.9, 595.3},
        // A custom landscape page goes in portrait order too.
        {14000, 10000, true, "Custom.176.4x246.9mm", 700, 500},
    };
    for (const TCase& c : cases) {
        const TPrinterPaper paper = PaperOf(c.Width, c.Height, c.Landscape);
        EXPECT_EQ(paper.Media, c.Media) << c.Width << "x" << c.Height;
        // The A4 sides are no whole number of points, 11906 / 20 being 595.3, so a small tolerance
        // is allowed.
        EXPECT_NEAR(paper.SheetWidthPoints, c.SheetWidth, 0.1) << c.Media;
        EXPECT_NEAR(paper.SheetHeightPoints, c.SheetHeight, 0.1) << c.Media;
    }
}

// Answers without showing anything. A test fills Choice and Result beforehand and reads from Setup
// what the program was about to offer.
class TScriptedPrintDialog : public TPrintDialogService {
public:
    TPrintDialogResult Run(const TPrintDialogSetup& setup, TPrintChoice& choice) override {
        Setup = setup;
        ++Runs;
        // Replaces whatever the caller had put there, also when Result says cancelled or failed,
        // so the caller has to go by the returned result.
        choice = Choice;
        return Result;
    }
    TPrintChoice Choice;
    TPrintDialogResult Result = TPrintDialogResult::Accepted;
    TPrintDialogSetup Setup;
    int Runs = 0;
};

// Keeps the calls as words in one list, so that a test can check their order as well as their
// number.
class TRecordingPrintHost : public TPrintHost {
public:
    void EnableMainWindow(bool enabled) override { Calls.push_back(enabled ? "enable" : "disable"); }
    void PrintingDone(TDocument&) override { Calls.push_back("done"); }
    std::vector<std::string> Calls;
};

// Gives the "Page size:" line of pdfinfo with its padding, which is why the expected texts contain
// a run of spaces. Without such a line the result is empty.
std::string PageSize(const std::string& pdf) {
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    const std::size_t at = info.find("Page size:");
    return at == std::string::npos ? "" : info.substr(at, info.find('\n', at) - at);
}

class DocumentPrinting : public testing::Test {
protected:
    // One server serves the whole suite, so jobs of earlier tests are still on it when a later
    // test starts.
    static void SetUpTestSuite() { Server = new TPrivatePrintServer(); }
    static void TearDownTestSuite() {
        delete Server;
        Server = nullptr;
    }

    DocumentPrinting() {
        InstallTestFonts();
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
        auto ui = std::make_unique<THeadlessUserInterface>();
        // The plain pointer is taken before the move, as ui is empty afterwards. Tests use it to
        // read the messages that were asked.
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
    }
    ~DocumentPrinting() override { InstallUserInterface(nullptr); }

    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so a machine without the print
        // server or the PDF tools reports a skip and no failure.
        if (!Server->Ready()) GTEST_SKIP() << Server->Problem();
        if (!HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    }

    // The stream is closed before the file is opened for reading. The document is paginated at
    // once, so its page count is known when the dialog is set up. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void Open(const std::string& rtf) {
        const std::string path = Folder.Path() + "/doc.rtf";
        std::ofstream(path, std::ios::binary) << rtf;
        TDocOpeningOptions options;
        options.FileName = path;
        options.Format = kCatalogRtf;
        ASSERT_TRUE(File.Open(options));
        PaginateAll(Doc);
    }
    void OpenThreePages() { Open("{\\rtf1\\ansi ONE\\page TWO\\page THREE\\par}"); }

    // Writes the whole document to memory, so a test can compare it byte for byte before and after
    // printing. The length is passed on, so a zero byte would not cut the text short.
    std::string SavedRtf() {
        TDocSavingOptions saving = File.WholeDocument(kCatalogRtf, kSaveKeepState);
        saving.ToMemory = 1;
        // An ASSERT cannot stand here, because it returns nothing and this function has to return
        // a string.
        EXPECT_EQ(File.WriteDocument(saving), kSaveDone);
        return std::string(reinterpret_cast<const char*>(saving.Target.Data()), std::size_t(saving.Target.Length()));
    }

    void Print() { PrintDocument({Doc, File, nullptr, "doc.rtf"}, Dialog, Host); }

    // The pages of each job that arrived since the test began.
    std::vector<std::vector<std::string>> NewJobs() {
        std::vector<std::vector<std::string>> jobs;
        // Job numbers grow, so a number above the one remembered at the start marks a job of this
        // test.
        for (const int job : Server->Jobs())
            if (job > JobsBefore) jobs.push_back(PageTexts(Server->JobDocument(job)));
        return jobs;
    }
    // Takes the last job on the server whatever its age, or 0 if there is none. It means a job of
    // this test only once NewJobs() has shown that one arrived.
    int LastNewJob() const { return Server->Jobs().empty() ? 0 : Server->Jobs().back(); }

    // Pages count from 1 here, as the user sees them, and both ends are included: 1 to 2 prints
    // ONE and TWO.
    void ChoosePrinter(TPrintRange range, std::int32_t from, std::int32_t to, std::int32_t copies, bool collate) {
        Dialog.Choice.Printer = TPrivatePrintServer::kPrinter;
        Dialog.Choice.Range = range;
        Dialog.Choice.FromPage = from;
        Dialog.Choice.ToPage = to;
        Dialog.Choice.Copies = copies;
        Dialog.Choice.Collate = collate;
    }

    static TPrivatePrintServer* Server;
    // Spool files go to a private temporary folder of this test alone.
    TTempEnvironmentFolder Runtime{"XDG_RUNTIME_DIR"};
    TTempFolder Folder;
    THeadlessUserInterface* Ui = nullptr;
    // The order of these members matters: the catalogue is built on the codings, and the document
    // file on the document, the catalogue and the shell.
    TCodingManager Codings{LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()};
    TCodingFormatCatalog Catalog{Codings};
    THeadlessOpenSaveShell Shell;
    TDocument Doc{TDocumentMode::Hidden};
    TDocumentFile File{Doc, Catalog, Shell};
    TScriptedPrintDialog Dialog;
    TRecordingPrintHost Host;
    // Read when the fixture is built, before the test prints anything. Without a ready server or
    // any job it is 0, so that every job counts as new.
    int JobsBefore = Server && Server->Ready() && !Server->Jobs().empty() ? Server->Jobs().back() : 0;
};

TPrivatePrintServer* DocumentPrinting::Server = nullptr;

using TPages = std::vector<std::string>;

TEST_F(DocumentPrinting, UncollatedCopiesArriveAsOneJobOfRepeatedSheets) {
    OpenThreePages();
    ChoosePrinter(TPrintRange::Pages, 1, 2, 2, false);
    Print();
    EXPECT_EQ(NewJobs(), (std::vector<TPages>{{"ONE", "ONE", "TWO", "TWO"}}));
    // The copies are already in the pages sent; a count of 2 here would make the printer double
    // them again.
    EXPECT_EQ(Server->JobAttribute(LastNewJob(), "copies"), "1");
    EXPECT_EQ(Server->JobAttribute(LastNewJob(), "job-name"), "doc.rtf");
    EXPECT_EQ(Server->JobAttribute(LastNewJob(), "media"), "na_letter_8.5x11in");
    // The window is enabled again before the host hears that printing is done.
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"disable", "enable", "done"}));
}

TEST_F(DocumentPrinting, SheetsAreDrawnAtAVirtualResolutionWhenThePrinterIsCoarseOrSilent) {
    EXPECT_EQ(PrintResolution(""), 1200);
    EXPECT_EQ(PrintResolution(TPrivatePrintServer::kPrinter), 1200);
}

TEST_F(DocumentPrinting, CollatedCopiesToAPrinterAreAJobEach) {
    OpenThreePages();
    ChoosePrinter(TPrintRange::Pages, 1, 2, 2, true);
    Print();
    EXPECT_EQ(NewJobs(), (std::vector<TPages>{{"ONE", "TWO"}, {"ONE", "TWO"}}));
    // The spooled PDF files must be gone by the time Print() returns.
    for (const std::string& file : ListTempFiles()) EXPECT_FALSE(file.ends_with(".pdf")) << file << " was left";
}

TEST_F(DocumentPrinting, CollatedCopiesToAFileAreOnePdf) {
    OpenThreePages();
    ChoosePrinter(TPrintRange::Pages, 1, 2, 2, true);
    // No printer but a file name sends the output to that file. The collated copies then have to
    // share it, as a second job would have nowhere else to go.
    Dialog.Choice.Printer.clear();
    Dialog.Choice.FileName = Folder.Path() + "/out.pdf";
    Print();
    EXPECT_EQ(PageTexts(Dialog.Choice.FileName), (TPages{"ONE", "TWO", "ONE", "TWO"}));
    EXPECT_TRUE(NewJobs().empty());
}

TEST_F(DocumentPrinting, APageOfItsOwnSizeGoesOnACustomPaper) {
    Open("{\\rtf1\\ansi\\paperw10000\\paperh14000 ALONE\\par}");
    ChoosePrinter(TPrintRange::All, 1, 1, 1, false);
    Print();
    ASSERT_EQ(NewJobs(), (std::vector<TPages>{{"ALONE"}}));
    // The same 10000 x 14000 twips as in the paper test above, now followed all the way to the job
    // and to the PDF's 500 x 700 points.
    EXPECT_EQ(Server->JobAttribute(LastNewJob(), "media"), "Custom.176.4x246.9mm");
    EXPECT_EQ(PageSize(Server->JobDocument(LastNewJob())), "Page size:       500 x 700 pts");
}

TEST_F(DocumentPrinting, ALandscapeLetterPageGoesOnLetterPaperTurned) {
    Open("{\\rtf1\\ansi\\lndscpsxn\\paperw15840\\paperh12240 WIDE\\par}");
    ChoosePrinter(TPrintRange::All, 1, 1, 1, false);
    Print();
    ASSERT_EQ(NewJobs(), (std::vector<TPages>{{"WIDE"}}));
    // The service is told the upright paper's name, while the pages in the PDF are already turned
    // to 792 x 612.
    EXPECT_EQ(Server->JobAttribute(LastNewJob(), "media"), "na_letter_8.5x11in");
    EXPECT_EQ(PageSize(Server->JobDocument(LastNewJob())), "Page size:       792 x 612 pts (letter)");
}

TEST_F(DocumentPrinting, ASelectionIsPrintedAloneAndTheDocumentStaysAsItWas) {
    OpenThreePages();
    // Selects THREE in the only paragraph. A page break counts as one character: ONE is 0 to 2,
    // its break 3, TWO is 4 to 6, its break 7, so THREE starts at 8 and ends before 13.
    SetSelection(Doc, 0, 8, 0, 13, 0);
    const std::string before = SavedRtf();
    const TPageParams params = Doc.PageParams();
    // These are compared one by one after printing, beside the saved text, so that a value the
    // file does not show cannot slip through. The palette belongs to the program and not to the
    // document.
    const std::int32_t zoom = Doc.Zoom, resolution = Doc.ScreenResX, pages = Doc.PageCount();
    const TDocStates flags = Doc.DocState.All();
    const bool standardColours = ColorManager().UsingStandardPalette();
    ChoosePrinter(TPrintRange::Selection, 1, 1, 1, false);
    Print();
    EXPECT_EQ(NewJobs(), (std::vector<TPages>{{"THREE"}}));
    EXPECT_EQ(SavedRtf(), before);
    EXPECT_EQ(Doc.PageParams(), params);
    EXPECT_EQ(Doc.Zoom, zoom);
    EXPECT_EQ(Doc.ScreenResX, resolution);
    EXPECT_EQ(Doc.PageCount(), pages);
    EXPECT_EQ(Doc.DocState.All(), flags);
    EXPECT_EQ(ColorManager().UsingStandardPalette(), standardColours);
}

TEST_F(DocumentPrinting, AFailureWhilePrintingLeavesTheDocumentAndTheWindowRestored) {
    OpenThreePages();
    const std::int32_t zoom = Doc.Zoom, resolution = Doc.ScreenResY;
    const TDocStates flags = Doc.DocState.All();
    // The folder does not exist, so writing the PDF fails once the window is already disabled. The
    // calls checked below show that the window is enabled and the end reported even though the
    // error is passed on.
    Dialog.Choice.FileName = Folder.Path() + "/no such folder/out.pdf";
    EXPECT_THROW(Print(), EGeneralError);
    EXPECT_EQ(Doc.Zoom, zoom);
    EXPECT_EQ(Doc.ScreenResY, resolution);
    EXPECT_EQ(Doc.DocState.All(), flags);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"disable", "enable", "done"}));
}

TEST_F(DocumentPrinting, TheDialogOffersWhatTheDocumentHas) {
    Open("{\\rtf1\\ansi ALONE\\par}");
    // Cancelling is enough here, because the scripted dialog has recorded its setup before it
    // answers.
    Dialog.Result = TPrintDialogResult::Cancelled;
    Print();
    EXPECT_FALSE(Dialog.Setup.AllowPageRange);
    EXPECT_FALSE(Dialog.Setup.AllowSelection);
    EXPECT_FALSE(Dialog.Setup.NoPrinter);
    EXPECT_EQ(Dialog.Setup.MaxPage, 1);
    // The suggested file lies beside the document and has its extension replaced: doc.rtf becomes
    // doc.pdf.
    EXPECT_EQ(Dialog.Setup.FileName, Folder.Path() + "/doc.pdf");
    // After a cancel the main window has not even been disabled.
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_TRUE(NewJobs().empty());
}

TEST_F(DocumentPrinting, ALongerDocumentOffersItsPagesAndItsSelection) {
    OpenThreePages();
    // Two characters are enough for the dialog to offer the selection.
    SetSelection(Doc, 0, 0, 0, 2, 0);
    Dialog.Result = TPrintDialogResult::Cancelled;
    Print();
    EXPECT_TRUE(Dialog.Setup.AllowPageRange);
    EXPECT_TRUE(Dialog.Setup.AllowSelection);
    EXPECT_EQ(Dialog.Setup.MaxPage, 3);
    EXPECT_EQ(Dialog.Setup.ToPage, 3);
}

TEST_F(DocumentPrinting, ADialogThatCannotStartSaysSo) {
    OpenThreePages();
    Dialog.Result = TPrintDialogResult::Failed;
    Print();
    // Stops the test if nothing was asked, as the next line reads the first entry.
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, "Cannot initialize printer");
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(DocumentPrinting, APagePastTheEndEndsTheJobSilently) {
    OpenThreePages();
    // Of pages 2 to 5 only 2 and 3 exist; the rest are dropped without a message.
    ChoosePrinter(TPrintRange::Pages, 2, 5, 1, false);
    Print();
    EXPECT_EQ(NewJobs(), (std::vector<TPages>{{"TWO", "THREE"}}));
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST(PrintService, KnowsWhenNoPrinterIsInstalled) {
    // Starts a server of its own instead of using the suite's, which has a printer that would be
    // found.
    TPrivatePrintServer server(false);
    if (!server.Ready()) GTEST_SKIP() << server.Problem();
    EXPECT_FALSE(AnyPrinterInstalled());
}

}  // namespace
