/*
 * Shows one percentage in a numeric field and copies it between that field and Percent_, leaving
 * it to the form to say when each direction is allowed.
 */
#include "dialogs/font_scaling_dialog.h"

#include <QHBoxLayout>
#include <QLabel>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "model/measurements.h"
#include "platform/qt/up_down_edit.h"

TFontScalingDialog::TFontScalingDialog(std::int32_t percent, QWidget* parent)
    : TRecordDialog(dsScalingCaption, parent), Percent_(percent) {
    auto* row = new QHBoxLayout;
    QWidget* fieldRow = nullptr;
    Field_ = NewField({dsScalingField, 0, TMeasurementsManager::PercentSuffix(), 1, 1000, 1}, fieldRow);
    row->addWidget(Buddy(dsScaleBy, Field_, this));
    row->addWidget(fieldRow);
    Finish(row);
    // Field_ must be set by now, because ShowFields and ReadFields dereference it without a test.
    StartForm({Field_});
}

void TFontScalingDialog::ShowFields() {
    if (Form.CanRefresh(*Field_)) Field_->SetValue(Percent_);
}

void TFontScalingDialog::ReadFields() {
    // When the field cannot be read, Percent_ keeps its last value.
    if (Form.CanRead(*Field_)) Percent_ = Field_->Value();
}
