/*
 * Keeps an integer value and the text that shows it in step. SetValue formats the value into the
 * edit, while typing comes back through TextEdited, which stores the value if the text is valid.
 * Both report through OnValueChanged. Typed text that fails the test stays in the edit, and Value_
 * keeps the last accepted number.
 */
#include "platform/qt/validation_edit.h"

#include <QLocale>

#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "platform/code_pages.h"
#include "platform/numeric_edit_text.h"

TValidationEdit::TValidationEdit(QWidget* parent) : QLineEdit(parent) {
    resize(70, sizeHint().height());
    setText("0");
    // textEdited fires for typing but not for setText, so ShowValue does not come back here.
    connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
}

char TValidationEdit::Separator() const {
    const QString point = locale().decimalPoint();
    // A decimal point of several characters or beyond ASCII falls back to '.'.
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}

std::string TValidationEdit::AnsiText() const { return EncodeFromUtf8(text().toStdString(), kDefaultCharSet); }

std::optional<std::int32_t> TValidationEdit::ParsedText() const {
    return ParseNumericText(AnsiText(), Tail_, Digits_, Separator());
}

std::string TValidationEdit::ValueText() const { return NumericValueText(AnsiText(), Tail_, Digits_, Separator()); }

std::string TValidationEdit::FormatValue(std::int32_t value) const {
    return FormatNumericValue(value, Tail_, Digits_, Separator());
}

bool TValidationEdit::IsValid() const {
    auto value = ParsedText();
    return value && (!RangeCheck || (*value >= Min && *value <= Max));
}

void TValidationEdit::ShowValue() { setText(QString::fromStdString(DecodeToUtf8(FormatValue(Value_), kDefaultCharSet))); }

void TValidationEdit::SetValue(std::int32_t value) {
    if (RangeCheck && (value < Min || value > Max)) return;
    // The text is compared too: setting 5 again over unreadable text must still restore it.
    if (IsValid() && !Empty_ && Value_ == value && ParsedText() == value) return;
    Value_ = value;
    Empty_ = false;
    ShowValue();
    if (OnValueChanged) OnValueChanged(*this);
}

void TValidationEdit::SetEmpty(bool empty) {
    Empty_ = empty;
    if (empty) {
        const bool tracking = TrackChanges;
        TrackChanges = false;
        clear();
        TrackChanges = tracking;
    } else {
        ShowValue();
    }
}

void TValidationEdit::SetNrOfDigitsAfterSeparator(int n) {
    Digits_ = n;
    ShowValue();
}

void TValidationEdit::SetTailString(const std::string& tail) {
    Tail_ = tail;
    ShowValue();
}

void TValidationEdit::TextEdited() {
    if (!TrackChanges) return;
    if (IsValid()) Value_ = *ParsedText();
    Empty_ = false;
    // Invalid text is reported as well, so listeners must ask IsValid.
    if (OnValueChanged) OnValueChanged(*this);
}

void TValidationEdit::ReportError() {
    if (FocusOnError) {
        if (OnFocusOnError) OnFocusOnError(*this);
        if (isEnabled() && isVisible()) setFocus();
    }
    auto value = ParsedText();
    // Unreadable text and a number out of range get different warnings; the latter names both
    // limits.
    if (!value) ShowWarning(FmtStr(kStrInvalidValue, EditedObjectName));
    else ShowWarning(FmtStr(kStrValueOutOfRange, EditedObjectName, FormatValue(Min), FormatValue(Max)));
}
