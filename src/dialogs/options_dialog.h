#pragma once
// "Options": the user's options on five pages, edited as a copy and handed
// back whole on OK; the copy as it stands can also be saved to an ini file.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/record_dialog.h"
#include "shell/options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;
class TOptionsHolder;

class TOptionsDialog : public TRecordDialog {
public:
    // Without `holder` "Save Settings to File..." is disabled.
    TOptionsDialog(const TOptions& options, TOptionsHolder* holder = nullptr, QWidget* parent = nullptr);
    const TOptions& Options() const { return Options_; }

    // "Save Settings to File...": the fields are checked first; false when they
    // fail, the name is not given or the file could not be written.
    bool SaveSettingsToFile();
    // The save dialog; none when cancelled.
    std::function<std::optional<std::string>()> AskIniName;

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
    void AddSaveButton(QVBoxLayout& content);

    TOptions Options_;
    std::vector<std::pair<QCheckBox*, bool*>> Checks_;
    std::vector<std::pair<TUpDownEdit*, std::int32_t*>> Numbers_;
    std::vector<std::pair<QComboBox*, std::int32_t*>> Choices_;
    TOptionsHolder* Holder_;
    std::int32_t ResHandling_ = 0;
    bool HorizontalBar_, VerticalBar_;
    QLineEdit* DocFolder_ = nullptr;
};
