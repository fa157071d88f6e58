// The document window's mouse: clicks that place the caret or select by
// units, drags that extend a selection or move text, the wheel, the hand and
// the magnifying glass, and the cursor over each part of the window.
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

#include "editing/edit_dispatcher.h"
#include "editing/edit_primitives.h"
#include "editing/sound_events.h"
#include "foundation/string_table.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/page_desk.h"
#include "layout/selection.h"
#include "model/document.h"
#include "model/model_options.h"
#include "model/paragraph_text.h"
#include "model/text_boundaries.h"
#include "shell/ansi_text.h"
#include "view/doc_hit_test.h"
#include "view/document_cursor_images.h"
#include "view/document_form.h"
#include "view/internet_address.h"
#include "view/window_events.h"

namespace {

constexpr int kStrMoveTextTo = 1562;
constexpr int kStrCopyTextTo = 1563;
constexpr int kCommandPageSettings = 260;
constexpr int kCommandPictureFormat = 15000;

TPoint PointOf(const QPointF& p) { return {static_cast<int>(p.x()), static_cast<int>(p.y())}; }

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

QRect ToQRectOf(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

// The block gestures read Alt; where the window manager keeps Alt+drag for itself,
// Meta stands in for it.
bool AltHeld(Qt::KeyboardModifiers modifiers) {
    return modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier);
}

// Selects the one character from CharIndex to CharIndex + 1 and anchors at its start, so a later
// Shift+click extends from there.
void SelectCharacter(TDocument& doc, const TDocPosition& at) {
    SetSelection(doc, at.ParIndex, at.CharIndex, 0, at.CharIndex + 1, at.ParIndex);
    doc.Anchor = doc.Selection.Start;
}

std::string AddressText(TDocument& doc, const TDocHitInfo& hit) {
    const TFlexibleString& plain = doc.GetParagraphs(hit.Pos.ParIndex).PlainText();
    std::string text;
    // The second bound keeps the read inside the paragraph if the address range reaches past its
    // text.
    for (std::int32_t i = hit.Url.From; i < hit.Url.To && i < plain.Length(); ++i) text += static_cast<char>(plain[i]);
    return AnsiToUtf8(text);
}

}  // namespace

void TDocumentForm::mousePressEvent(QMouseEvent* event) {
    if (Doc_ == nullptr || QCoreApplication::closingDown()) return;
    LastMouse_ = PointOf(event->position());
    if (event->button() == Qt::LeftButton) LeftButtonDown(event);
    else if (event->button() == Qt::RightButton) RightButtonDown(event);
}

void TDocumentForm::LeftButtonDown(QMouseEvent* event) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    const TPoint client = PointOf(event->position());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Everything left from an earlier operation is cleared first; the branches below set only the
    // flags they need and rely on the others being false.
    Mouse_ = {};
    Mouse_.PressPoint = client;
    if (MouseMode() == mmEasyHand) {
        Mouse_.Active = Mouse_.Grabbing = true;
        // The scroll position at the press is kept, and each move is measured from it.
        Mouse_.GrabScroll = Scroll_;
        setCursor(DocumentCursor(ciFist));
        PlaySoundEvent(kEventHandCapture);
        return;
    }
    if (MouseMode() == mmMagnifyingGlass) {
        ZoomAtPoint(client, modifiers, true);
        return;
    }
    const bool shift = modifiers.testFlag(Qt::ShiftModifier), ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Alt+Shift without Ctrl is no block and falls through to the Shift branch. With Ctrl added it
    // is one, which FinishBlock turns into a sum.
    if (AltHeld(modifiers) && (ctrl || !shift)) {
        StartBlock(client, modifiers);
        return;
    }
    if (MouseMode() == mmNormal) PlaySoundEvent(kEventMouseClick);
    TDocument& doc = *Doc_;
    const TDocHitInfo hit = HitTest(doc, ClientToDocument(client));
    // The double-click handler stores its time as well, so a press soon after it counts as the
    // third click. The old time must be compared before it is overwritten.
    const bool within = Now() - LastClickTime_ <= QApplication::doubleClickInterval();
    LastClickTime_ = Now();
    Mouse_.Active = true;
    Mouse_.Anchor = hit.Pos;
    // The unit under the press is selected at once, with the anchor as both ends; DragTo later
    // extends it in the same mode.
    const auto startDrag = [&](TDragMode mode, const TDocPosition& anchor) {
        Mouse_.Selecting = true;
        Mouse_.Mode = mode;
        Mouse_.Anchor = anchor;
        SelectDragRange(doc, DragRange(doc, mode, anchor, anchor, mode != dmCharacters || Options_.SelWholeWords));
    };
    if (shift) {
        Mouse_.Selecting = true;
        // An existing selection keeps its fixed end, and without one the caret becomes that end.
        Mouse_.Anchor = doc.Selection.IsEmpty() ? doc.Caret : doc.Anchor;
        DragTo(client);
    } else if (ctrl && !hit.InSelection) {
        if (hit.OnURL) {
            // With Active off, the moves and the release that follow do nothing to the document,
            // so opening an address leaves the caret where it was.
            Mouse_.Active = false;
            if (const std::optional<std::string> url = OpenableAddress(AddressText(doc, hit))) {
                PlaySoundEvent(kEventClickUrl);
                QDesktopServices::openUrl(QUrl(QString::fromStdString(*url)));
            }
        } else if (hit.Area == haSelectionBar) {
            Mouse_.Active = false;
            SelectAll(doc);
        } else {
            startDrag(dmSentences, hit.Pos);
        }
    } else if (hit.Area == haSelectionBar) {
        // A quick second press in the selection bar takes the whole document; a single one starts
        // selecting by lines.
        if (within) {
            Mouse_.Active = false;
            SelectAll(doc);
        } else {
            startDrag(dmLines, hit.Pos);
        }
    } else if (hit.InSelection) {
        // The order matters: a third click takes the paragraph, then a handle may start a resize,
        // and only then is a text drag considered. That drag is merely armed, since the press may
        // turn out to be a plain click.
        if (within) startDrag(dmParagraphs, hit.Pos);
        else if (hit.Handle != 0 && StartResize(hit)) return;
        else if (Options_.DragAndDrop) Mouse_.DragArmed = true, Mouse_.Copy = ctrl;
        else startDrag(dmCharacters, hit.Pos);
    } else if (hit.OnObject) {
        // An object is selected whole on the press, and no drag starts from it.
        Mouse_.Active = false;
        SelectCharacter(doc, hit.CharPos);
        ScrollToCaret(doc, 0);
    } else {
        // The caret goes to the press point first, dropping the old selection before the character
        // drag begins.
        MoveCaretTo(doc, hit.Pos, false);
        startDrag(dmCharacters, hit.Pos);
    }
    AfterInput();
}

void TDocumentForm::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's double click stands in for the second press: no second drag starts from it.
    if (Doc_ == nullptr || event->button() != Qt::LeftButton || MouseMode() == mmEasyHand) return;
    const TPoint client = PointOf(event->position());
    if (MouseMode() == mmMagnifyingGlass) {
        ZoomAtPoint(client, event->modifiers(), true);
        return;
    }
    TDocument& doc = *Doc_;
    const TDocHitInfo hit = HitTest(doc, ClientToDocument(client));
    // Stored here so that a press within the double-click interval is taken as a third click.
    LastClickTime_ = Now();
    // Cleared before the early returns below, so a double click that only runs a command leaves no
    // operation active.
    Mouse_ = {};
    Mouse_.PressPoint = client;
    if (hit.Area == haOutsidePages) {
        if (RunCommand) RunCommand(kCommandPageSettings);
        return;
    }
    if (hit.OnObject) {
        SelectCharacter(doc, hit.CharPos);
        if (RunCommand) RunCommand(kCommandPictureFormat);
        return;
    }
    // The button is still down, so the selection stays live and moving the mouse extends it by the
    // chosen unit.
    Mouse_.Active = Mouse_.Selecting = true;
    Mouse_.Anchor = hit.Pos;
    if (hit.Area == haSelectionBar) {
        Mouse_.Mode = dmParagraphs;
        SelectDragRange(doc, DragRange(doc, dmParagraphs, hit.Pos, hit.Pos, true));
    } else {
        Mouse_.Mode = dmWords;
        const TCharRange word =
            WordAt(TParagraphText(doc.GetParagraphs(hit.Pos.ParIndex)), hit.Pos.CharIndex, ModelOptions().AddressesAsWords());
        // The word is looked up at the boundary nearest the press, which may belong to a neighbour
        // of the character hit. If the word spans 3 to 7 and the character hit is at 7, it lies
        // outside, since To is exclusive, and is selected alone.
        const bool single = hit.CharOffset >= 0 && hit.CharPos.ParIndex == hit.Pos.ParIndex &&
                            (hit.CharOffset < word.From || hit.CharOffset >= word.To);
        if (single) SelectCharacter(doc, hit.CharPos);
        else SelectDragRange(doc, DragRange(doc, dmWords, hit.Pos, hit.Pos, true));
    }
    AfterInput();
}

void TDocumentForm::mouseMoveEvent(QMouseEvent* event) {
    if (Doc_ == nullptr) return;
    const TPoint client = PointOf(event->position());
    LastMouse_ = client;
    if (!Mouse_.Active) {
        UpdateCursor(client, event->modifiers());
        return;
    }
    if (Mouse_.Resizing) {
        ResizeTo(client);
        return;
    }
    // The new scroll comes from the values at the press, not from the last move, so errors do not
    // add up: scroll 50, pressed at x 100 and now at 80, gives 70.
    if (Mouse_.Grabbing) {
        ::ScrollTo(*Doc_, {Mouse_.GrabScroll.X + Mouse_.PressPoint.X - client.X,
                           Mouse_.GrabScroll.Y + Mouse_.PressPoint.Y - client.Y});
        SyncScrollBars();
        return;
    }
    if (Mouse_.DragArmed && !Mouse_.Dragging) {
        const QPoint moved(client.X - Mouse_.PressPoint.X, client.Y - Mouse_.PressPoint.Y);
        // Until the mouse has gone the platform's drag distance, the press can still end as a
        // click.
        if (moved.manhattanLength() < QApplication::startDragDistance()) return;
        Mouse_.Dragging = true;
        // The text caret makes way for the drop position that DragTextTo tracks.
        DestroyCaret();
        PlaySoundEvent(kEventStartDrag);
    }
    if (Mouse_.Dragging) {
        // Ctrl is read again on each move, so the state is right even if its key event went to
        // another window.
        Mouse_.Copy = event->modifiers().testFlag(Qt::ControlModifier);
        UpdateCursor(client, event->modifiers());
        DragTextTo(client);
        return;
    }
    if (Mouse_.Block) ExtendBlock(client);
    else if (Mouse_.Selecting) DragTo(client);
    else return;
    // A mouse held still outside the text sends no moves, so a timer keeps scrolling until it
    // comes back in.
    if (Layout_.TextArea.Contains(client)) AutoScroll_.stop();
    else if (!AutoScroll_.isActive()) AutoScroll_.start();
}

void TDocumentForm::DragTo(TPoint client) {
    TDocument& doc = *Doc_;
    const TDocHitInfo hit = HitTest(doc, ClientToDocument(client));
    const bool wholeWords = Mouse_.Mode == dmWords || Options_.SelWholeWords;
    SelectDragRange(doc, DragRange(doc, Mouse_.Mode, Mouse_.Anchor, hit.Pos, wholeWords));
    SyncScrollBars();
}

void TDocumentForm::AutoScroll() {
    // A tick may come after the operation has ended; it then just stops the timer.
    if (Doc_ == nullptr || (!Mouse_.Selecting && !Mouse_.Block)) {
        AutoScroll_.stop();
        return;
    }
    const TRect& text = Layout_.TextArea;
    // A mouse 10 pixels above the text area gives -10 and scrolls by -18, so the pull grows with
    // the distance.
    const std::int32_t dx = AutoScrollStep(OutsideDistance(LastMouse_.X, text.Left, text.Right));
    const std::int32_t dy = AutoScrollStep(OutsideDistance(LastMouse_.Y, text.Top, text.Bottom));
    if (dx == 0 && dy == 0) {
        AutoScroll_.stop();
        return;
    }
    ::ScrollTo(*Doc_, {Scroll_.X + dx, Scroll_.Y + dy});
    // After the scroll the same client point lies over other text, so the selection or block is
    // extended again from the last mouse position.
    if (Mouse_.Block) ExtendBlock(LastMouse_);
    else DragTo(LastMouse_);
}

void TDocumentForm::DragTextTo(TPoint client) {
    TDocument& doc = *Doc_;
    if (StatusText) StatusText(GetStr(Mouse_.Copy ? kStrCopyTextTo : kStrMoveTextTo));
    const TDocHitInfo hit = HitTest(doc, ClientToDocument(client));
    TDocPosition drop = hit.Pos;
    // Whole words are dropped between words, never into one.
    if (RangeOnWordBoundaries(doc, doc.Selection)) {
        const TCharRange word =
            WordAt(TParagraphText(doc.GetParagraphs(drop.ParIndex)), drop.CharIndex, ModelOptions().AddressesAsWords());
        // The drop goes to the nearer end of the word, and to its start on a tie: in a word from 4
        // to 9, offset 6 becomes 4 and 7 becomes 9.
        if (!word.IsEmpty() && drop.CharIndex > word.From && drop.CharIndex < word.To) {
            const std::int32_t to = drop.CharIndex - word.From <= word.To - drop.CharIndex ? word.From : word.To;
            drop = LocatedPosition(doc, drop.ParIndex, to, kNeverPreviousLine);
        }
    }
    const TRect caret = BoundaryDeskRect(doc, drop);
    // Called while the old drop place is still stored and again once the new one is set, so it
    // acts on both.
    RemoveFeedback();
    Mouse_.DropPar = drop.ParIndex;
    Mouse_.DropOffset = drop.CharIndex;
    Mouse_.DropCaret = {caret.Left, caret.Top};
    CaretShape_.CaretHeight = std::max(1, caret.Height());
    RemoveFeedback();
}

void TDocumentForm::DropText() {
    TDocument& doc = *Doc_;
    const TDocSelection selection = doc.Selection;
    const TDocPosition drop{.ParIndex = Mouse_.DropPar, .CharIndex = Mouse_.DropOffset};
    const int beforeStart = ComparePositions(drop, selection.Start), afterEnd = ComparePositions(drop, selection.End);
    // A copy may land exactly on an edge of the selection, while a move there would change
    // nothing. With 5 to 9 selected, a drop at 9 copies but does not move; strictly inside,
    // neither happens.
    const bool outside = Mouse_.Copy ? beforeStart <= 0 || afterEnd >= 0 : beforeStart < 0 || afterEnd > 0;
    if (Mouse_.DropPar >= 0 && outside && Mouse_.Copy) {
        if (!CopyRange) return;
        TEditArgs args;
        // The text is taken before the caret moves to the drop place, because that move gives up
        // the selection.
        args.Stream = CopyRange(selection);
        args.Flags = efSelectInserted;
        if (Options_.WiseCutPaste && RangeOnWordBoundaries(doc, selection)) args.Flags |= efSmartSpacing;
        MoveCaretTo(doc, LocatedPosition(doc, drop.ParIndex, drop.CharIndex, kNeverPreviousLine), false);
        if (Edit(ecInsertStream, args)) PlaySoundEvent(kEventDragDrop);
        return;
    }
    if (Mouse_.DropPar >= 0 && outside) {
        TEditArgs args;
        // Source and target go into a single edit, and all three positions refer to the text as it
        // stands before the move.
        args.From = {selection.Start.ParIndex, selection.Start.CharIndex};
        args.To = {selection.End.ParIndex, selection.End.CharIndex};
        args.Target = {drop.ParIndex, drop.CharIndex};
        args.Flags = efSelectInserted | efWholeParagraphs;
        if (Options_.WiseCutPaste && RangeOnWordBoundaries(doc, selection)) args.Flags |= efSmartSpacing;
        if (Edit(ecMoveText, args)) PlaySoundEvent(kEventDragDrop);
        return;
    }
    // Dropped onto itself: the selection goes, the text stays.
    MoveCaretTo(doc, HitTest(doc, ClientToDocument(LastMouse_)).Pos, false);
}

void TDocumentForm::mouseReleaseEvent(QMouseEvent* event) {
    // Presses that finished their work at once, such as opening an address or selecting
    // everything, cleared Active, so their release ends here.
    if (Doc_ == nullptr || event->button() != Qt::LeftButton || !Mouse_.Active) return;
    LastMouse_ = PointOf(event->position());
    if (Mouse_.Block) {
        FinishBlock();
    } else if (Mouse_.Resizing) {
        FinishResize();
    } else if (Mouse_.Dragging) {
        // DragArmed stays set during a drag, which is why Dragging is tested before it. The
        // feedback goes before the drop changes the text beneath it.
        RemoveFeedback();
        DropText();
    } else if (Mouse_.DragArmed) {
        // A click inside the selection that never became a drag places the caret there.
        MoveCaretTo(*Doc_, HitTest(*Doc_, ClientToDocument(Mouse_.PressPoint)).Pos, false);
    }
    FinishMouseOperation(true);
}

void TDocumentForm::FinishMouseOperation(bool completed) {
    AutoScroll_.stop();
    const bool grabbing = Mouse_.Grabbing;
    const bool feedback = Mouse_.Dragging || Mouse_.DragArmed;
    const bool selected = Mouse_.Selecting;
    // The flags needed below are copied first. The state is then cleared before the template
    // format is applied, so that the edit and AfterInput find no operation in progress.
    Mouse_ = {};
    // Only a completed selection is formatted; a cancelled one leaves the text as it was.
    if (completed && selected && MouseMode() == mmFormatByTemplate) ApplyTemplateFormat();
    if (grabbing) {
        setCursor(DocumentCursor(ciHand));
        PlaySoundEvent(kEventHandRelease);
    }
    if (feedback && StatusText) StatusText({});
    // Blocks and text drags destroy the caret, so it is built again from the current format and
    // position, but only in a window that has the focus.
    if (Doc_ != nullptr && hasFocus()) {
        UpdateCaretShape(*Doc_);
        UpdateCaretPosition(*Doc_);
        CreateCaret(Doc_->CaretShape);
        ShowCaretAt({Doc_->CaretX, Doc_->CaretY});
    }
    update(ToQRectOf(Layout_.TextArea));
    AfterInput();
}

void TDocumentForm::CancelMouseMode() {
    // This has to run before FinishMouseOperation, which wipes the flags and the drop place.
    if (Mouse_.Dragging || Mouse_.Resizing) RemoveFeedback();
    if (Mouse_.Resizing && StatusText) StatusText({});
    if (Mouse_.Block && Doc_ != nullptr) {
        // The block is taken off the screen without running its command, and the caret returns to
        // where it began.
        HideBlock();
        PlaceCaretAtBlockStart(*Doc_, Block_);
    }
    FinishMouseOperation(false);
}

void TDocumentForm::RightButtonDown(QMouseEvent* event) {
    const TPoint client = PointOf(event->position());
    if (MouseMode() == mmMagnifyingGlass) {
        ZoomAtPoint(client, event->modifiers(), false);
        return;
    }
    // A right press first ends whatever the left button was doing, then any special mouse mode, so
    // the menu opens in normal mode.
    if (Mouse_.Active) CancelMouseMode();
    if (MouseMode() != mmNormal) {
        SetMouseMode(mmNormal);
        UpdateCursor(client, event->modifiers());
    }
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    TDocument& doc = *Doc_;
    const TDocHitInfo hit = HitTest(doc, ClientToDocument(client));
    // A press inside the selection keeps it, so the menu's commands apply to it; elsewhere the
    // target is chosen anew.
    if (!hit.InSelection) {
        if (hit.OnObject) SelectCharacter(doc, hit.CharPos);
        else MoveCaretTo(doc, hit.Pos, false);
    }
    // The window is brought up to date before the menu callback runs.
    AfterInput();
    if (ContextMenu) ContextMenu(event->globalPosition().toPoint(), IsSingleObjectSelected(doc));
}

void TDocumentForm::UpdateCursor(TPoint client, Qt::KeyboardModifiers modifiers) {
    if (Doc_ == nullptr) return;
    TCursorSituation situation;
    situation.MouseMode = MouseMode();
    situation.Grabbing = Mouse_.Grabbing;
    situation.DraggingText = Mouse_.Dragging;
    situation.Copying = Mouse_.Copy;
    situation.Block = Mouse_.Block;
    // During a resize the grabbed handle decides the shape, even when the mouse has left it.
    situation.Handle = Mouse_.Resizing ? Mouse_.Handle : 0;
    situation.Ctrl = modifiers.testFlag(Qt::ControlModifier);
    situation.InTextArea = Layout_.TextArea.Contains(client);
    // The hit test runs on plain mouse moves, so it is skipped when a running operation or another
    // mode already settles the cursor.
    const bool hitNeeded = situation.InTextArea && (MouseMode() == mmNormal || MouseMode() == mmFormatByTemplate) &&
                           !Mouse_.Dragging && !Mouse_.Block && !Mouse_.Resizing;
    if (hitNeeded) {
        TDocument& doc = *Doc_;
        const TDocHitInfo hit = HitTest(doc, ClientToDocument(client));
        situation.Area = hit.Area;
        situation.OnURL = hit.OnURL;
        situation.OnObject = hit.OnObject;
        situation.ObjectSelected = hit.OnObject && hit.InSelection;
        situation.Handle = hit.Handle;
        // The format at a boundary is the character's before it: the one under the mouse ends at the next.
        TParagraph& paragraph = doc.GetParagraphs(hit.CharPos.ParIndex);
        // A character at 4 is looked up at boundary 5; the minimum keeps the last one within the
        // paragraph.
        const TCharFormatingState format =
            paragraph.GetCharFormatAt(std::min(hit.CharPos.CharIndex + 1, paragraph.PlainLength() - 1));
        situation.Bold = format[caBold] == 1;
        situation.Italic = format[caItalic] == 1;
    }
    setCursor(DocumentCursor(ChooseCursor(situation)));
}
