#pragma once
// The clipboard and Vavuve Vede commands on the active document: copy, cut,
// the three pastes, and append, cut, empty and paste of the Vavuve Vede.
#include "tools/clipboard_formats.h"

class TClipboardManager;
class TDocument;
class TOperationManager;

enum TClipboardCommandId : int {
    ccCopy = 3340,
    ccPaste = 3360,
    ccPastePlainText = 3380,
    ccPasteSpecial = 3400,
    ccCut = 3420,
    ccAppendToBank = 3440,
    ccCutToBank = 3445,
    ccEmptyBank = 3460,
    ccPasteFromBank = 3480,
};

struct TClipboardCommandContext {
    TOperationManager* History = nullptr;  // the active document's; null when there is none
    TClipboardManager& Clipboard;
    bool WiseCutAndPaste = false;
    bool ReplaceSelection = true;
    // Paste Special's choice.
    TClipboardFormat SpecialFormat = cfNone;
};

bool IsClipboardCommand(int id);
// The rules of the Vavuve Vede commands; the others need what the command
// manager checks itself (a selection, something to paste).
bool ClipboardCommandEnabled(int id, const TDocument* active, TClipboardManager& clipboard);
// True when the command changed a document or a clipboard.
bool RunClipboardCommand(TClipboardCommandContext& context, int id);
