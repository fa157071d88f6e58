#pragma once
// Keeps a dialog's data and its numeric edits in step: a change in one edit
// recomputes the others, while the edit being typed in, and any edit holding
// invalid text, keeps its text.
#include <functional>
#include <vector>

class TValidationEdit;

class TDlgFormManager {
public:
    // Registers the edits, fills them once with range checks off, then switches the checks on.
    void Start(const std::vector<TValidationEdit*>& edits);
    void Register(TValidationEdit& edit);
    void Release(TValidationEdit& edit);
    // Excludes every registered edit that is neither valid nor empty (unless RefreshAll).
    void CollectInvalid();
    // The edits' OnValueChanged: recompute the dependent fields around the sender.
    void ControlChanged(TValidationEdit& sender);
    bool CanRefresh(const TValidationEdit& edit) const;
    bool CanRead(const TValidationEdit& edit) const;
    // The first edit in registration order that is neither empty nor valid reports its error.
    bool ValidateAll();

    bool Active = false;
    bool RefreshAll = false;
    std::function<void()> OnGetDataFromControls;
    std::function<void()> OnSetDataToControls;

private:
    bool IsExcluded(const TValidationEdit& edit) const;

    std::vector<TValidationEdit*> Edits_;
    std::vector<TValidationEdit*> Excluded_;
};
