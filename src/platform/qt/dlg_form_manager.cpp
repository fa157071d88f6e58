/*
 * Moves values between a dialog's numeric edits and its data through two callbacks. A change
 * reported by an edit first reads the controls into the data and then writes the data back, with
 * the sender on an exclusion list. CanRefresh and CanRead answer from that list, which
 * CollectInvalid rebuilds.
 */
#include "platform/qt/dlg_form_manager.h"

#include <algorithm>

#include "platform/qt/validation_edit.h"

void TDlgFormManager::Start(const std::vector<TValidationEdit*>& edits) {
    for (TValidationEdit* edit : edits) {
        Register(*edit);
        // SetValue drops a value outside Min and Max while RangeCheck is on, so the first fill
        // would lose it.
        edit->RangeCheck = false;
    }
    if (OnSetDataToControls) OnSetDataToControls();
    for (TValidationEdit* edit : edits) edit->RangeCheck = true;
}

void TDlgFormManager::Register(TValidationEdit& edit) {
    Edits_.push_back(&edit);
    edit.OnValueChanged = [this](TValidationEdit& sender) { ControlChanged(sender); };
}

void TDlgFormManager::Release(TValidationEdit& edit) { std::erase(Excluded_, &edit); }

bool TDlgFormManager::IsExcluded(const TValidationEdit& edit) const {
    return std::find(Excluded_.begin(), Excluded_.end(), &edit) != Excluded_.end();
}

void TDlgFormManager::CollectInvalid() {
    Excluded_.clear();
    if (RefreshAll) return;
    for (TValidationEdit* edit : Edits_)
        if (!edit->IsValid() && !edit->Empty()) Excluded_.push_back(edit);
}

void TDlgFormManager::ControlChanged(TValidationEdit& sender) {
    if (!Active) return;
    if (OnGetDataFromControls) OnGetDataFromControls();
    // Excluded after the read, so the sender's new text still counts there.
    Excluded_.push_back(&sender);
    if (OnSetDataToControls) OnSetDataToControls();
    Excluded_.pop_back();
}

bool TDlgFormManager::CanRefresh(const TValidationEdit& edit) const { return !IsExcluded(edit); }

bool TDlgFormManager::CanRead(const TValidationEdit& edit) const { return !IsExcluded(edit) && !edit.Empty(); }

bool TDlgFormManager::ValidateAll() {
    for (TValidationEdit* edit : Edits_) {
        if (edit->Empty() || edit->IsValid()) continue;
        edit->ReportError();
        return false;
    }
    return true;
}
