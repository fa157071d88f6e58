// The document window's keyboard: hot keys first, then the navigation keys,
// Esc, and typed text (from key events and from input methods).
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "editing/edit_dispatcher.h"
#include "editing/scoped_doc_state.h"
#include "foundation/hot_key_table.h"
#include "model/document.h"
#include "platform/code_pages.h"
#include "shell/ansi_text.h"
#include "view/document_form.h"
#include "view/typed_text.h"

namespace {

std::optional<TNavigationKey> NavigationKeyOf(std::uint32_t vk) {
    switch (vk) {
    case kVkLeft: return TNavigationKey::Left;
    case kVkRight: return TNavigationKey::Right;
    case kVkUp: return TNavigationKey::Up;
    case kVkDown: return TNavigationKey::Down;
    case kVkHome: return TNavigationKey::Home;
    case kVkEnd: return TNavigationKey::End;
    case kVkPrior: return TNavigationKey::PageUp;
    case kVkNext: return TNavigationKey::PageDown;
    default: return std::nullopt;
    }
}

}  // namespace

void TDocumentForm::keyPressEvent(QKeyEvent* event) {
    if (Doc_ == nullptr) return;
    const TKeyStroke stroke = TranslateKey(*event);
    // Keys pressed with the right Alt are characters, never hot keys.
    if (!stroke.AltGr && HotKeys && HotKeys(stroke)) return;
    if (stroke.VirtualKey == kVkEscape) {
        Escape();
        return;
    }
    if (NavigationKey(stroke)) return;
    DesiredX_.X.reset();
    if (stroke.VirtualKey == kVkInsert && stroke.Shift == 0) {
        Options_.Overwrite = !Options_.Overwrite;
        return;
    }
    const bool chord = (stroke.Shift & (kHotKeyCtrl | kHotKeyAlt)) != 0 && !stroke.AltGr;
    if (!chord && !event->text().isEmpty()) {
        TypeText(event->text());
        return;
    }
    event->ignore();
}

void TDocumentForm::keyReleaseEvent(QKeyEvent* event) {
    // Ctrl switches a text drag between moving and copying while it runs.
    if (Mouse_.Dragging && event->key() == Qt::Key_Control) Mouse_.Copy = false;
    QWidget::keyReleaseEvent(event);
}

bool TDocumentForm::NavigationKey(const TKeyStroke& stroke) {
    const std::optional<TNavigationKey> key = NavigationKeyOf(stroke.VirtualKey);
    if (!key || (stroke.Shift & kHotKeyAlt) != 0) return false;
    if (Mouse_.Active) CancelMouseMode();
    NavigateByKey(*Doc_, *key, (stroke.Shift & kHotKeyCtrl) != 0, (stroke.Shift & kHotKeyShift) != 0, DesiredX_);
    AfterInput();
    return true;
}

void TDocumentForm::TypeText(const QString& text) {
    const std::u32string characters = text.toStdU32String();
    for (const std::uint8_t byte : TypedBytes(characters, CharSetForCodePage(AnsiCodePage()))) {
        if (Doc_ == nullptr) return;
        TypeByte(byte);
    }
}

void TDocumentForm::TypeByte(std::uint8_t byte) {
    TEditArgs args;
    args.Text.assign(1, static_cast<char>(byte));
    args.ReplaceSel = true;
    args.Overwrite = Options_.Overwrite;
    const TScopedDocState typing(*Doc_, dsTyping);
    const TScopedDocState keepFont(*Doc_, dsKeepInsertFont, KeepsInsertFont(byte));
    Edit(ecTextInput, args);
}

void TDocumentForm::Escape() {
    if (Mouse_.Active) {
        CancelMouseMode();
        return;
    }
    if (MouseMode != mmNormal) {
        MouseMode = mmNormal;
        UpdateCursor(LastMouse_, QGuiApplication::keyboardModifiers());
        return;
    }
    // Leaving "Hide All" and the preview are the main window's, through its Esc command.
}

void TDocumentForm::inputMethodEvent(QInputMethodEvent* event) {
    if (Doc_ != nullptr && !event->commitString().isEmpty()) TypeText(event->commitString());
    event->accept();
}

QVariant TDocumentForm::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return Doc_ != nullptr;
    case Qt::ImCursorRectangle: return CaretClientRect();
    case Qt::ImSurroundingText: {
        if (Doc_ == nullptr) return QString();
        const TFlexibleString& plain = Doc_->GetParagraphs(Doc_->Caret.ParIndex).PlainText();
        std::string text;
        for (std::int32_t i = 0; i + 1 < plain.Length(); ++i) text += static_cast<char>(plain[i] < 32 ? ' ' : plain[i]);
        return QString::fromStdString(AnsiToUtf8(text));
    }
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return Doc_ != nullptr ? Doc_->Caret.CharIndex : 0;
    default: return QWidget::inputMethodQuery(query);
    }
}
