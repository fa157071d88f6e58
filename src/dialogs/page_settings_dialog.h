#pragma once
// "Page Settings": margins, paper size and orientation of a page record.
// The margins' limits follow the page size while it is edited.
#include "dialogs/record_dialog.h"
#include "model/page_params.h"

class QComboBox;
class QRadioButton;

class TPageSettingsDialog : public TRecordDialog {
public:
    explicit TPageSettingsDialog(const TPageParams& params, QWidget* parent = nullptr);

    const TPageParams& Params() const { return Params_; }

    TUpDownEdit& MarginField(int index) const { return *Margins_[index]; }  // top, bottom, left, right
    TUpDownEdit& WidthField() const { return *Width_; }
    TUpDownEdit& HeightField() const { return *Height_; }
    QComboBox& SizeList() const { return *Size_; }
    QRadioButton& PortraitButton() const { return *Portrait_; }
    QRadioButton& LandscapeButton() const { return *Landscape_; }

protected:
    void ShowFields() override;
    void ReadFields() override;

private:
    void SizeChosen(int index);
    void OrientationChosen(bool landscape);

    TPageParams Params_;
    TUpDownEdit* Margins_[4] = {};
    TUpDownEdit* Width_ = nullptr;
    TUpDownEdit* Height_ = nullptr;
    QComboBox* Size_ = nullptr;
    QRadioButton* Portrait_ = nullptr;
    QRadioButton* Landscape_ = nullptr;
};
