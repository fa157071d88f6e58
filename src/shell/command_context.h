#pragma once
// What the commands' enabling and check rules need to know of the program. The
// main window answers it from the windows, the options and the documents; tests
// answer it from a table. Questions about "the document" are about the one the
// command manager passes, which is the current document.
#include <cstdint>
#include <string>

#include "model/char_format.h"

class TDocument;

// Check states of GetState.
inline constexpr int kStateOn = 0;
inline constexpr int kStateOff = 1;
inline constexpr int kStateMixed = 2;

// The view settings in force (those of the active document's mode).
struct TViewFacts {
    bool MarginBorders = true;
    bool Ruler = true;
    std::uint8_t ScrollBars = 3;  // bit 0 horizontal, bit 1 vertical
    bool DocBtnBar = true;
    bool FlatDocBtnBar = true;
    std::uint8_t DocBtnBarAlign = 2;  // 1 top, 2 bottom, 3 left, 4 right
    bool StatusBar = true;
    bool HideAll = false;
    bool NewDocSpecSymbols = true;
};

struct TToolbarFacts {
    bool Visible[3] = {true, true, false};
    bool FlatButtons = true;
    bool LargeButtons = false;
    bool DropDownMenus = true;
    bool ComboBoxHints = true;
    int CommandSet = 0;  // 0 Main, 1 Alternative
};

struct TVerticalScrollFacts {
    bool Shown = false;
    std::int32_t Position = 0;
    std::int32_t Maximum = 0;
    std::int32_t PageSize = 0;
};

// The formatting at the caret or over the selection; kUndefinedAttribute where it is mixed.
struct TCaretFormatFacts {
    std::int32_t Alignment = 0;
    std::int32_t LineSpacing = 240;
    bool LineSpacingIsMultiple = true;
    std::int32_t Bullet = 0;
    std::int32_t Bold = 0;
    std::int32_t Italic = 0;
    std::int32_t Underline = 0;
    std::int32_t Strikeout = 0;
    std::int32_t Script = 0;  // 1 superscript, 2 subscript
};

class TCommandContext {
public:
    virtual ~TCommandContext() = default;

    // The document of the active document window; nullptr when there is none.
    virtual TDocument* ActiveDocument() const = 0;

    // About a document.
    virtual bool HasSelection(const TDocument& doc) const = 0;
    virtual bool CanUndo(const TDocument& doc) const = 0;
    virtual bool CanRedo(const TDocument& doc) const = 0;
    virtual bool InPreview(const TDocument& doc) const = 0;
    virtual bool ShowsSpecialSymbols(const TDocument& doc) const = 0;
    virtual bool IsClippyBank(const TDocument& doc) const = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual int WindowState(const TDocument& doc) const = 0;
    virtual bool HasNumberedWindowItem(const TDocument& doc) const = 0;
    virtual std::uint8_t ViewKind(const TDocument& doc) const = 0;
    virtual std::int32_t Zoom(const TDocument& doc) const = 0;
    virtual TCaretFormatFacts CaretFormat(const TDocument& doc) const = 0;
    virtual TVerticalScrollFacts VerticalScroll(const TDocument& doc) const = 0;
    virtual bool InsertMode(const TDocument& doc) const = 0;
    // "&Undo " or "&Redo " and the name of the operation the command would take back or do again.
    virtual std::string UndoCaption(const TDocument& doc) const = 0;
    virtual std::string RedoCaption(const TDocument& doc) const = 0;

    // About the program.
    virtual int OpenDocumentCount() const = 0;
    virtual bool AnyWindowNotMinimised() const = 0;
    virtual bool AnyWindowMinimisedByMinimizeAll() const = 0;
    // Whether the clipboard holds something pasteable; `writing` is set while the
    // program's own clipboard write is still in progress, and the answer is then stale.
    virtual bool ClipboardPasteable(bool& writing) const = 0;
    virtual bool ClippyBankExists() const = 0;
    virtual bool ClippyBankEmpty() const = 0;
    virtual bool ClippyBankVisible() const = 0;
    virtual TViewFacts View() const = 0;
    virtual TToolbarFacts Toolbars() const = 0;
    virtual int MouseMode() const = 0;
    virtual bool HasStoredParFormat() const = 0;
    virtual bool HasStoredFontFormat() const = 0;
    virtual bool HasCustomCodings() const = 0;
    virtual int DefaultNewDocFormat() const = 0;
    // The menus and bars are to be brought in step at the next idle moment.
    virtual void RequestUpdate() = 0;
};
