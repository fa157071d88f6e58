// The main window's status bar: its panels, modes, progress and state stack.
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "shell/ansi_text.h"
#include "shell/main_form.h"
#include "shell/qt_menus.h"
#include "shell/status_bar_widget.h"
#include "shell/status_facts.h"

namespace {
constexpr int kStatusMessageMs = 5000;
}  // namespace

// The widget has to exist before SetStatusMode at the end, which draws the model through it.
void TMainForm::BuildStatusBar() {
    StatusWidget = new TStatusBarWidget(statusBar());
    statusBar()->addWidget(StatusWidget, 1);
    statusBar()->setSizeGripEnabled(true);
    statusBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(statusBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        GetPopupMenu("STATUSBARMENU").Popup().popup(statusBar()->mapToGlobal(at));
    });
    // Double clicks act only with a document open: panel 3 runs command 3720 and panel 5 the
    // language coding command.
    StatusWidget->OnPanelDoubleClick = [this](int panel) {
        if (!ActiveDocument()) return;
        if (panel == 3) Manager->Execute(3720);
        else if (panel == 5) Manager->Execute(12440);
    };
    StatusWidget->PanelHint = [this](int panel, int icon) -> QString {
        if (!ActiveDocument()) return {};
        auto text = [](int id) { return QString::fromStdString(AnsiToUtf8(GetStr(id))); };
        switch (panel) {
            case 0:
            case 1: return text(kStrCursorPositionHint);
            case 3: return text(kStrInsertModeHint);
            case 4:
                // An icon has a hint only while its character in the panel text is '1'. With a
                // text starting "01", icon 1 gives string kStrStatusIconHints + 1 and icon 0 gives
                // none.
                if (icon < kStatusIconCount && StatusWidget->PanelText(4)[static_cast<std::size_t>(icon)] == '1')
                    return text(kStrStatusIconHints + icon);
                return {};
            case 5: return text(kStrLanguageHint);
            default: return {};
        }
    };
    SetStatusMode(kStatusPanels);
}

void TMainForm::FillStatusPanels() {
    TDocument* doc = ActiveDocument();
    if (!doc) {
        // A temporary TStatusPanels supplies the texts for no document, so the member Panels is
        // left untouched.
        StatusWidget->SetPanelTexts(TStatusPanels().Texts({}));
        return;
    }
    StatusWidget->SetPanelTexts(Panels.Texts(StatusFactsOf(*doc, {Overwrite, false})));
}

// Sets the model first and then draws it; the panel texts are filled in anew on each change to the
// panels, as they may have aged behind a text or progress.
void TMainForm::SetStatusMode(int mode) {
    Status.SetMode(mode);
    StatusWidget->ShowModel(Status);
    if (mode == kStatusPanels) FillStatusPanels();
}

void TMainForm::SetSimpleText(const std::string& text) {
    Status.SetSimpleText(text);
    StatusWidget->ShowModel(Status);
}

void TMainForm::StartProgress(std::int64_t total, const std::string& text) {
    // A timed message is cleared before the progress starts, because clearing it later would put
    // the panels mode over the progress.
    ClearStatusMessage();
    Status.StartProgress(total, text);
    StatusWidget->ShowModel(Status);
}

void TMainForm::StepProgress(std::int64_t done) {
    // The widget is redrawn only when the model answers true, so callers may report every small
    // step.
    if (Status.StepProgress(done)) StatusWidget->ShowModel(Status);
}

void TMainForm::EndProgress(bool complete) {
    Status.EndProgress(complete);
    SetStatusMode(kStatusPanels);
}

void TMainForm::SaveStatusBarState() { Status.SaveState(); }

void TMainForm::RestoreStatusBarState() {
    const int before = Status.Mode();
    Status.RestoreState();
    // The same mode needs no redraw, except for text: the restored text can differ from the one on
    // show although the mode is kStatusText both times.
    if (Status.Mode() != before || Status.Mode() == kStatusText) SetStatusMode(Status.Mode());
}

// Only starts the time and sets the flag; the text must be set separately. A further call starts
// the five seconds again.
void TMainForm::ShowStatusMessage() {
    StatusMessageTimer->start(kStatusMessageMs);
    FormFlags |= kMainFormStatusMessageShown;
}

// Ends timed messages only. A text shown without a time limit has no flag and stays until
// EndStatusText.
void TMainForm::ClearStatusMessage() {
    if (!(FormFlags & kMainFormStatusMessageShown)) return;
    StatusMessageTimer->stop();
    FormFlags &= ~kMainFormStatusMessageShown;
    if (Status.Mode() != kStatusPanels) SetStatusMode(kStatusPanels);
}

void TMainForm::ShowStatusText(const std::string& text, int seconds) {
    SetStatusMode(kStatusText);
    SetSimpleText(text);
    // Zero or less keeps the text without limit, so the timer of an earlier message must stop or
    // it would still run out; 3 seconds would start it with 3000 ms.
    if (seconds <= 0) {
        StatusMessageTimer->stop();
        FormFlags &= ~kMainFormStatusMessageShown;
        return;
    }
    StatusMessageTimer->start(seconds * 1000);
    FormFlags |= kMainFormStatusMessageShown;
}

// Unlike ClearStatusMessage it does not ask for the flag, so it also ends texts without a time
// limit.
void TMainForm::EndStatusText() {
    StatusMessageTimer->stop();
    FormFlags &= ~kMainFormStatusMessageShown;
    if (Status.Mode() != kStatusPanels) SetStatusMode(kStatusPanels);
}
