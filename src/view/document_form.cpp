/*
 * Shows a document through a backing image. Changes collect in Pending_, PaintWindow has the
 * document paint that region, and paintEvent copies the image to the screen and draws the caret,
 * resize frame and guide line over the copy, so a repaint is enough to remove them. Desk
 * coordinates become image coordinates by taking off Scroll_, and client coordinates by then
 * adding the text area's corner. A scroll that reuses pixels calls ScrollContents first and
 * ScrollTo after it. ReleaseView clears Doc_ while the window waits for its deletion, so a live
 * window can have no document.
 */
#include "view/document_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QSizeGrip>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/sound_events.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/page_desk.h"
#include "layout/page_painting.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "platform/image_canvas.h"
#include "view/qt_scroll_bar_95.h"
#include "view/straight_edge.h"
#include "view/window_events.h"

namespace {

constexpr int kStrSaveChanges = 1560;
constexpr std::int32_t kBarSmallChange = 16;
constexpr int kAutoScrollMs = 15;
// A paint that keeps finding more to paint (pages made while painting move the
// desk) stops after this many rounds; what is left waits for the next paint.
constexpr int kPaintRounds = 4;
// Counted in timer ticks, two to a blink. After ShowCaretAt, tick 20 finds the caret hidden and
// shows it, and tick 21 finds it shown and stops the timer; without the test for a shown caret it
// would freeze hidden.
constexpr int kBlinksWhileIdle = 20;

QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

// The file name as the question shows it: the end of a long path is the telling part.
std::string ShortFileName(const std::string& name) {
    constexpr std::size_t kMax = 50;
    if (name.size() <= kMax) return name;
    // The dots count toward the limit: a name of 60 bytes is cut at index 13 and keeps its last
    // 47, which makes 50 with the dots.
    return "..." + name.substr(name.size() - kMax + 3);
}

}  // namespace

TDocumentForm::TDocumentForm(TDocument& document, QWidget* parent) : QWidget(parent), Doc_(&document) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt does not clear the background before a paint, so paintEvent has to cover the whole region
    // it is given: window colour outside the text area, backing image inside.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(120, 100);

    // The controls are raw pointers because their Qt parent owns and deletes them.
    Ruler_ = new TStraightEdge(*this);
    HorBar_ = new TQtScrollBar95(Qt::Horizontal, HorModel_, this);
    VerBar_ = new TQtScrollBar95(Qt::Vertical, VerModel_, this);
    PagePanel_ = new QWidget(this);
    PageUp_ = new QToolButton(PagePanel_);
    PageDown_ = new QToolButton(PagePanel_);
    PageUp_->setArrowType(Qt::UpArrow);
    PageDown_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {PageUp_, PageDown_}) {
        // A button that took the focus would take it from the document, and focusOutEvent would
        // remove the caret.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setIconSize({10, 10});
    }
    connect(PageUp_, &QToolButton::clicked, this, [this] { ScrollByPage(false); });
    connect(PageDown_, &QToolButton::clicked, this, [this] { ScrollByPage(true); });
    Grip_ = new QSizeGrip(this);

    HorModel_.SmallChange = VerModel_.SmallChange = kBarSmallChange;
    HorModel_.OnChange = [this] { HorizontalChanged(); };
    VerModel_.OnChange = [this] { VerticalChanged(); };
    VerModel_.OnTrackBarDragEvent = [this](std::int32_t position) { TrackHint(position); };
    VerModel_.OnCancelMode = [this] {
        HintPage_ = -1;
        QToolTip::hideText();
    };

    const int flash = QApplication::cursorFlashTime();
    // The flash time is a whole cycle, shown and hidden, so 1000 ms gives a tick every 500. Zero
    // or less stands for no blinking: the interval stays 0, ShowCaretAt does not start the timer
    // and the caret remains lit.
    Blink_.setInterval(flash > 0 ? flash / 2 : 0);
    connect(&Blink_, &QTimer::timeout, this, [this] {
        // A caret left alone stops blinking, shown, so that an idle window costs nothing.
        if (++Blinks_ >= kBlinksWhileIdle && CaretBlinkOn_) {
            Blink_.stop();
            return;
        }
        CaretBlinkOn_ = !CaretBlinkOn_;
        UpdateCaretRect();
    });
    AutoScroll_.setInterval(kAutoScrollMs);
    connect(&AutoScroll_, &QTimer::timeout, this, [this] { AutoScroll(); });
    Idle_.setSingleShot(true);
    connect(&Idle_, &QTimer::timeout, this, [this] { IdleWork(); });

    // The system's wheel setting, unless it is out of all reason.
    const int lines = QApplication::wheelScrollLines();
    Options_.WheelScrollLines = lines >= 0 && lines <= 100 ? lines : 3;
    document.DocState.Include(dsCaretActive);
    ApplyOptions();
}

TDocumentForm::~TDocumentForm() = default;

void TDocumentForm::ApplyOptions() {
    HorModel_.AliveScroll = VerModel_.AliveScroll = Options_.AliveScroll;
    ArrangeControls();
    // The unit of measurement may have changed.
    Ruler_->update();
}

// Runs on a resize, a show and a change of options. The controls and the backing image are brought
// up to date even for a hidden window; the document's own layout follows only when the window is
// visible.
void TDocumentForm::ArrangeControls() {
    TFormControlsOptions controls = Options_.Controls;
    controls.Preview = Doc_ != nullptr && Doc_->Preview;
    Layout_ = ::ArrangeControls({width(), height()}, controls);
    const auto place = [](QWidget* child, const TRect& r) {
        // An empty rectangle means the layout has no place for this control, which is then hidden
        // and keeps its old geometry.
        child->setVisible(!r.IsEmpty());
        if (!r.IsEmpty()) child->setGeometry(ToQRect(r));
    };
    place(Ruler_, Layout_.Ruler);
    place(VerBar_, Layout_.VerScrollBar);
    place(HorBar_, Layout_.HorScrollBar);
    place(PagePanel_, Layout_.PagePanel);
    place(Grip_, Layout_.SizeGrip);
    const int half = Layout_.PagePanel.Height() / 2;
    PageUp_->setGeometry(0, 0, Layout_.PagePanel.Width(), half);
    // The lower button takes the odd pixel: a panel 33 high is split into 16 and 17.
    PageDown_->setGeometry(0, half, Layout_.PagePanel.Width(), Layout_.PagePanel.Height() - half);

    // The image is kept at least 1 by 1, so that a window too small for any text area still has
    // one to paint into.
    const int w = std::max(1, Layout_.TextArea.Width()), h = std::max(1, Layout_.TextArea.Height());
    if (!Backing_ || Backing_->Width() != w || Backing_->Height() != h) {
        Backing_ = std::make_unique<TImageCanvas>(w, h);
        // A new image holds nothing of the document yet, so all of it must be painted.
        Pending_ = TRegion(Backing_->Bounds());
    }
    // Until the window is shown the document may still be reading; it is laid out for the window then.
    if (Doc_ == nullptr || !isVisible()) return;
    if (Doc_->PageCount() == 0) {
        CreatePages(*Doc_, 0, 0, 0);
        // The caret read with the document is placed now that its line exists, taking the format there.
        const std::int32_t par = std::clamp(Doc_->Caret.ParIndex, 0, Doc_->ParagraphCount() - 1);
        // Both clamps need an upper bound of at least 0, that is, one paragraph in the document
        // and a length of 1 in it. With a length of 5, an offset of 9 becomes 4.
        const std::int32_t offset = std::clamp(Doc_->Caret.CharIndex, 0, Doc_->GetParagraphs(par).PlainLength() - 1);
        SetCaretAt(*Doc_, par, offset, scoCollapse, kNeverPreviousLine);
    }
    UpdatingBars_ = true;
    HorModel_.SetPageSize(Layout_.TextArea.Width());
    VerModel_.SetPageSize(Layout_.TextArea.Height());
    UpdatingBars_ = false;
    // A zoom that fits the window changes with it; LayoutDesk keeps the scroll inside the desk.
    SetViewKind(*Doc_, Doc_->ViewKind);
    LayoutDesk(*Doc_);
    RepaintAll(*Doc_);
    SyncScrollBars();
    Ruler_->Refresh();
}

// With the text area at x = 20 and a scroll of 300, client x 50 is desk x 330. Nothing is clamped:
// a point outside the text area gives a desk point outside the visible part.
TPoint TDocumentForm::ClientToDocument(TPoint client) const {
    return {client.X - Layout_.TextArea.Left + Scroll_.X, client.Y - Layout_.TextArea.Top + Scroll_.Y};
}

TPoint TDocumentForm::DocumentToClient(TPoint desk) const {
    return {desk.X - Scroll_.X + Layout_.TextArea.Left, desk.Y - Scroll_.Y + Layout_.TextArea.Top};
}

void TDocumentForm::PaintWindow() {
    if (Doc_ == nullptr || !Backing_ || QCoreApplication::closingDown()) return;
    for (int round = 0; round < kPaintRounds && !Pending_.IsEmpty(); ++round) {
        TPaintTarget target;
        target.Canvas = Backing_.get();
        target.TextArea = Backing_->Bounds();
        // The region is taken out and Pending_ emptied before Paint, because painting can
        // invalidate more through InvalidateDeskRect. Those additions then wait for the next
        // round; clearing Pending_ after Paint would lose them.
        target.Invalid = std::move(Pending_);
        target.Block = BlockShown_ ? &BlockExtent_ : nullptr;
        Pending_ = TRegion();
        PaintedPixels_ += target.Invalid.Area();
        Paint(*Doc_, target);
    }
}

// Only schedules repaints of the places the resize frame and the drag caret occupy. It reads those
// places from Mouse_, so call it before they change.
void TDocumentForm::RemoveFeedback() {
    if (Mouse_.Resizing) update(ToQRect(Mouse_.NewRect.Offset(Layout_.TextArea.Left - Scroll_.X, Layout_.TextArea.Top - Scroll_.Y).Inflated(2, 2)));
    if (!Mouse_.Dragging) return;
    update(CaretClientRect().united(ToQRect(TRect::FromSize(Mouse_.DropCaret.X - Scroll_.X + Layout_.TextArea.Left,
                                                             Mouse_.DropCaret.Y - Scroll_.Y + Layout_.TextArea.Top,
                                                             2, std::max(1, CaretShape_.CaretHeight)))));
}

void TDocumentForm::paintEvent(QPaintEvent* event) {
    // Has to come before the copy below, which would otherwise show the image as it was before the
    // latest changes.
    PaintWindow();
    QPainter painter(this);
    const QRect text = ToQRect(Layout_.TextArea);
    const QRegion outside = QRegion(rect()).subtracted(QRegion(text));
    for (const QRect& r : event->region().intersected(outside)) painter.fillRect(r, palette().window());
    if (Backing_) {
        // This QImage uses the backing image's memory without copying it, so it must not outlive
        // Backing_. With the text area at (20, 30), a rectangle at (25, 40) is read from (5, 10)
        // in the image.
        const QImage image(Backing_->Data(), Backing_->Width(), Backing_->Height(), Backing_->Stride(),
                           QImage::Format_ARGB32_Premultiplied);
        for (const QRect& r : event->region().intersected(text)) painter.drawImage(r.topLeft(), image, r.translated(-text.topLeft()));
    }
    painter.setClipRect(text);
    PaintCaret(painter);
    PaintGuideLine(painter);
}

void TDocumentForm::Refresh() {
    update();
    Ruler_->Refresh();
}

void TDocumentForm::SetGuideLine(std::optional<int> clientX) {
    if (clientX == GuideX_) return;
    const auto column = [this](int x) { return QRect(x, Layout_.TextArea.Top, 1, Layout_.TextArea.Height()); };
    // Both the column the line leaves and the one it enters need a repaint.
    if (GuideX_) update(column(*GuideX_));
    GuideX_ = clientX;
    if (GuideX_) update(column(*GuideX_));
}

void TDocumentForm::PaintGuideLine(QPainter& painter) {
    if (!GuideX_) return;
    // Difference with white turns each channel c into 255 - c, so the line shows on black and on
    // white alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(QRect(*GuideX_, Layout_.TextArea.Top, 1, Layout_.TextArea.Height()), Qt::white);
}

void TDocumentForm::PaintCaret(QPainter& painter) {
    if (Mouse_.Resizing) {
        const TPoint corner = DocumentToClient({Mouse_.NewRect.Left, Mouse_.NewRect.Top});
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // An outline drawn with a pen one pixel wide covers one pixel more than the size given, so
        // 99 is passed for a frame of 100.
        painter.drawRect(corner.X, corner.Y, Mouse_.NewRect.Width() - 1, Mouse_.NewRect.Height() - 1);
    }
    // Set only after the frame, which is drawn in plain black; the drag caret and the caret invert
    // what lies below them.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    if (Mouse_.Dragging) {
        const TPoint c = DocumentToClient(Mouse_.DropCaret);
        painter.fillRect(QRect(c.X, c.Y, 2, std::max(1, CaretShape_.CaretHeight)), Qt::white);
    }
    if (!CaretShown() || !CaretBlinkOn_) return;
    const QRect r = CaretClientRect();
    if (!CaretShape_.Italic) {
        painter.fillRect(r, Qt::white);
        return;
    }
    // An italic caret leans as the letters do: its top is SlantOffset to the right.
    const int w = std::max(1, CaretShape_.CaretWidth / 2);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. A caret width of 6
    // makes a stroke 3 wide: its foot spans 0 to 3 and its top 3 to 6 from the left edge.
    const QPoint poly[4] = {{r.left(), r.bottom() + 1}, {r.left() + w, r.bottom() + 1},
                            {r.right() + 1, r.top()}, {r.right() + 1 - w, r.top()}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(poly, 4);
}

void TDocumentForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void TDocumentForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // At the first show the window counts as visible, so this call gets past the visibility test
    // and creates the pages if there are none.
    ArrangeControls();
    // A window that appears is where typing goes, once its main window is active.
    setFocus(Qt::OtherFocusReason);
}

// Caret.

bool TDocumentForm::HasFocus() const { return hasFocus(); }

bool TDocumentForm::CaretShown() const {
    return CaretExists_ && hasFocus() && Doc_ != nullptr && !Doc_->Preview && !Mouse_.Selecting && !Mouse_.Dragging &&
           Doc_->Selection.IsEmpty();
}

QRect TDocumentForm::CaretClientRect() const {
    const TPoint c = DocumentToClient(CaretDesk_);
    return {c.X, c.Y, std::max(1, CaretShape_.CaretWidth), std::max(1, CaretShape_.CaretHeight)};
}

void TDocumentForm::UpdateCaretRect() { update(CaretClientRect().adjusted(-2, -2, 2, 2)); }

void TDocumentForm::DestroyCaret() {
    UpdateCaretRect();
    CaretExists_ = false;
}

void TDocumentForm::CreateCaret(const TCaretShape& shape) {
    // Repaints the old caret's area, and so must run before the new shape is stored.
    UpdateCaretRect();
    CaretShape_ = shape;
    CaretExists_ = true;
}

void TDocumentForm::ShowCaretAt(TPoint deskPosition) {
    // Called here for the old place and again below for the new one, since the rectangle is
    // computed from CaretDesk_.
    UpdateCaretRect();
    CaretDesk_ = deskPosition;
    CaretBlinkOn_ = true;
    // Each call restarts the count and the interval with the caret lit, so it stays visible while
    // it keeps moving, and blinking that had stopped when idle begins again.
    Blinks_ = 0;
    if (hasFocus() && Blink_.interval() > 0) Blink_.start();
    UpdateCaretRect();
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
    Ruler_->Refresh();
}

void TDocumentForm::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Without pages there is no line to put the caret on; ArrangeControls places it once it has
    // made them.
    if (Doc_ == nullptr || Doc_->PageCount() == 0) return;
    UpdateCaretShape(*Doc_);
    UpdateCaretPosition(*Doc_);
    CreateCaret(Doc_->CaretShape);
    ShowCaretAt({Doc_->CaretX, Doc_->CaretY});
}

void TDocumentForm::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Losing the focus ends a mouse operation as losing the mouse does.
    if (Mouse_.Active) CancelMouseMode();
    RemoveFeedback();
    DestroyCaret();
    Blink_.stop();
}

// The view the document sees.

void TDocumentForm::ShowModifiedState(bool modified) {
    // Qt shows its modified mark where the title holds this placeholder, so it is added once
    // before the state is set.
    if (!windowTitle().contains("[*]")) setWindowTitle(windowTitle() + "[*]");
    setWindowModified(modified);
}

// The argument is ignored: deletion is deferred in either case. Clearing the pointers and stopping
// the timers keeps a late tick from reaching a document that is already gone.
void TDocumentForm::ReleaseView(bool) {
    Doc_ = nullptr;
    Editing_ = nullptr;
    File_ = nullptr;
    Blink_.stop();
    AutoScroll_.stop();
    Idle_.stop();
    // The document may be going away inside one of this window's own events, so the window goes later.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->deleteLater();
    else deleteLater();
}

TRect TDocumentForm::VisibleDeskRect() const {
    return TRect::FromSize(Scroll_.X, Scroll_.Y, Layout_.TextArea.Width(), Layout_.TextArea.Height());
}

TPoint TDocumentForm::DeskExtent() const {
    if (Doc_ == nullptr) return {};
    return {Doc_->Desk.Width, Doc_->Desk.Height};
}

void TDocumentForm::ScrollTo(TPoint deskTopLeft) {
    if (deskTopLeft == Scroll_) return;
    // A scroll that did not move the pixels first shows a different part of the desk everywhere.
    if (!ContentsShifted_ && Backing_) {
        Pending_ = TRegion(Backing_->Bounds());
        update(ToQRect(Layout_.TextArea));
    }
    ContentsShifted_ = false;
    Scroll_ = deskTopLeft;
    SyncScrollBars();
    Ruler_->Refresh();
}

// Moves the pixels already painted and leaves only the uncovered strip to paint. For an image 400
// by 300 and dy = -16, that is the 400 by 16 strip from y = 284 down. Scroll_ is not changed here;
// the ScrollTo that follows does that, and ContentsShifted_ tells it not to invalidate everything.
void TDocumentForm::ScrollContents(int dx, int dy) {
    if (!Backing_) return;
    const TRect bounds = Backing_->Bounds();
    Backing_->ScrollPixels(bounds, dx, dy);
    // What was waiting to be painted moves along with its pixels, or the wrong part of the image
    // would be painted later.
    Pending_.Offset(dx, dy);
    TRegion uncovered(bounds);
    uncovered.Subtract(bounds.Offset(dx, dy));
    Pending_.Union(uncovered);
    Pending_.Intersect(bounds);
    ContentsShifted_ = true;
    update(ToQRect(Layout_.TextArea));
}

void TDocumentForm::InvalidateDeskRect(const TRect& r) {
    if (!Backing_) return;
    // Parts outside the image can be dropped, because scrolling marks what it brings into view as
    // pending.
    const TRect shown = r.Offset(-Scroll_.X, -Scroll_.Y).Intersection(Backing_->Bounds());
    if (shown.IsEmpty()) return;
    Pending_.Union(shown);
    update(ToQRect(shown.Offset(Layout_.TextArea.Left, Layout_.TextArea.Top)));
}

TMouseMode TDocumentForm::MouseMode() const { return HostMouseMode ? HostMouseMode() : MouseMode_; }

void TDocumentForm::SetMouseMode(TMouseMode mode) {
    constexpr int kNormalMouseMode = 700;
    // When a host holds the mode, MouseMode_ is left alone, as MouseMode() reads the host's. A
    // request for the mode already on must send nothing, because its command would switch it off;
    // mmFormatByTemplate, for instance, is 700 + 2 = 702.
    if (HostMouseMode && RunCommand) {
        // The host's commands 701..703 switch a mode on and off again; 700 leaves them all.
        if (mode != HostMouseMode()) RunCommand(kNormalMouseMode + (mode == mmNormal ? 0 : mode));
    } else {
        MouseMode_ = mode;
    }
    UpdateCursor(LastMouse_, QGuiApplication::keyboardModifiers());
}

// Closing.

void TDocumentForm::closeEvent(QCloseEvent* event) {
    if (Doc_ != nullptr && Doc_->Modified() && !Doc_->HasDocState(dsClippyBank)) {
        const std::string question = ExpandLineBreaks(FmtStr(kStrSaveChanges, ShortFileName(Doc_->FileName)));
        const int answer = UserInterface().ShowMessageBox(
            question, TMessageKind::Confirmation, Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
        // The window stays open on Cancel, on a box closed without an answer, and on a Yes when
        // there is no SaveDocument or it reports failure. No goes on to close without saving.
        if (answer == kMrCancel || answer == kMrNone || (answer == kMrYes && !(SaveDocument && SaveDocument()))) {
            event->ignore();
            return;
        }
    }
    event->accept();
    // Comes last because closing the document may release this window and clear Doc_.
    if (Doc_ != nullptr && CloseDocument) CloseDocument();
}

bool TDocumentForm::InsertDroppedFile(const std::string& fileName, bool picture) {
    if (!IsLinked() || !InsertFile) return false;
    const bool inserted = InsertFile(fileName, picture);
    AfterInput();
    update();
    return inserted;
}

bool TDocumentForm::Edit(int code, const TEditArgs& args) {
    // ResolveEditing may attach a history or leave none, so Editing_ is tested again afterwards.
    if (Editing_ == nullptr && ResolveEditing) ResolveEditing();
    if (Editing_ == nullptr || Doc_ == nullptr) return false;
    const bool recorded = ExecuteEdit(Editing_->History(), code, args);
    // Runs even when nothing was recorded; the result only tells the caller whether the history
    // took the edit.
    AfterInput();
    return recorded;
}
