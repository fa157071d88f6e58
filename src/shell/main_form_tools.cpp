// The tools of the main window: the clipboard and the Vavuve Vede commands, find
// and replace, and the shutdown question about what the clipboard holds.
#include <QFileDialog>

#include <algorithm>

#include "editing/document_editing.h"
#include "editing/text_commands.h"
#include "formats/document_file.h"
#include "layout/caret.h"
#include "model/document.h"
#include "model/document_view.h"
#include "platform/qt/qt_system_clipboard.h"
#include "shell/document_window_link.h"
#include "shell/find_replace_form.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/options_holder.h"
#include "shell/qt_menus.h"
#include "tools/clipboard_commands.h"
#include "tools/clipboard_manager.h"
#include "tools/piggy_bank.h"

namespace {

// The bank has no window of its own yet: its content is saved where the user says.
class TBankCloseHost : public TClipboardCloseHost {
public:
    // The parent and the catalog are only borrowed, so both must outlive the host;
    // ClipboardMayClose keeps the host on the stack for a single question.
    TBankCloseHost(QWidget* parent, const TFormatCatalog& catalog) : Parent_(parent), Catalog_(catalog) {}
    void ShowBank(TDocument&) override {}
    // A cancelled dialog gives an empty name, and false is returned before anything is written.
    // After that only kSaveDone counts as success, so a save that ends in another way also tells
    // the caller that the bank is not saved.
    bool SaveBankAs(TDocument& bank) override {
        const QString name = QFileDialog::getSaveFileName(Parent_, QString(), QString(), "*.rtf");
        if (name.isEmpty()) return false;
        THeadlessOpenSaveShell shell;
        TDocumentFile file(bank, Catalog_, shell);
        return file.SaveCopyAs(name.toStdString()) == kSaveDone;
    }

private:
    QWidget* Parent_;
    const TFormatCatalog& Catalog_;
};

constexpr std::int32_t kPasteInFormat = 203500;

// Turns a stored display name back into a format by comparing it with the name of each format that
// Paste Special offers. A name that matches none of them gives cfNone.
TClipboardFormat PasteSpecialFormatNamed(const std::string& name) {
    for (const TClipboardFormat format : PasteSpecialFormats())
        if (FormatDisplayName(format) == name) return format;
    return cfNone;
}

}  // namespace

// The order matters: the clipboard manager is built on the system clipboard and the catalog, so
// both are set before it, and the find form is in place before the commands that use it are
// registered. The catalog and the options are kept as plain pointers and must outlive their use
// here. The options may be null; the find histories are then neither loaded nor stored.
void TMainForm::SetTools(const TFormatCatalog& catalog, TOptionsHolder* options) {
    OptionsHolder = options;
    ToolsCatalog = &catalog;
    SystemClipboard = std::make_unique<TQtSystemClipboard>();
    Clipboard = std::make_unique<TClipboardManager>(*SystemClipboard, *ToolsCatalog);
    // The form gets a function rather than a history, so that the answer follows the active window
    // while the form stays open. It is null when no document window is active.
    FindForm = new TFindReplaceForm(
        this, [this] { return ActiveLink() ? &ActiveLink()->Editing().History() : nullptr; },
        [this] {
            // Scrolling comes before the refresh, so that the window is brought up to date at its
            // final scroll position.
            if (TDocumentWindowLink* link = ActiveLink()) {
                RevealBesideFindWindow(*link);
                link->Refresh();
            }
        });
    if (OptionsHolder) FindForm->LoadFrom(*OptionsHolder);
    FindForm->HistoryMenu = [this](TFindPage box) {
        return &GetPopupMenu(box == TFindPage::Find ? "FIND" : "REPLACE").Popup();
    };
    RegisterToolCommands();
}

void TMainForm::SetBankPageSettings(std::function<std::optional<TPageParams>()> pageSettings) {
    // Before SetTools has made the clipboard manager there is nowhere to keep the function and it
    // is dropped, so SetTools has to run first.
    if (Clipboard) Clipboard->BankPageSettings = std::move(pageSettings);
}

void TMainForm::RegisterToolCommands() {
    // One handler serves all the clipboard commands. Emptying the bank touches no document, so it
    // runs with a null history and works without a document window; the others go through RunEdit,
    // which supplies the link. The argument is captured by reference, so the inner function must
    // not be kept after this handler returns.
    const auto clipboardCommand = [this](std::int32_t id, const TCommandArgument& argument) {
        if (id == ccEmptyBank) {
            TClipboardCommandContext context{nullptr, *Clipboard};
            RunClipboardCommand(context, id);
            RequestUpdate();
            return;
        }
        RunEdit([this, id, &argument](TDocumentWindowLink& link) {
            TClipboardCommandContext context{&link.Editing().History(), *Clipboard};
            if (Options != nullptr) {
                context.WiseCutAndPaste = Options->Edit.WiseCutPaste;
                context.ReplaceSelection = Options->Edit.ReplaceSel;
                context.SpecialFormat = PasteSpecialFormatNamed(Options->Internal.PasteSpecFormat);
            }
            // The format named by the paste button's list, pasted as Paste Special pastes it.
            if (const auto* format = std::get_if<std::int32_t>(&argument))
                context.SpecialFormat = static_cast<TClipboardFormat>(*format);
            // The paste button's command differs from Paste Special only in where its format comes
            // from, so it runs under that id. The argument is read after the options, which lets a
            // format named by the button win over the stored one.
            RunClipboardCommand(context, id == kPasteInFormat ? ccPasteSpecial : id);
        });
    };
    // Each id is registered as a range of one, because the routine of a range is the kind that
    // receives the id and the argument.
    for (const int id : {ccCopy, ccPaste, ccPastePlainText, ccPasteSpecial, ccCut, ccAppendToBank, ccCutToBank,
                         ccEmptyBank, ccPasteFromBank})
        Manager->SetRoutine(id, id, clipboardCommand);
    Manager->SetRoutine(kPasteInFormat, kPasteInFormat, clipboardCommand);

    const auto showFind = [this](TFindPage page) {
        // Without options, searching for the word at the cursor counts as switched off.
        FindForm->ShowDialog(page, Options != nullptr && Options->Edit.FindWordAtCursor);
    };
    Manager->SetRoutine(fcFind, [showFind] { showFind(TFindPage::Find); });
    Manager->SetRoutine(fcReplace, [showFind] { showFind(TFindPage::Replace); });
    // The controls are read only while the form is visible; otherwise the command works with what
    // the finder already holds. The histories are stored after the command has run, so that a
    // cleared history reaches the options in the same step.
    const auto findCommand = [this](std::int32_t id, const TCommandArgument&) {
        if (FindForm->isVisible()) FindForm->TakeFromControls();
        FindForm->Finder().RunCommand(id);
        if (OptionsHolder) FindForm->StoreInto(*OptionsHolder);
        FindForm->Refresh();
        if (TDocumentWindowLink* link = ActiveLink()) link->Refresh();
        RequestUpdate();
    };
    for (const int id : {fcFindNext, fcReplaceNext, fcRepeatLast, fcReplaceAllNext, fcClearFindHistory,
                         fcClearReplaceHistory})
        Manager->SetRoutine(id, id, findCommand);
}

// The match is scrolled into view, and when the find window would hide it, the
// document moves on until the match stands in the upper part of the window.
void TMainForm::RevealBesideFindWindow(TDocumentWindowLink& link) {
    // The scroll to the caret comes first and happens in every case, since the position measured
    // further down depends on it. The early returns below leave the document at that position.
    TDocument& doc = link.LinkedDocument();
    ScrollToCaret(doc, 0);
    // The link is not a widget by type, so the cast looks for the widget behind it; without one
    // there is no screen position to compare.
    auto* window = dynamic_cast<QWidget*>(&link);
    TDocumentView* view = doc.View();
    if (window == nullptr || view == nullptr || FindForm == nullptr || !FindForm->isVisible()) return;
    const TRect visible = view->VisibleDeskRect();
    const TRect caret = CaretArea(doc);
    // Subtracting the corner of the visible area turns desk coordinates into window coordinates,
    // and mapToGlobal turns those into screen coordinates, as the form's frame uses. A caret at
    // 900 with the visible area starting at 600 lies 300 below the top of the window.
    const QPoint top = window->mapToGlobal(QPoint(caret.Left - visible.Left, caret.Top - visible.Top));
    // A side of at least 1 keeps the rectangle from being empty, so that the overlap test has an
    // area to work with.
    const QRect onScreen(top, QSize(std::max(1, caret.Width()), std::max(1, caret.Height())));
    if (!FindForm->frameGeometry().intersects(onScreen)) return;
    // The caret ends up a quarter of the visible height below the top: at 900 in a view 800 high,
    // the view scrolls to 700. Near the start of the document the result would be negative, as
    // with 100 - 200, and 0 is used instead.
    view->ScrollTo({visible.Left, std::max(0, caret.Top - visible.Height() / 4)});
}

// Null until SetTools has made the clipboard manager; the window keeps ownership.
TClipboardSink* TMainForm::ClipboardSink() const { return Clipboard.get(); }

// The returned function refers to this window and to the document, so it must not be called once
// either is gone. Without a clipboard manager the function itself is empty, and a caller has to
// test it before calling.
std::function<TFlexibleString(const TDocSelection&)> TMainForm::RangeCopier(TDocument& doc) const {
    if (!Clipboard) return {};
    return [this, &doc](const TDocSelection& range) {
        // The range makes a round trip: it is written as rich text, opened as a temporary
        // document, and taken from there as a fragment meant for `doc`. If the writing or the
        // opening yields nothing, the result is an empty stream.
        TMemoryDocuments& memory = Clipboard->Memory();
        const std::optional<std::string> rtf = memory.RichText(doc, range.Start, range.End);
        std::unique_ptr<TDocument> copy =
            rtf ? memory.OpenRichText({reinterpret_cast<const std::uint8_t*>(rtf->data()), rtf->size()}) : nullptr;
        return copy ? TakeDocumentFragment(*copy, doc).Stream : TFlexibleString();
    };
}

// The find histories are stored before the question is asked, so they are kept even when the
// answer is no. Without a clipboard manager there is nothing to ask about and closing is allowed.
bool TMainForm::ClipboardMayClose() {
    if (!Clipboard) return true;
    if (OptionsHolder && FindForm) FindForm->StoreInto(*OptionsHolder);
    TBankCloseHost host(this, *ToolsCatalog);
    return Clipboard->CanClose(host);
}

bool TMainForm::ClippyBankExists() const { return Clipboard && Clipboard->HasBank(); }
// A missing bank counts as empty, and testing for it first keeps GetBank from being called without
// one.
bool TMainForm::ClippyBankEmpty() const { return !ClippyBankExists() || Clipboard->GetBank().IsEmpty(); }
