/*
 * Declares a dialog around a single number: the caller passes a percentage in and reads it back
 * with Percent() once the dialog closes.
 */
#pragma once
// "Proportional Font Scaling": one percentage, 1 to 1000.
#include "dialogs/record_dialog.h"

class TFontScalingDialog : public TRecordDialog {
public:
    TFontScalingDialog(std::int32_t percent, QWidget* parent = nullptr);
    std::int32_t Percent() const { return Percent_; }
    TUpDownEdit& Field() const { return *Field_; }

protected:
    void ShowFields() override;
    void ReadFields() override;

private:
    std::int32_t Percent_;
    TUpDownEdit* Field_ = nullptr;
};
