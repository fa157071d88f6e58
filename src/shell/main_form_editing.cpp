// The editing, formatting and calculator commands, run on the active document
// window's document through its history, with the options that shape them.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "editing/clipboard_sink.h"
#include "editing/document_editing.h"
#include "editing/formatting_commands.h"
#include "editing/text_commands.h"
#include "platform/qt/qt_text.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "tools/calculate_command.h"

namespace {

constexpr std::int32_t kCalculate = 4120;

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

}  // namespace

void TMainForm::SetOptions(const TOptions& options) { Options = &options; }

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
    for (std::int32_t id = tcFirstSpecialSymbol; id <= tcSortDescending; ++id)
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

    Manager->SetRoutine(kCalculate, [this] {
        if (Options == nullptr) return;
        RunEdit([this](TDocumentWindowLink& link) {
            TPlainTextClipboard clipboard;
            Calculate(link.Editing().History(), CalculatorSettingsOf(*Options), clipboard, [] { QApplication::beep(); });
        });
    });
}
