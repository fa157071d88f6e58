#pragma once
// "Paragraph Format": a paragraph format, possibly with undefined attributes.
// The Left field is the paragraph's leftmost edge, so an outdent does not move it.
#include "dialogs/record_dialog.h"
#include "model/char_format.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TTabManager;
struct TFormatClipboards;

enum TLineSpacingChoice : int { lsSingle, lsOneAndHalf, lsDouble, lsAtLeast, lsExactly, lsMultiple };

class TParFormatDialog : public TRecordDialog {
public:
    // The page gives the limits of the indent and spacing fields.
    // With `clipboards`, Copy and Paste use the program's paragraph-format clipboard;
    // `tabs` holds the tab table a copied format refers to.
    TParFormatDialog(const TParFormatingState& format, std::int32_t pageWidth, std::int32_t pageHeight, bool styleMode,
                     QWidget* parent = nullptr, TFormatClipboards* clipboards = nullptr,
                     const TTabManager* tabs = nullptr);

    const TParFormatingState& Format() const { return Par_; }

    QComboBox& AlignmentList() const { return *Alignment_; }
    TUpDownEdit& LeftField() const { return *Left_; }
    TUpDownEdit& RightField() const { return *Right_; }
    QComboBox& FirstLineList() const { return *FirstKind_; }
    TUpDownEdit& FirstLineField() const { return *First_; }
    TUpDownEdit& BeforeField() const { return *Before_; }
    TUpDownEdit& AfterField() const { return *After_; }
    QComboBox& SpacingList() const { return *SpacingKind_; }
    TUpDownEdit& SpacingField() const { return *Spacing_; }
    QCheckBox& Box(int attribute) const;

    // "Set Undefined State" of the first-line and line-spacing controls.
    void SetFirstLineUndefined();
    void SetSpacingUndefined();
    void SetUndefined(int attribute);
    void CopyFormat();
    void PasteFormat();

protected:
    void ShowFields() override;
    void ReadFields() override;

private:
    void BuildIndentsPage();
    void BuildFlowPage();
    void FirstKindChosen(int kind);
    void SpacingKindChosen(int kind);
    int SpacingChoice() const;
    void ShowAll();
    std::int32_t Edge() const;

    TParFormatingState Par_;
    std::int32_t PageWidth_, PageHeight_;
    bool StyleMode_;
    TFormatClipboards* Clipboards_;
    const TTabManager* Tabs_;
    QPushButton* Paste_ = nullptr;
    QComboBox* Alignment_ = nullptr;
    TUpDownEdit* Left_ = nullptr;
    TUpDownEdit* Right_ = nullptr;
    QComboBox* FirstKind_ = nullptr;
    TUpDownEdit* First_ = nullptr;
    TUpDownEdit* Before_ = nullptr;
    TUpDownEdit* After_ = nullptr;
    QComboBox* SpacingKind_ = nullptr;
    TUpDownEdit* Spacing_ = nullptr;
    QCheckBox* Flow_[4] = {};
};
