// The editing, formatting and calculator commands, run on the active document
// window's document through its history, with the options that shape them.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "codings/layout_manager.h"
#include "editing/clipboard_sink.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "editing/scoped_doc_state.h"
#include "editing/text_conversion.h"
#include "editing/document_editing.h"
#include "editing/formatting_commands.h"
#include "editing/text_commands.h"
#include "formats/document_file.h"
#include "formats/format_catalog.h"
#include "formats/picture_insertion.h"
#include "foundation/numbers.h"
#include "foundation/string_table.h"
#include "layout/document_statistics.h"
#include "model/document.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "codings/coding_conversion.h"
#include "shell/convert_coding_form.h"
#include "shell/date_time_text.h"
#include "shell/doc_dispatcher.h"
#include "shell/document_window_link.h"
#include "shell/function_list_popup.h"
#include "shell/layout_conversion.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "tools/calculate_command.h"
#include "tools/calculator_evaluator.h"
#include "tools/function_insertion.h"

namespace {

constexpr std::int32_t kCalculate = 4120;
constexpr std::int32_t kInsertFunction = 4100;
constexpr std::int32_t kConvertCoding = 4080;
constexpr std::int32_t kConvertBetweenCodePagesName = 447;
constexpr std::int32_t kStatistics = 600;
constexpr std::int32_t kConvertLayouts = 3940;
constexpr int kStrNeedsTwoLayouts = 2720;
constexpr std::int32_t kInsertDate = 3540;
constexpr std::int32_t kInsertTime = 3560;
constexpr std::int32_t kInsertPicture = 3600;
constexpr int kStrDocumentStatistics = 7700;
constexpr int kStrSelectionStatistics = 7701;
constexpr int kStrStatisticsText = 7702;
constexpr int kStrBytes = 7703;

// Plain text for the calculator's results until the clipboard manager serves the commands.
class TPlainTextClipboard : public TClipboardSink {
public:
    // Takes no formatted fragment and says so by returning false; this clipboard has room for
    // plain text alone.
    bool PutFragment(const TDocument&, const TFlexibleString&, std::int32_t, int) override { return false; }
    bool PutText(std::string_view text, int) override {
        QGuiApplication::clipboard()->setText(AnsiToQString(std::string(text)));
        return true;
    }
};

// Copies the calculator's options into the form the evaluator takes. It is called afresh for each
// use, so a changed option counts from the next calculation.
TCalculatorSettings CalculatorSettingsOf(const TOptions& options) {
    TCalculatorSettings settings;
    settings.Format.DigitsBeforePoint = options.Calculator.DigitsBeforePoint;
    settings.Format.DigitsAfterPoint = options.Calculator.DigitsAfterPoint;
    settings.ResHandling = options.Calculator.ResHandling;
    settings.Autodetect = options.Calculator.Autodetect;
    settings.Beep = options.Calculator.Beep;
    return settings;
}

std::string StatisticsText(const TDocumentStatistics& s, const std::string& format) {
    // The values fill the places of the text resource by position, so their order here must match
    // that text. The file size is first put into a text of its own that adds the unit.
    return FmtStr(kStrStatisticsText, FormatGrouped(s.Pages), FormatGrouped(s.Words), FormatGrouped(s.Sentences),
                  FormatGrouped(s.CharsWithoutSpaces), FormatGrouped(s.CharsWithSpaces), FormatGrouped(s.Paragraphs),
                  FormatGrouped(s.Lines), FormatGrouped(s.Pictures), FmtStr(kStrBytes, FormatGrouped(s.FileSize)),
                  format);
}

// From the active layout to the one before it; typing goes on in the layout converted to.
void ConvertBetweenLayouts(TDocumentWindowLink& link) {
    TLayoutManager& layouts = LayoutManager();
    // The message comes only when there is a selection to convert and fewer than two layouts to
    // convert between.
    if (!link.LinkedDocument().Selection.IsEmpty() && layouts.Count() < 2) {
        ShowInformation(GetStr(kStrNeedsTwoLayouts));
        return;
    }
    ConvertSelectionLayouts(link.Editing().History(), layouts, DefaultLayoutPair(layouts, layouts.Active()));
}

// The selected characters as they stand in the document, whatever their runs' sets.
std::string SelectedBytes(const TDocument& doc) {
    // The selection's end is exclusive. From paragraph 2, character 3, to paragraph 4, character
    // 5, this takes paragraph 2 from character 3 on, all of paragraph 3, and characters 0 to 4 of
    // paragraph 4. The end is also cut to the paragraph's length.
    std::string bytes;
    const TDocSelection& s = doc.Selection;
    for (std::int32_t par = s.Start.ParIndex; par <= s.End.ParIndex; ++par) {
        const TFlexibleString& plain = doc.GetParagraphs(par).PlainText();
        const std::int32_t from = par == s.Start.ParIndex ? s.Start.CharIndex : 0;
        const std::int32_t to = par == s.End.ParIndex ? std::min(s.End.CharIndex, plain.Length()) : plain.Length();
        // Values below the space are left out, and nothing is put between paragraphs. The result
        // serves for judging the coding, not for putting text back.
        for (std::int32_t i = from; i < to; ++i)
            if (plain[i] >= ' ') bytes += static_cast<char>(plain[i]);
    }
    return bytes;
}

}  // namespace

// Needs Codings and Options to be set; the command's routine checks both before it calls this.
void TMainForm::ConvertCoding(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    if (doc.Selection.IsEmpty()) {
        ShowInformation(FmtStr(2660, OperationName(kConvertBetweenCodePagesName)));
        return;
    }
    // The proposal is made from the selected bytes before the dialog opens, and the dialog starts
    // from it. The dialog gets the history, so it can carry out the conversion itself.
    const TCodingConversion proposal = ProposeConversion(*Codings, SelectedBytes(doc));
    TConvertCodingForm form(*Codings, link.Editing().History(), proposal, Options->Internal.ConvertCodingPreview, this);
    form.exec();
}

// Shows the counts in a message box, with a title that depends on whether something is selected.
// It works without a catalogue, a file object or options: the format text is then shorter and the
// glass look is on.
void TMainForm::ShowStatistics(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    const bool selection = !doc.Selection.IsEmpty();
    const TDocumentStatistics statistics = DocumentStatistics(doc);
    std::string format = Catalog != nullptr ? Catalog->Description(doc.Format) : std::string();
    if (const TDocumentFile* file = link.File(); file && !file->FormatVersion().empty())
        format += " (" + file->FormatVersion() + ")";
    TMessageDlgInfo info{AnsiToQString(ExpandLineBreaks(StatisticsText(statistics, format))), TMessageKind::Custom,
                         Buttons({TMsgButton::OK})};
    TMessageBoxSettings settings;
    settings.Glass = Options == nullptr || Options->General.GlassDlgs;
    settings.ApplicationTitle = AnsiToQString(GetStr(selection ? kStrSelectionStatistics : kStrDocumentStatistics));
    ShowMessageBoxQt(info, settings);
}

// The list comes up over the active window; the function goes into the document that was active then.
void TMainForm::ShowFunctionList() {
    TDocumentWindowLink* link = ActiveLink();
    auto* window = dynamic_cast<QWidget*>(link);
    if (link == nullptr || window == nullptr || Options == nullptr) return;
    // The popup stays open after this method returns, so its callbacks must not hold the link,
    // which may be gone by then. They capture the window and the document's address instead.
    auto* popup = new TFunctionListPopup(Options->Calculator.SelectedFunc, this);
    TDocument* document = &link->LinkedDocument();
    popup->OnInsert = [this, document](int number) {
        // Looks the document up again among the open windows. If its window has been closed
        // meanwhile, nothing matches and nothing is inserted; the pointer itself is never
        // followed.
        for (TDocumentWindowLink* target : Links())
            if (&target->LinkedDocument() == document) {
                InsertFunction(target->Editing().History(), number);
                target->Refresh();
                dynamic_cast<QWidget*>(target)->setFocus();
            }
        RequestUpdate();
    };
    // The number is kept in the options, so the next popup starts at the same function.
    popup->OnClose = [this](int number) { Options->Calculator.SelectedFunc = number; };
    // Places the popup a quarter of the window's width left of the middle. In a window 800 wide
    // the middle is at 399, so the popup goes to 199, turned into screen coordinates.
    popup->ShowAt(window->mapToGlobal(window->rect().center() - QPoint(window->width() / 4, 0)));
}

// Each file is an edit of its own, with its own refresh. Cancelling the dialog gives an empty
// list, and nothing happens.
void TMainForm::InsertPictures() {
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QString(), QString(), "Pictures (*.bmp *.emf *.wmf *.jpg *.jpeg *.gif *.png *.pcx *.tga *.ico *.cur *.ani)");
    // Through the dispatcher, which keeps the history of inserted pictures.
    for (const QString& file : files)
        RunEdit([this, &file](TDocumentWindowLink& link) {
            if (Dispatcher != nullptr) Dispatcher->InsertPicture(link.LinkedDocument(), file.toStdString());
            else InsertPictureFile(link.Editing().History(), file.toStdString(), Options == nullptr || Options->Edit.ReplaceSel);
        });
}

void TMainForm::InsertDateTime(std::int32_t formatIndex) {
    if (Options == nullptr) return;
    // The text is made once, before the edit starts, so the edit types a finished string.
    const std::string text = DateTimeText(formatIndex);
    RunEdit([this, &text](TDocumentWindowLink& link) {
        // Lives to the end of the lambda, so the state covers the typing but not the refresh that
        // RunEdit does afterwards.
        TScopedDocState systemLanguage(link.LinkedDocument(), dsSystemLanguage);
        TTextCommandContext context{link.Editing().History(), Options->Edit.WiseCutPaste, Options->Edit.ReplaceSel};
        // Smart spacing is asked for only when the option for wise cut and paste is on.
        TypeText(context, text, context.WiseCutAndPaste ? efSmartSpacing : 0);
    });
}

// Keeps the addresses of all three objects, so they must outlive this window. Commands that need
// them test for null and do little or nothing until this has been called.
void TMainForm::SetOptions(TOptions& options, const TFormatCatalog& catalog, const TCodingManager& codings) {
    Options = &options;
    Catalog = &catalog;
    Codings = &codings;
    // The evaluator gets a function and not a copy of the settings, so it reads the options as
    // they stand at each use.
    Evaluator = std::make_unique<TCalculatorEvaluator>([this] { return CalculatorSettingsOf(*Options); },
                                                       [] { QApplication::beep(); });
}

void TMainForm::RegisterEditingCommands() {
    // One routine serves all text commands, and the id tells RunTextCommand which to run. Without
    // options the context keeps its own defaults for wise cutting and for replacing the selection.
    const auto textCommand = [this](std::int32_t id, const TCommandArgument&) {
        RunEdit([this, id](TDocumentWindowLink& link) {
            TTextCommandContext context{link.Editing().History()};
            context.CopyRange = RangeCopier(link.LinkedDocument());
            if (Options != nullptr) {
                context.WiseCutAndPaste = Options->Edit.WiseCutPaste;
                context.ReplaceSelection = Options->Edit.ReplaceSel;
            }
            RunTextCommand(context, id);
        });
    };
    // The range of ids has gaps and may take in ids of other commands, so IsTextCommand decides
    // for each one. Without the test this routine would be set for commands it cannot run.
    for (std::int32_t id = tcFirstSpecialSymbol; id <= tcHeadingCase; ++id)
        if (IsTextCommand(id)) Manager->SetRoutine(id, id, textCommand);

    const auto formatCommand = [this](std::int32_t id, const TCommandArgument&) {
        RunEdit([this, id](TDocumentWindowLink& link) {
            // FormatClipboards belongs to the main window and not to a document, so formatting
            // copied in one window is at hand in another.
            TFormattingCommandContext context{link.Editing().History(), FormatClipboards};
            // Stays false until options are set.
            context.FormatWithoutSelection = Options != nullptr && Options->Edit.FmtWithoutSel;
            RunFormattingCommand(context, id);
        });
    };
    for (std::int32_t id = fcCopyAllFormatting; id <= fcOffsetDown; ++id)
        if (IsFormattingCommand(id)) Manager->SetRoutine(id, id, formatCommand);

    Manager->SetRoutine(kConvertLayouts, [this] { RunEdit(ConvertBetweenLayouts); });
    // Serves both commands: the id chooses between the default date format and the default time
    // format in the options.
    const auto typeDateTime = [this](std::int32_t id, const TCommandArgument&) {
        if (Options != nullptr) InsertDateTime(id == kInsertDate ? Options->Internal.DefDateFmt : Options->Internal.DefTimeFmt);
    };
    Manager->SetRoutine(kInsertDate, kInsertDate, typeDateTime);
    Manager->SetRoutine(kInsertTime, kInsertTime, typeDateTime);
    Manager->SetRoutine(kInsertPicture, [this] { InsertPictures(); });
    RegisterInsertFileCommand();
    // Does not go through RunEdit, since counting changes nothing and the window needs no redraw.
    Manager->SetRoutine(kStatistics, [this] {
        if (TDocumentWindowLink* link = ActiveLink()) ShowStatistics(*link);
    });
    Manager->SetRoutine(kInsertFunction, [this] { ShowFunctionList(); });
    Manager->SetRoutine(kConvertCoding, [this] {
        // The test comes before RunEdit because ConvertCoding uses both pointers directly.
        if (Options != nullptr && Codings != nullptr) RunEdit([this](TDocumentWindowLink& link) { ConvertCoding(link); });
    });
    Manager->SetRoutine(kCalculate, [this] {
        if (Options == nullptr) return;
        RunEdit([this](TDocumentWindowLink& link) {
            // A stand-by on the stack, used when ClipboardSink gives null. It lasts for this one
            // call, which is enough because Calculate is given it by reference and runs inside the
            // lambda.
            TPlainTextClipboard plain;
            TClipboardSink* clipboard = ClipboardSink();
            Calculate(link.Editing().History(), CalculatorSettingsOf(*Options), clipboard ? *clipboard : plain,
                      [] { QApplication::beep(); });
        });
    });
}
