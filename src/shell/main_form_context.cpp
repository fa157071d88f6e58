// What the main window tells the command manager about the documents and the program.
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>

#include "editing/document_editing.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "tools/clipboard_manager.h"

namespace {
constexpr int kNumberedWindowItems = 9;

// True for the value that stands for an attribute without one definite setting.
bool Mixed(std::int32_t value) { return value == kUndefinedAttribute; }
}  // namespace

// Finds the window by the document's address, not its name or content. Null means that no open
// window shows it, and the callers here turn that into false, an empty text or default facts.
TDocumentWindowLink* TMainForm::LinkOf(const TDocument& doc) const {
    for (TDocumentWindowLink* link : Links())
        if (&link->LinkedDocument() == &doc) return link;
    return nullptr;
}

// Like LinkOf, but gives the MDI frame, which holds the minimised and maximised states. IsLinked
// is asked before LinkedDocument, so a window not yet tied to a document is passed over.
QMdiSubWindow* TMainForm::SubWindowOf(const TDocument& doc) const {
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (auto* link = dynamic_cast<TDocumentWindowLink*>(window->widget());
            link && link->IsLinked() && &link->LinkedDocument() == &doc)
            return window;
    return nullptr;
}

// Null when no document window is active, so callers must test the result.
TDocument* TMainForm::ActiveDocument() const {
    TDocumentWindowLink* link = ActiveLink();
    return link ? &link->LinkedDocument() : nullptr;
}

bool TMainForm::HasSelection(const TDocument& doc) const { return !doc.Selection.IsEmpty(); }

// The history belongs to the window link and not to the document, hence the way through LinkOf. A
// document without a window has nothing to undo.
bool TMainForm::CanUndo(const TDocument& doc) const {
    TDocumentWindowLink* link = LinkOf(doc);
    return link && link->Editing().History().CanUndo();
}

bool TMainForm::CanRedo(const TDocument& doc) const {
    TDocumentWindowLink* link = LinkOf(doc);
    return link && link->Editing().History().CanRedo();
}

bool TMainForm::InPreview(const TDocument& doc) const { return doc.Preview; }

bool TMainForm::ShowsSpecialSymbols(const TDocument& doc) const { return doc.HasDocState(dsShowSpecialSymbols); }

bool TMainForm::IsClippyBank(const TDocument& doc) const { return doc.HasDocState(dsClippyBank); }

// Gives 1 for minimised, 2 for maximised and 0 for normal; a document without a window also gives
// 0. Minimised is tested first and so wins if both states are set.
int TMainForm::WindowState(const TDocument& doc) const {
    QMdiSubWindow* window = SubWindowOf(doc);
    if (!window) return 0;
    if (window->isMinimized()) return 1;
    return window->isMaximized() ? 2 : 0;
}

// Looks through the first nine subwindows, the ones that commands 90105 to 90113 can reach. A
// document in the tenth window gives false. Windows without a document still use up a number, as
// they do when the command picks its window.
bool TMainForm::HasNumberedWindowItem(const TDocument& doc) const {
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    for (int i = 0; i < windows.size() && i < kNumberedWindowItems; ++i)
        if (auto* link = dynamic_cast<TDocumentWindowLink*>(windows[i]->widget());
            link && link->IsLinked() && &link->LinkedDocument() == &doc)
            return true;
    return false;
}

std::uint8_t TMainForm::ViewKind(const TDocument& doc) const { return doc.ViewKind; }

std::int32_t TMainForm::Zoom(const TDocument& doc) const { return doc.Zoom; }

TCaretFormatFacts TMainForm::CaretFormat(const TDocument& doc) const {
    // The caret's own formats; a selection's mixed values come with the formatting commands.
    TCaretFormatFacts facts;
    const TParFormatingState& par = doc.CaretFormat.Par;
    const TCharFormatingState& chars = doc.CaretFormat.Char;
    facts.Alignment = par[paAlignment];
    facts.LineSpacing = par[paLineSpacing];
    // The spacing counts as a multiple when the attribute is 1 and also when it is undefined. A
    // definite value other than 1 gives false.
    facts.LineSpacingIsMultiple = Mixed(par[paSpacingMultiple]) || par[paSpacingMultiple] == 1;
    facts.Bullet = par[paBullet];
    facts.Bold = chars[caBold];
    facts.Italic = chars[caItalic];
    facts.Underline = chars[caUnderline];
    facts.Strikeout = chars[caStrike];
    facts.Script = chars[caScript];
    return facts;
}

// Without a window the facts keep their default values.
TVerticalScrollFacts TMainForm::VerticalScroll(const TDocument& doc) const {
    TDocumentWindowLink* link = LinkOf(doc);
    return link ? link->VerticalScroll() : TVerticalScrollFacts{};
}

// The document is not asked, because the overwrite switch is one for the whole main window.
bool TMainForm::InsertMode(const TDocument&) const { return !Overwrite; }

std::string TMainForm::UndoCaption(const TDocument& doc) const {
    TDocumentWindowLink* link = LinkOf(doc);
    return link ? link->Editing().History().UndoCaption() : std::string();
}

std::string TMainForm::RedoCaption(const TDocument& doc) const {
    TDocumentWindowLink* link = LinkOf(doc);
    return link ? link->Editing().History().RedoCaption() : std::string();
}

int TMainForm::OpenDocumentCount() const { return static_cast<int>(Links().size()); }

// False also when no window is open at all.
bool TMainForm::AnyWindowNotMinimised() const {
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        if (!window->isMinimized()) return true;
    return false;
}

// Entries of closed windows have turned null and do not count. The rest count until
// RestoreMinimized empties the list, without a look at their present state.
bool TMainForm::AnyWindowMinimisedByMinimizeAll() const {
    for (const QPointer<QMdiSubWindow>& window : MinimizedByCommand)
        if (window) return true;
    return false;
}

bool TMainForm::ClipboardPasteable(bool& writing) const {
    // Set before anything else, so the caller gets a definite value on each way out.
    writing = false;
    // Once a clipboard manager is set, its answer is final and the system clipboard is not looked
    // at.
    if (Clipboard) return Clipboard->CanPaste();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // Text, a picture or RTF is enough. A clipboard that gives no MIME data counts as empty.
    return mime && (mime->hasText() || mime->hasImage() || mime->hasFormat("text/rtf"));
}
