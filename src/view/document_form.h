#pragma once
// The window one document is shown and edited in: an MDI child holding the
// ruler's place, two scroll bars, the page buttons and a size grip around the
// text area. The document keeps the caret, the selection and the zoom; the
// window keeps the scroll position, a backing image of its text area that the
// document paints into, and what the mouse is doing.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "editing/rectangular_block.h"
#include "foundation/flexible_string.h"
#include "model/doc_selection.h"
#include "model/document_view.h"
#include "platform/qt/key_translator.h"
#include "platform/region.h"
#include "shell/document_window_link.h"
#include "view/caret_moves.h"
#include "view/document_form_layout.h"
#include "view/mouse_selection.h"
#include "view/scroll_bar_95.h"

class QSizeGrip;
class QToolButton;
class TClipboardSink;
class TDocumentEditing;
class TDocumentFile;
class TExpressionEvaluator;
struct TFormatClipboards;
class TImageCanvas;
class TQtScrollBar95;
class TStraightEdge;

// The main window's mouse modes (commands 700 to 703).
enum TMouseMode : std::uint8_t { mmNormal = 0, mmEasyHand = 1, mmFormatByTemplate = 2, mmMagnifyingGlass = 3 };

// The options the window follows; the options holder fills them in.
struct TDocumentFormOptions {
    TFormControlsOptions Controls;
    bool AliveScroll = true;    // "DocAliveScroll"
    bool DragAndDrop = true;    // "Drag&Drop"
    bool SelWholeWords = false; // "SelWholeWords"
    bool WiseCutPaste = false;  // "WiseCut&Paste"
    bool Overwrite = false;     // typing takes the place of the next character
    std::int32_t Measurements = 0;  // the ruler's unit: centimetres, inches, points, picas
    bool FormatWithoutSelection = false;  // "FmtWithoutSel"
    int WheelScrollLines = 3;
};

// What a mouse operation (button down to button up or cancel) remembers.
struct TMouseOperation {
    bool Active = false;      // the button is held and the mouse captured
    bool Selecting = false;   // a drag selection in Mode's unit
    TDragMode Mode = dmCharacters;
    TDocPosition Anchor;
    bool DragArmed = false;   // pressed inside the selection: a text drag once the mouse moves
    bool Dragging = false;
    bool Copy = false;
    TPoint PressPoint;        // client coordinates
    bool Grabbing = false;    // "Easy Hand"
    TPoint GrabScroll;
    TPoint DropCaret;         // desk coordinates of the drag caret while Dragging
    std::int32_t DropPar = -1, DropOffset = -1;
    bool Block = false;       // a rectangular block (Alt+drag)
    bool BlockCtrl = false, BlockShift = false;
    bool Resizing = false;    // a picture by one of its handles
    int Handle = 0;
    TRect StartRect, NewRect; // desk coordinates
    TPoint UnscaledSize;      // screen pixels of the picture at 100 %
};

class TDocumentForm : public QWidget, public TDocumentView, public TDocumentWindowLink {
public:
    explicit TDocumentForm(TDocument& document, QWidget* parent = nullptr);
    ~TDocumentForm() override;

    // Null once the document has released its window.
    TDocument* Document() const { return Doc_; }
    // The undo history and deferred re-layout the edits of this window go through.
    void AttachEditing(TDocumentEditing* editing, TDocumentFile* file = nullptr) {
        Editing_ = editing;
        File_ = file;
    }
    // Asked for the history when an edit finds none yet: an owner may make it after the window.
    std::function<void()> ResolveEditing;
    TDocumentFormOptions& Options() { return Options_; }
    void ApplyOptions();
    // The main window's mouse mode when a host gives one, else the window's own;
    // leaving a mode goes through the host's command 700.
    TMouseMode MouseMode() const;
    void SetMouseMode(TMouseMode mode);
    std::function<TMouseMode()> HostMouseMode;
    // The main window's Insert/Overwrite state when a host gives one, else Options().Overwrite.
    std::function<bool()> HostOverwrite;
    const TMouseOperation& MouseOperation() const { return Mouse_; }

    // Consulted first for every key: true when the key was a hot key and is done.
    std::function<bool(const TKeyStroke&)> HotKeys;
    // The close query's Yes: true when the document was saved.
    std::function<bool()> SaveDocument;
    // The window closes: the owner closes the document (and so releases this window).
    std::function<void()> CloseDocument;
    // Text for the main window's status bar; empty restores the normal panels.
    std::function<void(const std::string&)> StatusText;
    // The commands the window hands on: page settings (260), picture format (15000).
    std::function<void(int command)> RunCommand;
    // A copy of a range as a fragment stream, for dragging a copy; none: Ctrl+drag copies nothing.
    std::function<TFlexibleString(const TDocSelection&)> CopyRange;
    // The program's clipboard, calculator and font-format store, when there are.
    TClipboardSink* Clipboard = nullptr;
    TExpressionEvaluator* Evaluator = nullptr;
    TFormatClipboards* FormatClipboards = nullptr;
    // The popup of the text area at a global point: the object menu when one object is selected.
    std::function<void(QPoint global, bool objectSelected)> ContextMenu;
    // A file dropped on the main window goes into the document at the caret: a
    // picture as Insert Picture puts it, any other file as Insert File does.
    std::function<bool(const std::string& fileName, bool picture)> InsertFile;

    // Pixels the document painted into the backing image since the count was reset:
    // a scroll must cost only the strip it uncovers.
    std::int64_t PaintedPixels() const { return PaintedPixels_; }
    void ResetPaintedPixels() { PaintedPixels_ = 0; }
    // Whether idle work (deferred re-layout, pagination) is still to come; none means no timer runs.
    bool HasIdleWork() const { return Idle_.isActive(); }

    void ArrangeControls();
    TPoint ClientToDocument(TPoint client) const;
    TPoint DocumentToClient(TPoint desk) const;
    TRect TextArea() const { return Layout_.TextArea; }
    // Paints what is waiting to be painted into the backing image.
    void PaintWindow();
    void RemoveFeedback();
    // Zooms in or out by the modifiers' step, keeping `client` (the text area's
    // centre when none) where it is.
    void ZoomAtPoint(std::optional<TPoint> client, Qt::KeyboardModifiers modifiers, bool enlarge);
    void CancelMouseMode();
    TStraightEdge& Ruler() const { return *Ruler_; }
    // The ruler's guide line through the text area at a client x; none hides it.
    void SetGuideLine(std::optional<int> clientX);
    // Runs an edit through the window's history; false when none is attached or nothing was recorded.
    bool Edit(int code, const struct TEditArgs& args);

    // TDocumentWindowLink
    bool IsLinked() const override { return Doc_ != nullptr && Editing_ != nullptr; }
    TDocument& LinkedDocument() override { return *Doc_; }
    TDocumentEditing& Editing() override { return *Editing_; }
    TDocumentFile* File() override { return File_; }
    bool Busy() const override { return Mouse_.Active; }
    void Refresh() override;
    bool InsertDroppedFile(const std::string& fileName, bool picture) override;
    // The view options and the vertical scroll bar's commands (document_form_view.cpp).
    TVerticalScrollFacts VerticalScroll() const override;
    void ApplyView(const TViewFacts& view) override;
    void Redraw() override;
    void ScrollVertically(std::int32_t command) override;
    void SetStatusListener(std::function<void()> listener) override { StatusListener_ = std::move(listener); }

    // TDocumentView
    void ShowModifiedState(bool modified) override;
    void ReleaseView(bool freeNow) override;
    bool HasFocus() const override;
    void DestroyCaret() override;
    void CreateCaret(const TCaretShape& shape) override;
    void ShowCaretAt(TPoint deskPosition) override;
    TRect VisibleDeskRect() const override;
    TPoint DeskExtent() const override;
    void ScrollTo(TPoint deskTopLeft) override;
    void ScrollContents(int dx, int dy) override;
    void InvalidateDeskRect(const TRect& r) override;
    void MarkStatusForRefresh() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SyncScrollBars();
    void HorizontalChanged();
    void VerticalChanged();
    void TrackHint(std::int32_t position);
    void ScrollByPage(bool down);
    void AfterInput();
    void ScheduleIdleWork();
    void IdleWork();
    bool CaretShown() const;
    void UpdateCaretRect();
    QRect CaretClientRect() const;
    void PaintCaret(class QPainter& painter);
    void PaintGuideLine(class QPainter& painter);

    // Keys and text (document_form_keys.cpp).
    bool StyleHotKey(const TKeyStroke& stroke);
    bool NavigationKey(const TKeyStroke& stroke);
    void TypeText(const QString& text);
    void TypeByte(std::uint8_t byte);
    void TypeInFont(std::uint8_t byte, std::int32_t font);
    void Escape();

    // Mouse (document_form_mouse.cpp).
    void LeftButtonDown(QMouseEvent* event);
    void DragTo(TPoint client);
    void DragTextTo(TPoint client);
    void DropText();
    // `completed`: the button was released, not the operation cancelled.
    void FinishMouseOperation(bool completed);
    void AutoScroll();
    void RightButtonDown(QMouseEvent* event);
    void ApplyTemplateFormat();

    // Picture resizing (document_form_resize.cpp).
    bool StartResize(const struct TDocHitInfo& hit);
    void ResizeTo(TPoint client);
    void FinishResize();

    // Rectangular block (document_form_block.cpp).
    void StartBlock(TPoint client, Qt::KeyboardModifiers modifiers);
    void ExtendBlock(TPoint client);
    void FinishBlock();
    void HideBlock();
    std::int32_t PageX(const TDocPosition& position, std::int32_t deskX);
    void UpdateCursor(TPoint client, Qt::KeyboardModifiers modifiers);

    TDocument* Doc_;
    TDocumentEditing* Editing_ = nullptr;
    TDocumentFile* File_ = nullptr;
    TDocumentFormOptions Options_;
    std::function<void()> StatusListener_;
    TFormControlsLayout Layout_;
    TPoint Scroll_;
    bool ContentsShifted_ = false;
    std::unique_ptr<TImageCanvas> Backing_;
    TRegion Pending_;  // backing-image coordinates: what the document must paint again
    std::int64_t PaintedPixels_ = 0;

    TScrollBar95 HorModel_, VerModel_;
    TQtScrollBar95* HorBar_ = nullptr;
    TQtScrollBar95* VerBar_ = nullptr;
    TStraightEdge* Ruler_ = nullptr;
    std::optional<int> GuideX_;
    QWidget* PagePanel_ = nullptr;
    QToolButton* PageUp_ = nullptr;
    QToolButton* PageDown_ = nullptr;
    QSizeGrip* Grip_ = nullptr;
    bool UpdatingBars_ = false;
    std::int32_t HintPage_ = -1;

    TMouseMode MouseMode_ = mmNormal;
    bool CaretExists_ = false;
    bool CaretBlinkOn_ = true;
    int Blinks_ = 0;
    TCaretShape CaretShape_;
    TPoint CaretDesk_;
    QTimer Blink_;

    TRectangularBlock Block_;
    TBlockExtent BlockExtent_;
    bool BlockShown_ = false;

    TDesiredX DesiredX_;
    TMouseOperation Mouse_;
    QTimer AutoScroll_;
    TPoint LastMouse_;
    qint64 LastClickTime_ = 0;
    bool IgnoreNextPress_ = false;
    TWheelAccumulator Wheel_, ShiftWheel_, SideWheel_;
    QTimer Idle_;
};
