/*
 * Shows a document as a column of page images and lets the user type, move the caret, scroll and
 * save on closing. Typed text and input method commits meet in Type, which runs an edit command on
 * the history and refreshes the title and the view. Keys and mouse clicks set the caret through
 * MoveCaret. Painting, caret placement and hit testing share one geometry, pages stacked with
 * kPageGap around them and shifted by ScrollY_, so a change to one of them must be made in the
 * others.
 */
#include "shell/simple_document_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "formats/document_file.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/hit_testing.h"
#include "layout/page.h"
#include "layout/page_export.h"
#include "layout/par_line.h"
#include "layout/screen_x.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "platform/image_canvas.h"
#include "platform/qt/key_translator.h"
#include "shell/ansi_text.h"

namespace {
constexpr int kPageGap = 10;
constexpr int kStrSaveChanges = 51000;

// The last character of the plain text is left out, so a plain text of 6 characters gives 5, the
// highest caret offset the keys move to.
std::int32_t TextLength(TDocument& doc, std::int32_t par) { return doc.GetParagraphs(par).PlainText().Length() - 1; }
}  // namespace

TSimpleDocumentWindow::TSimpleDocumentWindow(std::unique_ptr<TDocument> document, const TFormatCatalog& catalog,
                                             TOpenSaveShell& shell)
    : Document_(std::move(document)),
      Editing_(std::make_unique<TDocumentEditing>(*Document_)),
      File_(std::make_unique<TDocumentFile>(*Document_, catalog, shell)) {
    // Closing deletes the window, so it must be created with new and not be used after an accepted
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt no longer clears the background, which is why paintEvent fills the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
}

TSimpleDocumentWindow::~TSimpleDocumentWindow() {
    // The history goes before the document its steps refer to.
    File_.reset();
    Editing_.reset();
}

void TSimpleDocumentWindow::Refresh() {
    setWindowTitle(QString::fromStdString(AnsiToUtf8(Document_->FileName)) + (Document_->Modified() ? " *" : ""));
    update();
}

QRect TSimpleDocumentWindow::CaretRect() const {
    TDocument& doc = *Document_;
    if (doc.Caret.ParIndex >= doc.ParagraphCount()) return {};
    TParagraph& paragraph = doc.GetParagraphs(doc.Caret.ParIndex);
    // The caret may name a line that the layout does not have; an empty rectangle then draws
    // nothing.
    if (doc.Caret.LineIndex < 0 || doc.Caret.LineIndex >= paragraph.LineCount()) return {};
    const TParLine& line = paragraph.GetLines(doc.Caret.LineIndex);
    // With pages 1000 pixels high, page index 1 starts at 1 * (1000 + 10) + 10 = 1020 before
    // scrolling.
    const int pageTop = doc.Caret.PageIndex * (doc.PageParams().ScreenPageHeight + kPageGap) + kPageGap;
    const int x = kPageGap + doc.PageParams().ScreenLeftMargin +
                  BoundaryScreenX(line, std::clamp(doc.Caret.CharIndex - line.CharStart, 0, line.Count), doc.Zoom);
    // The height is at least 8 pixels, so the caret stays visible on very low lines or at a small
    // zoom.
    return {x, pageTop + doc.LayoutToScreen(line.Top) - ScrollY_, 2, std::max(doc.LayoutToScreen(line.Height), 8)};
}

void TSimpleDocumentWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    TDocument& doc = *Document_;
    int top = kPageGap - ScrollY_;
    for (std::int32_t page = 0; page < doc.PageCount() && top < height(); ++page) {
        const int pageHeight = doc.PageParams().ScreenPageHeight;
        // Pages wholly above the window are not rendered. With pages 1000 pixels high and ScrollY_
        // at 1500, page 0 starts at -1490 and is skipped, while page 1 starts at -480 and is
        // drawn.
        if (top + pageHeight > 0) {
            const std::unique_ptr<TImageCanvas> image = RenderPageImage(doc, page, doc.Zoom);
            // The QImage uses the canvas memory without copying it, so the canvas must live until
            // drawImage is done.
            const QImage shown(image->Data(), image->Width(), image->Height(), image->Stride(),
                               QImage::Format_ARGB32_Premultiplied);
            painter.drawImage(kPageGap, top, shown);
        }
        top += pageHeight + kPageGap;
    }
    if (hasFocus()) painter.fillRect(CaretRect(), Qt::black);
}

void TSimpleDocumentWindow::MoveCaret(std::int32_t par, std::int32_t offset) {
    SetCaretAt(*Document_, par, offset, 0, kNeverPreviousLine);
    // Both ends are set to the caret, so moving it drops the selection.
    Document_->Selection = {Document_->Caret, Document_->Caret};
    update();
}

void TSimpleDocumentWindow::keyPressEvent(QKeyEvent* event) {
    TDocument& doc = *Document_;
    const std::int32_t par = doc.Caret.ParIndex;
    const std::int32_t offset = doc.Caret.CharIndex;
    switch (event->key()) {
        case Qt::Key_Left:
            // At the start of a paragraph the caret goes to the end of the one before; in the
            // first paragraph it stays.
            if (offset > 0) MoveCaret(par, offset - 1);
            else if (par > 0) MoveCaret(par - 1, TextLength(doc, par - 1));
            return;
        case Qt::Key_Right:
            if (offset < TextLength(doc, par)) MoveCaret(par, offset + 1);
            else if (par + 1 < doc.ParagraphCount()) MoveCaret(par + 1, 0);
            return;
        // Up and Down go by paragraph, not by laid-out line. The offset is cut to the target's
        // length: from offset 12 into a paragraph of length 5 the caret lands at 5.
        case Qt::Key_Up:
            if (par > 0) MoveCaret(par - 1, std::min(offset, TextLength(doc, par - 1)));
            return;
        case Qt::Key_Down:
            if (par + 1 < doc.ParagraphCount()) MoveCaret(par + 1, std::min(offset, TextLength(doc, par + 1)));
            return;
        case Qt::Key_Home: MoveCaret(par, 0); return;
        case Qt::Key_End: MoveCaret(par, TextLength(doc, par)); return;
        default: break;
    }
    const QString text = event->text();
    // Ctrl and Alt keys are commands, never text; AltGr types.
    const bool command = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !TranslateKey(*event).AltGr;
    // Keys such as Enter, Tab and Backspace carry control characters as text; these are not
    // printable and go to the base class.
    if (!command && !text.isEmpty() && text[0].isPrint()) Type(text);
    else QWidget::keyPressEvent(event);
}

void TSimpleDocumentWindow::inputMethodEvent(QInputMethodEvent* event) {
    // Text still being composed is not shown; it enters the document once the input method commits
    // it.
    if (!event->commitString().isEmpty()) Type(event->commitString());
    event->accept();
}

void TSimpleDocumentWindow::Type(const QString& text) {
    TEditArgs args;
    args.Text = Utf8ToAnsi(text.toStdString());
    args.ReplaceSel = true;
    ExecuteEdit(Editing_->History(), ecTextInput, args);
    // The edit may have changed the modified state, so the title is renewed along with the view.
    Refresh();
}

void TSimpleDocumentWindow::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (event->button() != Qt::LeftButton) return;
    TDocument& doc = *Document_;
    const int pageHeight = doc.PageParams().ScreenPageHeight + kPageGap;
    const int y = event->position().toPoint().y() + ScrollY_ - kPageGap;
    // With pages 1000 pixels high the step is 1010, so y = 1200 falls on page index 1 at 190. The
    // gap below a page counts as part of that page.
    const std::int32_t pageIndex = y / pageHeight;
    // The sign of y has to be tested as well, because -5 / 1010 rounds to 0 and would pass for the
    // first page.
    if (y < 0 || pageIndex >= doc.PageCount()) return;
    const TPage& page = doc.GetPages(pageIndex);
    const int yOnPage = y - pageIndex * pageHeight;
    // The line under the point, else the last one above it.
    const TParLine* hit = nullptr;
    for (std::int32_t i = 0; i < page.LineCount(); ++i) {
        const TParLine& line = page.GetPageLines(i);
        // The first line is taken without a test, so a click above it still hits it. The early
        // stop relies on the lines being ordered from top to bottom.
        if (hit && doc.LayoutToScreen(line.Top) > yOnPage) break;
        hit = &line;
    }
    if (!hit) return;
    // Takes off the same gap and left margin that CaretRect adds, so that x counts from the start
    // of the text area.
    const int x = event->position().toPoint().x() - kPageGap - doc.PageParams().ScreenLeftMargin;
    MoveCaret(hit->Paragraph->ParIndex, hit->CharStart + CharIndexAtX(*hit, x, doc.Zoom));
}

void TSimpleDocumentWindow::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120, which scrolls by 60 pixels; the position does not go below
    // 0.
    ScrollY_ = std::max(0, ScrollY_ - event->angleDelta().y() / 2);
    update();
}

void TSimpleDocumentWindow::contextMenuEvent(QContextMenuEvent* event) {
    // popup returns at once, so the menu must stay alive after this call and remains the property
    // of whoever supplied it.
    if (QMenu* menu = ContextMenu ? ContextMenu() : nullptr) menu->popup(event->globalPos());
}

void TSimpleDocumentWindow::closeEvent(QCloseEvent* event) {
    if (Document_->Modified()) {
        const int answer = ShowMessageBox(FmtStr(kStrSaveChanges, Document_->FileName), TMessageKind::Confirmation,
                                          Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
        // Save runs only after Yes. Any result but kSaveDone keeps the window open, so the changes
        // are not lost with it; No closes without saving.
        if (answer == kMrCancel || (answer == kMrYes && File_->Save() != kSaveDone)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
