/*
 * Declares a dialog that edits its own copy of a character format through controls for font, size,
 * styles, color, spacing, position and kerning. The control pointers start out null, so an
 * accessor may be used only once the control behind it has been built. The private handlers and
 * the three protected overrides all work on the same format copy, which a caller gets back through
 * Format().
 */
#pragma once
// "Font Format": a character format, possibly with undefined attributes, edited
// and handed back. The language never changes here: it returns undefined.
#include "dialogs/record_dialog.h"
#include "model/char_format.h"

// Forward declarations are enough because the class holds these controls by pointer and hands them
// out by reference; code that calls into a control must include its Qt header.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFontFormatDialog : public TRecordDialog {
public:
    // In style mode every attribute may be left or made undefined.
    TFontFormatDialog(const TCharFormatingState& format, bool styleMode, QWidget* parent = nullptr);

    // Refers to the dialog's own member, so the result must be copied if it is needed after the
    // dialog is gone.
    const TCharFormatingState& Format() const { return Char_; }

    QLineEdit& NameEdit() const { return *Name_; }
    TUpDownEdit& SizeField() const { return *Size_; }
    QCheckBox& Box(int attribute) const;
    QComboBox& ColorList() const { return *Color_; }
    QComboBox& SpacingList() const { return *SpacingKind_; }
    TUpDownEdit& SpacingField() const { return *Expansion_; }
    QComboBox& LocationList() const { return *LocationKind_; }
    TUpDownEdit& OffsetField() const { return *Offset_; }
    QCheckBox& KerningBox() const { return *KerningOn_; }
    TUpDownEdit& KerningField() const { return *Kerning_; }
    QCheckBox& SuperscriptBox() const { return *Super_; }
    QCheckBox& SubscriptBox() const { return *Sub_; }
    QPushButton& CopyButton() const { return *Copy_; }
    QPushButton& PasteButton() const { return *Paste_; }
    // "Set Undefined State" of the control of `attribute`.
    void SetUndefined(int attribute);

protected:
    void ShowFields() override;
    void ReadFields() override;
    bool Accept() override;

private:
    void BuildFontPage();
    void BuildSpacingPage();
    void ShowChoices();
    void ScriptChanged(bool superscript);
    void SpacingKindChosen(int kind);
    void LocationChosen(int kind);
    void KerningToggled();
    void CopyFormat();
    void PasteFormat();
    void ShowAll();
    void OfferUndefinedStates();

    // Held by value: edits do not reach the format the caller passed in.
    TCharFormatingState Char_;
    bool StyleMode_;
    std::string ShownName_;
    QLineEdit* Name_ = nullptr;
    QListWidget* Families_ = nullptr;
    TUpDownEdit* Size_ = nullptr;
    QListWidget* Sizes_ = nullptr;
    QCheckBox* Bold_ = nullptr;
    QCheckBox* Italic_ = nullptr;
    QCheckBox* Underline_ = nullptr;
    QCheckBox* Strike_ = nullptr;
    QComboBox* Color_ = nullptr;
    QCheckBox* Super_ = nullptr;
    QCheckBox* Sub_ = nullptr;
    QComboBox* SpacingKind_ = nullptr;
    TUpDownEdit* Expansion_ = nullptr;
    QComboBox* LocationKind_ = nullptr;
    TUpDownEdit* Offset_ = nullptr;
    QCheckBox* KerningOn_ = nullptr;
    TUpDownEdit* Kerning_ = nullptr;
    QPushButton* Copy_ = nullptr;
    QPushButton* Paste_ = nullptr;
};
