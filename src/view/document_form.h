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
class TDocumentEditing;
class TDocumentFile;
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
    TDocumentFormOptions& Options() { return Options_; }
    void ApplyOptions();
    TMouseMode MouseMode = mmNormal;
    const TMouseOperation& MouseOperation() const { return Mouse_; }

    // Consulted first for every key: true when the key was a hot key and is done.
    std::function<bool(const TKeyStroke&)> HotKeys;
    // The close query's Yes: true when the document was saved.
    std::function<bool()> SaveDocument;
    // The window closes: the owner closes the document (and so releases this window).
    std::function<void()> CloseDocument;
    // Text for the main window's status bar; empty restores the normal panels.
    std::function<void(const std::string&)> StatusText;
    // The commands the window hands on: page settings (260), picture format (15000), open URL.
    std::function<void(int command)> RunCommand;
    // The popup of the text area at a global point: the object menu when one object is selected.
    std::function<void(QPoint global, bool objectSelected)> ContextMenu;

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
    void MarkStatusForRefresh() override {}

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
    bool NavigationKey(const TKeyStroke& stroke);
    void TypeText(const QString& text);
    void TypeByte(std::uint8_t byte);
    void Escape();

    // Mouse (document_form_mouse.cpp).
    void LeftButtonDown(QMouseEvent* event);
    void DragTo(TPoint client);
    void DragTextTo(TPoint client);
    void DropText();
    void FinishMouseOperation();
    void AutoScroll();
    void RightButtonDown(QMouseEvent* event);
    void UpdateCursor(TPoint client, Qt::KeyboardModifiers modifiers);

    TDocument* Doc_;
    TDocumentEditing* Editing_ = nullptr;
    TDocumentFile* File_ = nullptr;
    TDocumentFormOptions Options_;
    TFormControlsLayout Layout_;
    TPoint Scroll_;
    bool ContentsShifted_ = false;
    std::unique_ptr<TImageCanvas> Backing_;
    TRegion Pending_;  // backing-image coordinates: what the document must paint again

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

    bool CaretExists_ = false;
    bool CaretBlinkOn_ = true;
    int Blinks_ = 0;
    TCaretShape CaretShape_;
    TPoint CaretDesk_;
    QTimer Blink_;

    TDesiredX DesiredX_;
    TMouseOperation Mouse_;
    QTimer AutoScroll_;
    TPoint LastMouse_;
    qint64 LastClickTime_ = 0;
    bool IgnoreNextPress_ = false;
    TWheelAccumulator Wheel_, ShiftWheel_;
    QTimer Idle_;
};
