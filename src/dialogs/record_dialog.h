#pragma once
// What every dialog that edits one record shares: its pages, its numeric
// fields under one form manager, and OK and Cancel. A field that fails the
// check on OK brings its page to the front and keeps the dialog open.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/qt/dlg_buttons.h"
#include "platform/qt/dlg_form_manager.h"

class QBoxLayout;
class QCheckBox;
class QTabWidget;
class TUpDownEdit;

struct TFieldSpec {
    int NameId = 0;  // the field's name in the messages
    int Digits = 0;
    std::string Tail;
    std::int32_t Min = 0, Max = 100;
    std::int32_t Increment = 1;
};

class TRecordDialog : public QDialog {
public:
    TRecordDialog(int captionId, QWidget* parent);

    // Checks the fields and takes the record from the controls; false keeps the dialog open.
    bool Confirm();
    // The dialog's tab pages; none in a dialog of one page.
    QTabWidget* Pages() const { return Pages_; }
    int PageIndex() const;
    void SetPageIndex(int index);
    TDlgButtons& DialogButtons() { return *Buttons_; }
    TDlgFormManager Form;

protected:
    QWidget* AddPage(int titleId);
    // A numeric field with its arrows, in a widget of its own for a layout.
    TUpDownEdit* NewField(const TFieldSpec& spec, QWidget*& row);
    // Puts `content` above the buttons and fixes the size.
    void Finish(QLayout* content);
    // In style mode: the control's popup "Set Undefined State" runs `makeUndefined`.
    void OfferUndefined(QWidget& control, std::function<void()> makeUndefined);
    // Registers the fields and fills them once.
    void StartForm(const std::vector<TValidationEdit*>& edits);
    virtual void ShowFields() = 0;
    virtual void ReadFields() = 0;
    // After the fields were checked: false keeps the dialog open.
    virtual bool Accept() { return true; }

private:
    void ShowPageOf(QWidget& control);

    QTabWidget* Pages_ = nullptr;
    TDlgButtons* Buttons_;
};

// A check box's state for an attribute: 1 checked, 0 unchecked, undefined grey.
void ShowTristate(QCheckBox& box, std::int32_t value, bool greyAllowed);
std::int32_t TristateValue(const QCheckBox& box);
