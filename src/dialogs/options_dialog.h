#pragma once
// "Options": the user's options on five pages, edited as a copy and handed
// back whole on OK.
#include <utility>
#include <vector>

#include "dialogs/record_dialog.h"
#include "shell/options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

class TOptionsDialog : public TRecordDialog {
public:
    TOptionsDialog(const TOptions& options, QWidget* parent = nullptr);
    const TOptions& Options() const { return Options_; }

protected:
    void ShowFields() override;
    void ReadFields() override;

private:
    void AddChecks(QVBoxLayout& page, std::initializer_list<std::pair<int, bool*>> checks);
    TUpDownEdit* AddNumber(QVBoxLayout& page, int labelId, std::int32_t* value, std::int32_t min, std::int32_t max,
                           int tailId = 0);
    // Without a label when `labelId` is 0.
    QComboBox* AddChoice(QVBoxLayout& page, int labelId, std::int32_t* value, std::initializer_list<int> choices);
    void BuildGeneral();
    void BuildEdit();
    void BuildLoadSave();
    void BuildView();
    void BuildCalculator();

    TOptions Options_;
    std::vector<std::pair<QCheckBox*, bool*>> Checks_;
    std::vector<std::pair<TUpDownEdit*, std::int32_t*>> Numbers_;
    std::vector<std::pair<QComboBox*, std::int32_t*>> Choices_;
    std::int32_t ResHandling_ = 0;
    QLineEdit* DocFolder_ = nullptr;
};
