// The document window's keyboard: hot keys first, then the navigation keys,
// Esc, and typed text (from key events and from input methods).
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "editing/edit_dispatcher.h"
#include "editing/scoped_doc_state.h"
#include "editing/sound_events.h"
#include "foundation/hot_key_table.h"
#include "model/document.h"
#include "model/style.h"
#include "model/style_list.h"
#include "shell/ansi_text.h"
#include "view/document_form.h"
#include "view/typed_text.h"
#include "view/window_events.h"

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

// A style's hot key is kept in the toolkit's shortcut encoding.
std::uint16_t ShortCutOf(const TKeyStroke& stroke) {
    // The key code is cut to its low byte and the modifiers are ORed in, which makes the result
    // directly comparable with a style's stored HotKey.
    std::uint16_t code = static_cast<std::uint16_t>(stroke.VirtualKey & 0xFF);
    if ((stroke.Shift & kHotKeyShift) != 0) code |= kShortCutShift;
    if ((stroke.Shift & kHotKeyCtrl) != 0) code |= kShortCutCtrl;
    if ((stroke.Shift & kHotKeyAlt) != 0) code |= kShortCutAlt;
    return code;
}

}  // namespace

void TDocumentForm::keyPressEvent(QKeyEvent* event) {
    if (Doc_ == nullptr) return;
    // Ctrl switches a text drag between moving and copying while it runs.
    if (event->key() == Qt::Key_Control && Mouse_.Dragging) {
        // Copy is set before the cursor is refreshed, because UpdateCursor chooses the shape from
        // it.
        Mouse_.Copy = true;
        UpdateCursor(LastMouse_, event->modifiers());
        return;
    }
    const TKeyStroke stroke = TranslateKey(*event);
    // Keys pressed with the right Alt are characters, never hot keys.
    if (!stroke.AltGr && HotKeys && HotKeys(stroke)) return;
    // Styles are asked after HotKeys, so a command bound to the same stroke wins.
    if (!stroke.AltGr && StyleHotKey(stroke)) return;
    if (stroke.VirtualKey == kVkEscape) {
        Escape();
        return;
    }
    if (NavigationKey(stroke)) return;
    // A key that gets this far is no navigation key, so the x kept between NavigateByKey calls is
    // dropped and the next such call starts without it.
    DesiredX_.X.reset();
    // With a HostOverwrite callback the host owns the overwrite state, so Insert does not toggle
    // the option here.
    if (stroke.VirtualKey == kVkInsert && stroke.Shift == 0 && !HostOverwrite) {
        Options_.Overwrite = !Options_.Overwrite;
        return;
    }
    // AltGr can report itself as Ctrl+Alt; such a stroke is no chord and its text is typed.
    const bool chord = (stroke.Shift & (kHotKeyCtrl | kHotKeyAlt)) != 0 && !stroke.AltGr;
    if (!chord && !event->text().isEmpty()) {
        if (const std::optional<std::int32_t> sound = TypingEvent(stroke.VirtualKey)) PlaySoundEvent(*sound);
        TypeText(event->text());
        return;
    }
    event->ignore();
}

void TDocumentForm::keyReleaseEvent(QKeyEvent* event) {
    if (Mouse_.Dragging && event->key() == Qt::Key_Control) {
        Mouse_.Copy = false;
        UpdateCursor(LastMouse_, event->modifiers());
    }
    QWidget::keyReleaseEvent(event);
}

bool TDocumentForm::StyleHotKey(const TKeyStroke& stroke) {
    // A stroke without modifiers is never looked up, so plain typing cannot apply a style.
    if (stroke.VirtualKey == 0 || stroke.Shift == 0) return false;
    const std::uint16_t code = ShortCutOf(stroke);
    const TStyleList& styles = Doc_->Styles();
    for (std::int32_t i = 0; i < styles.Count(); ++i) {
        if (styles.GetStyles(i).HotKey != code) continue;
        TEditArgs args;
        const TDocSelection& selection = Doc_->Selection;
        // The range is given in whole paragraphs: a selection from paragraph 2 to 4 becomes {2, 0}
        // to {4, 0}, and without one the caret's paragraph is both ends. If two styles share a
        // key, the first in the list is applied.
        args.From = {selection.IsEmpty() ? Doc_->Caret.ParIndex : selection.Start.ParIndex, 0};
        args.To = {selection.IsEmpty() ? Doc_->Caret.ParIndex : selection.End.ParIndex, 0};
        args.Value = i;
        args.Flags = 1;  // with the style's character attributes
        Edit(ecApplyStyle, args);
        return true;
    }
    return false;
}

bool TDocumentForm::NavigationKey(const TKeyStroke& stroke) {
    const std::optional<TNavigationKey> key = NavigationKeyOf(stroke.VirtualKey);
    // With Alt held the key is not navigation; false lets keyPressEvent go on with it.
    if (!key || (stroke.Shift & kHotKeyAlt) != 0) return false;
    // A running mouse operation ends before the caret moves, so its feedback and drag state do not
    // outlive the move.
    if (Mouse_.Active) CancelMouseMode();
    NavigateByKey(*Doc_, *key, (stroke.Shift & kHotKeyCtrl) != 0, (stroke.Shift & kHotKeyShift) != 0, DesiredX_);
    AfterInput();
    return true;
}

void TDocumentForm::TypeText(const QString& text) {
    // UTF-32 turns a surrogate pair into one character. Doc_ and the caret's font are read again
    // on each turn, because the edit before may have changed them.
    for (const char32_t ch : text.toStdU32String()) {
        if (Doc_ == nullptr) return;
        const std::int32_t font = Doc_->CaretFormat.Char[caFont];
        const std::optional<TTypedChar> typed = PlaceTypedChar(ch, font);
        // A character with no place in a font is skipped, and the rest of the text still goes in.
        if (!typed) continue;
        if (typed->Font == font) TypeByte(typed->Byte);
        else TypeInFont(typed->Byte, typed->Font);
    }
}

void TDocumentForm::TypeByte(std::uint8_t byte) {
    TEditArgs args;
    args.Text.assign(1, static_cast<char>(byte));
    args.ReplaceSel = true;
    args.Overwrite = HostOverwrite ? HostOverwrite() : Options_.Overwrite;
    // Both states are named locals so that they last through the Edit call and are undone on
    // return.
    const TScopedDocState typing(*Doc_, dsTyping);
    const TScopedDocState keepFont(*Doc_, dsKeepInsertFont, KeepsInsertFont(byte));
    Edit(ecTextInput, args);
}

// A character the caret's font cannot hold goes in as a run of a font that can;
// the text after it keeps its own font.
void TDocumentForm::TypeInFont(std::uint8_t byte, std::int32_t font) {
    TEditArgs args;
    // The font tag has to come before the byte, as it sets the font for the data after it.
    args.Stream.AppendTag(caFont, font);
    args.Stream.AppendData(&byte, 1);
    args.ReplaceSel = true;
    const TScopedDocState typing(*Doc_, dsTyping);
    Edit(ecInsertStream, args);
}

void TDocumentForm::Escape() {
    // One Esc undoes one level: the running operation first, and only the next press leaves the
    // mouse mode.
    if (Mouse_.Active) {
        CancelMouseMode();
        return;
    }
    if (MouseMode() != mmNormal) {
        SetMouseMode(mmNormal);
        UpdateCursor(LastMouse_, QGuiApplication::keyboardModifiers());
        return;
    }
    // Leaving "Hide All" and the preview are the main window's, through its Esc command.
}

void TDocumentForm::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text enters the document; an event carrying just a composition in progress
    // changes nothing.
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
        // The loop stops one short of Length(), leaving out the paragraph's last character.
        // Control codes become spaces instead of being dropped, so the characters after them keep
        // their places: A, tab, B is reported as "A B".
        for (std::int32_t i = 0; i + 1 < plain.Length(); ++i) text += static_cast<char>(plain[i] < 32 ? ' ' : plain[i]);
        return QString::fromStdString(AnsiToUtf8(text));
    }
    case Qt::ImCursorPosition:
    // Both queries give the caret, so an input method sees no selection.
    case Qt::ImAnchorPosition: return Doc_ != nullptr ? Doc_->Caret.CharIndex : 0;
    default: return QWidget::inputMethodQuery(query);
    }
}
