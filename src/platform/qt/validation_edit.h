#pragma once
// A one-line edit holding a fixed-point number and its unit. Invalid text is
// not an error of the edit: it stays, the value keeps its last valid state, and
// the dialog reports it when the user confirms.
#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TValidationEdit : public QLineEdit {
public:
    explicit TValidationEdit(QWidget* parent = nullptr);

    void SetValue(std::int32_t value);
    void SetEmpty(bool empty);
    void SetNrOfDigitsAfterSeparator(int n);
    void SetTailString(const std::string& tail);
    bool IsValid() const;
    // Focuses the edit and warns that its text is no number or out of range.
    void ReportError();
    std::string ValueText() const;
    std::string FormatValue(std::int32_t value) const;

    std::int32_t Value() const { return Value_; }
    bool Empty() const { return Empty_; }
    int NrOfDigitsAfterSeparator() const { return Digits_; }

    std::int32_t Min = 0;
    std::int32_t Max = 100;
    std::string EditedObjectName;
    bool FocusOnError = true;
    // While off, values outside Min..Max are taken (dialogs fill in their first values so).
    bool RangeCheck = true;
    // While off, edits of the text are not parsed.
    bool TrackChanges = true;
    std::function<void(TValidationEdit&)> OnValueChanged;
    std::function<void(TValidationEdit&)> OnFocusOnError;

private:
    void ShowValue();
    void TextEdited();
    char Separator() const;
    std::string AnsiText() const;
    std::optional<std::int32_t> ParsedText() const;

    std::int32_t Value_ = 0;
    bool Empty_ = false;
    int Digits_ = 2;
    std::string Tail_;
};
