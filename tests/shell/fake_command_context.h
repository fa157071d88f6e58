/*
 * Lets a test dictate the state that the command rules ask about, with no windows, clipboard or
 * editor behind it. A test sets the public fields, hands the object over as the command context,
 * and the overrides give the fields back. The document passed to a query is ignored, so one set of
 * answers holds for whichever document is asked about. Two counters record how often the clipboard
 * was queried and an update requested.
 */
#pragma once
// A command context answered from plain fields, for the rules of the command manager.
#include <string>

#include "model/document.h"
#include "shell/command_context.h"

// The fields are independent: setting Active does not raise Documents, and Undo does not follow
// from any edit. A test has to set each fact that its rule reads, and keep them consistent itself.
struct TFakeCommandContext : TCommandContext {
    // Borrowed, not owned: the test keeps the document alive for as long as the context is used.
    // Null stands for no active document.
    TDocument* Active = nullptr;
    bool Selection = false, Undo = false, Redo = false, Preview = false, SpecialSymbols = false, ClippyDoc = false;
    int State = 0;
    bool NumberedItem = true;
    std::uint8_t Kind = 0;
    std::int32_t ZoomValue = 100;
    TCaretFormatFacts Format;
    TVerticalScrollFacts Scroll;
    bool Insert = true;
    // Returned whether or not Undo and Redo are set, so a caption does not tell that the command
    // is possible.
    std::string UndoText = "&Undo text input", RedoText = "&Redo text input";
    int Documents = 0;
    bool NotMinimised = true, MinimisedByAll = false;
    bool Pasteable = false, Writing = false;
    // Mutable because the query that counts it is const.
    mutable int ClipboardQueries = 0;
    bool BankExists = false, BankEmpty = true, BankVisible = false;
    TViewFacts ViewSettings;
    TToolbarFacts ToolbarSettings;
    int Mouse = 0;
    bool StoredPar = false, StoredFont = false, CustomCodings = false;
    int DefaultFormat = 0;
    int UpdateRequests = 0;

    TDocument* ActiveDocument() const override { return Active; }
    bool HasSelection(const TDocument&) const override { return Selection; }
    bool CanUndo(const TDocument&) const override { return Undo; }
    bool CanRedo(const TDocument&) const override { return Redo; }
    bool InPreview(const TDocument&) const override { return Preview; }
    bool ShowsSpecialSymbols(const TDocument&) const override { return SpecialSymbols; }
    bool IsClippyBank(const TDocument&) const override { return ClippyDoc; }
    int WindowState(const TDocument&) const override { return State; }
    bool HasNumberedWindowItem(const TDocument&) const override { return NumberedItem; }
    std::uint8_t ViewKind(const TDocument&) const override { return Kind; }
    std::int32_t Zoom(const TDocument&) const override { return ZoomValue; }
    TCaretFormatFacts CaretFormat(const TDocument&) const override { return Format; }
    TVerticalScrollFacts VerticalScroll(const TDocument&) const override { return Scroll; }
    bool InsertMode(const TDocument&) const override { return Insert; }
    std::string UndoCaption(const TDocument&) const override { return UndoText; }
    std::string RedoCaption(const TDocument&) const override { return RedoText; }
    int OpenDocumentCount() const override { return Documents; }
    bool AnyWindowNotMinimised() const override { return NotMinimised; }
    bool AnyWindowMinimisedByMinimizeAll() const override { return MinimisedByAll; }
    // Gives two answers at once, and writing is set on each call, also when nothing can be pasted.
    // The count lets a test see whether a rule asks the clipboard more often than it should.
    bool ClipboardPasteable(bool& writing) const override {
        ++ClipboardQueries;
        writing = Writing;
        return Pasteable;
    }
    bool ClippyBankExists() const override { return BankExists; }
    bool ClippyBankEmpty() const override { return BankEmpty; }
    bool ClippyBankVisible() const override { return BankVisible; }
    TViewFacts View() const override { return ViewSettings; }
    TToolbarFacts Toolbars() const override { return ToolbarSettings; }
    int MouseMode() const override { return Mouse; }
    bool HasStoredParFormat() const override { return StoredPar; }
    bool HasStoredFontFormat() const override { return StoredFont; }
    bool HasCustomCodings() const override { return CustomCodings; }
    int DefaultNewDocFormat() const override { return DefaultFormat; }
    // Only counted; nothing is refreshed, so a test that wants new command states has to ask for
    // them itself.
    void RequestUpdate() override { ++UpdateRequests; }
};
