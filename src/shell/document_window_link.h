#pragma once
// What the main window asks of a document window. The view's document window
// implements it; the main window finds it as the widget of an MDI child.
#include <cstdint>
#include <functional>
#include <string>

#include "shell/command_context.h"

class TDocument;
class TDocumentEditing;
class TDocumentFile;

class TDocumentWindowLink {
public:
    virtual ~TDocumentWindowLink() = default;
    // False while the window has no document and history to offer (opening, closing).
    virtual bool IsLinked() const { return true; }
    virtual TDocument& LinkedDocument() = 0;
    virtual TDocumentEditing& Editing() = 0;
    // The document's file, which saving goes through; nullptr while the window has none.
    virtual TDocumentFile* File() { return nullptr; }
    // A mouse operation runs in the window or on its ruler.
    virtual bool Busy() const { return false; }
    virtual TVerticalScrollFacts VerticalScroll() const { return {}; }
    // The window is to show the document's current state (after an undo, a save).
    virtual void Refresh() {}
    // The view options in force (ruler, scroll bars, "Hide All"); the window arranges its
    // children again when they changed.
    virtual void ApplyView(const TViewFacts& /*view*/) {}
    // Everything shown is drawn again (margin borders or special symbols turned on or off).
    virtual void Redraw() { Refresh(); }
    // Commands 6086..6091 on the vertical scroll bar: top, bottom, page up, page down, line up, line down.
    virtual void ScrollVertically(std::int32_t /*command*/) {}
    // Called when what the status bar shows of the document changed without any input
    // reaching the window (a safe copy written at the tick).
    virtual void SetStatusListener(std::function<void()> /*listener*/) {}
    // A dropped file goes into the document at the caret; false when the window cannot take it.
    virtual bool InsertDroppedFile(const std::string& /*fileName*/, bool /*picture*/) { return false; }
};
