#pragma once
// "Picture": the shown size of one picture, as sizes and as scales. The scales
// are kept as real numbers while the dialog is open, so that typing a size
// and reading it back does not drift.
#include "dialogs/record_dialog.h"
#include "editing/format_object_operation.h"

class TPictureDialog : public TRecordDialog {
public:
    // `values` holds the unscaled width and height in twips and the scales in percent.
    TPictureDialog(const TObjectSizeValues& values, QWidget* parent = nullptr);

    // After confirmation: the unscaled sizes and the scales rounded to whole percent.
    TObjectSizeValues Values() const;

    TUpDownEdit& WidthField() const { return *Size_[0]; }
    TUpDownEdit& HeightField() const { return *Size_[1]; }
    TUpDownEdit& ScaleWidthField() const { return *Scale_[0]; }
    TUpDownEdit& ScaleHeightField() const { return *Scale_[1]; }

protected:
    void ShowFields() override;
    void ReadFields() override;

private:
    TObjectSizeValues Given_;
    std::int32_t Unscaled_[2];
    const TValidationEdit* Typed_ = nullptr;
    double ScaleOf_[2];
    TUpDownEdit* Size_[2] = {};
    TUpDownEdit* Scale_[2] = {};
};
