#pragma once
// "Page Numbering": whether pages are numbered, where, how, and from which page.
#include "dialogs/record_dialog.h"
#include "shell/options.h"

class QCheckBox;
class QComboBox;

class TPageNumberingDialog : public TRecordDialog {
public:
    TPageNumberingDialog(const TPageNumOptions& options, QWidget* parent = nullptr);
    const TPageNumOptions& Options() const { return Options_; }

    QCheckBox& NumberBox() const { return *Provide_; }
    QComboBox& FormatList() const { return *Format_; }
    QComboBox& PositionList() const { return *Position_; }
    QComboBox& AlignmentList() const { return *Align_; }
    TUpDownEdit& StartField() const { return *Start_; }
    TUpDownEdit& HideField() const { return *Hide_; }

protected:
    void ShowFields() override;
    void ReadFields() override;

private:
    void ShowEnabled();

    TPageNumOptions Options_;
    QCheckBox* Provide_ = nullptr;
    QComboBox* Format_ = nullptr;
    QComboBox* Position_ = nullptr;
    QComboBox* Align_ = nullptr;
    TUpDownEdit* Start_ = nullptr;
    TUpDownEdit* Hide_ = nullptr;
};

// The numbers 1 to 7 in page-number format `format`, then an ellipsis.
QString PageNumberSample(int format);
