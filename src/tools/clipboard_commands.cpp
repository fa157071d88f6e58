/*
 * Carries out the copy, cut, paste and bank commands on the active document. A command id comes
 * into RunClipboardCommand, which checks it, hands the data to the clipboard manager or its bank,
 * and changes the document through the edit and text commands. A cut is a copy followed by a
 * deletion, in that order, so text leaves the document only once it is stored elsewhere. The
 * sounds are played after the step they announce has succeeded.
 */
#include "tools/clipboard_commands.h"

#include "editing/edit_dispatcher.h"
#include "editing/edit_primitives.h"
#include "editing/operation_manager.h"
#include "editing/sound_events.h"
#include "editing/text_commands.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/doc_positions.h"
#include "model/document.h"
#include "tools/clipboard_manager.h"
#include "tools/piggy_bank.h"

namespace {

constexpr int kStrCopyError = 460;

bool HasSelection(const TDocument* doc) { return doc != nullptr && !doc->Selection.IsEmpty(); }
bool IsBank(const TDocument* doc) { return doc != nullptr && doc->HasDocState(dsClippyBank); }

bool Copy(TClipboardCommandContext& context, TDocument& doc) {
    // A selection that cuts into a word puts a marker on the clipboard with the text; a later
    // paste that finds the marker goes without smart spacing.
    const int markers = RangeOnWordBoundaries(doc, doc.Selection) ? 0 : cmNotWholeWords;
    if (!context.Clipboard.CopySelection(doc, doc.Selection, markers)) {
        ShowError(GetStr(kStrCopyError));
        return false;
    }
    return true;
}

// Needs a History that is not null, which RunClipboardCommand has checked before it gets here.
bool DeleteSelection(TClipboardCommandContext& context) {
    TTextCommandContext text{*context.History, context.WiseCutAndPaste, context.ReplaceSelection};
    return RunTextCommand(text, tcDeleteAfter);
}

bool Paste(TClipboardCommandContext& context, TPasteSource& source, int code) {
    TEditArgs args;
    // The edit gets the address of the caller's source and reads from it while it runs, so the
    // source has to live until ExecuteEdit returns.
    args.Paste = &source;
    args.Flags = context.WiseCutAndPaste ? efSmartSpacing : 0;
    args.ReplaceSel = context.ReplaceSelection;
    const bool pasted = ExecuteEdit(*context.History, code, args);
    if (pasted) PlaySoundEvent(code == ecPasteBank ? seClippyBankPaste : sePaste);
    return pasted;
}

}  // namespace

bool IsClipboardCommand(int id) {
    switch (id) {
        case ccCopy: case ccPaste: case ccPastePlainText: case ccPasteSpecial: case ccCut:
        case ccAppendToBank: case ccCutToBank: case ccEmptyBank: case ccPasteFromBank: return true;
        default: return false;
    }
}

bool ClipboardCommandEnabled(int id, const TDocument* active, TClipboardManager& clipboard) {
    // HasBank comes first because GetBank creates a bank when there is none; asking whether a
    // command is enabled must not do that.
    const bool bankFilled = clipboard.HasBank() && !clipboard.GetBank().IsEmpty();
    switch (id) {
        case ccAppendToBank: case ccCutToBank: return HasSelection(active) && !IsBank(active);
        case ccEmptyBank: return bankFilled;
        // The bank's own document is no target for its contents, just as it is no source for
        // appending and cutting above.
        case ccPasteFromBank: return bankFilled && active != nullptr && !IsBank(active);
        default: return true;
    }
}

bool RunClipboardCommand(TClipboardCommandContext& context, int id) {
    // Emptying the bank needs no document, so it is handled before the test for a null History
    // that ends the other commands.
    if (id == ccEmptyBank) {
        const bool emptied = context.Clipboard.HasBank() && context.Clipboard.GetBank().Empty();
        if (emptied) PlaySoundEvent(seClippyBankClear);
        return emptied;
    }
    if (context.History == nullptr) return false;
    TDocument& doc = context.History->Context().Doc;
    switch (id) {
        case ccCopy:
            if (!HasSelection(&doc) || !Copy(context, doc)) return false;
            PlaySoundEvent(seCopy);
            return true;
        case ccCut:
            if (!HasSelection(&doc) || !Copy(context, doc)) return false;
            PlaySoundEvent(seCut);
            return DeleteSelection(context);
        case ccPaste: case ccPastePlainText: case ccPasteSpecial: {
            TClipboardPaste source(context.Clipboard, id == ccPasteSpecial ? context.SpecialFormat : cfNone,
                                   id == ccPastePlainText);
            return Paste(context, source, ecPasteClipboard);
        }
        case ccAppendToBank: case ccCutToBank: {
            // The rule is tested again here, so a call that did not ask ClipboardCommandEnabled
            // first still cannot append the bank to itself or append an empty selection.
            if (!ClipboardCommandEnabled(id, &doc, context.Clipboard)) return false;
            if (!context.Clipboard.GetBank().Append(doc, doc.Selection, context.WiseCutAndPaste)) return false;
            PlaySoundEvent(id == ccCutToBank ? seClippyBankCut : seClippyBankAppend);
            // The result of the deletion is not passed on: the bank has changed by now, and that
            // alone makes the command count as done.
            if (id == ccCutToBank) DeleteSelection(context);
            return true;
        }
        case ccPasteFromBank:
            if (!ClipboardCommandEnabled(id, &doc, context.Clipboard)) return false;
            return Paste(context, context.Clipboard.GetBank(), ecPasteBank);
        default: return false;
    }
}
