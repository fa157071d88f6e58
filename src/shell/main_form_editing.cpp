// The editing, formatting and calculator commands, run on the active document
// window's document through its history, with the options that shape them.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "codings/layout_manager.h"
#include "editing/clipboard_sink.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "editing/text_conversion.h"
#include "editing/document_editing.h"
#include "editing/formatting_commands.h"
#include "editing/text_commands.h"
#include "formats/document_file.h"
#include "formats/format_catalog.h"
#include "foundation/numbers.h"
#include "foundation/string_table.h"
#include "layout/document_statistics.h"
#include "model/document.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "tools/calculate_command.h"

namespace {

constexpr std::int32_t kCalculate = 4120;
constexpr std::int32_t kStatistics = 600;
constexpr std::int32_t kConvertLayouts = 3940;
constexpr int kStrNeedsTwoLayouts = 2720;
constexpr int kStrDocumentStatistics = 7700;
constexpr int kStrSelectionStatistics = 7701;
constexpr int kStrStatisticsText = 7702;
constexpr int kStrBytes = 7703;

// Plain text for the calculator's results until the clipboard manager serves the commands.
class TPlainTextClipboard : public TClipboardSink {
public:
    bool PutFragment(const TDocument&, const TFlexibleString&, std::int32_t, int) override { return false; }
    bool PutText(std::string_view text, int) override {
        QGuiApplication::clipboard()->setText(AnsiToQString(std::string(text)));
        return true;
    }
};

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
    return FmtStr(kStrStatisticsText, FormatGrouped(s.Pages), FormatGrouped(s.Words), FormatGrouped(s.Sentences),
                  FormatGrouped(s.CharsWithoutSpaces), FormatGrouped(s.CharsWithSpaces), FormatGrouped(s.Paragraphs),
                  FormatGrouped(s.Lines), FormatGrouped(s.Pictures), FmtStr(kStrBytes, FormatGrouped(s.FileSize)),
                  format);
}

// From the active layout to the one before it; typing goes on in the layout converted to.
void ConvertBetweenLayouts(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    TEditArgs args;
    args.From = {doc.Selection.Start.ParIndex, doc.Selection.Start.CharIndex};
    args.To = {doc.Selection.End.ParIndex, doc.Selection.End.CharIndex};
    args.Flags = ckKeyboardLayout;
    args.SelectResult = true;
    TLayoutManager& layouts = LayoutManager();
    if (!doc.Selection.IsEmpty() && layouts.Count() < 2) {
        ShowInformation(GetStr(kStrNeedsTwoLayouts));
        return;
    }
    const std::int32_t destination = layouts.Count() < 2 ? layouts.Active() : layouts.PreviousOf(layouts.Active());
    const TLayout& from = layouts.GetLayouts(layouts.Active());
    const TLayout& to = layouts.GetLayouts(destination);
    args.Conversion.CharMap = [&from, &to](char32_t c) { return ConvertLayoutChar(c, from, to); };
    args.Conversion.TargetCharSet = to.CharSet;
    args.Conversion.TargetLanguage = to.Language;
    if (ExecuteEdit(link.Editing().History(), ecConvertText, args)) layouts.Activate(destination);
}

}  // namespace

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

void TMainForm::SetOptions(const TOptions& options, const TFormatCatalog& catalog) {
    Options = &options;
    Catalog = &catalog;
}

void TMainForm::RegisterEditingCommands() {
    const auto textCommand = [this](std::int32_t id, const TCommandArgument&) {
        RunEdit([this, id](TDocumentWindowLink& link) {
            TTextCommandContext context{link.Editing().History()};
            if (Options != nullptr) {
                context.WiseCutAndPaste = Options->Edit.WiseCutPaste;
                context.ReplaceSelection = Options->Edit.ReplaceSel;
            }
            RunTextCommand(context, id);
        });
    };
    for (std::int32_t id = tcFirstSpecialSymbol; id <= tcHeadingCase; ++id)
        if (IsTextCommand(id) && id != tcDuplicate) Manager->SetRoutine(id, id, textCommand);

    const auto formatCommand = [this](std::int32_t id, const TCommandArgument&) {
        RunEdit([this, id](TDocumentWindowLink& link) {
            TFormattingCommandContext context{link.Editing().History(), FormatClipboards};
            context.FormatWithoutSelection = Options != nullptr && Options->Edit.FmtWithoutSel;
            RunFormattingCommand(context, id);
        });
    };
    for (std::int32_t id = fcCopyAllFormatting; id <= fcOffsetDown; ++id)
        if (IsFormattingCommand(id)) Manager->SetRoutine(id, id, formatCommand);

    Manager->SetRoutine(kConvertLayouts, [this] { RunEdit(ConvertBetweenLayouts); });
    Manager->SetRoutine(kStatistics, [this] {
        if (TDocumentWindowLink* link = ActiveLink()) ShowStatistics(*link);
    });
    Manager->SetRoutine(kCalculate, [this] {
        if (Options == nullptr) return;
        RunEdit([this](TDocumentWindowLink& link) {
            TPlainTextClipboard clipboard;
            Calculate(link.Editing().History(), CalculatorSettingsOf(*Options), clipboard, [] { QApplication::beep(); });
        });
    });
}
