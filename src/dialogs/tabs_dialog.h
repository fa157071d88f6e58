#pragma once
// "Tabs": a private copy of one tab table and the default tab interval. On
// confirmation the copy joins the document's tab tables (an equal one is reused).
#include <optional>

#include "dialogs/record_dialog.h"
#include "model/tab_table.h"

class QButtonGroup;
class QListWidget;
class QPushButton;
class TTabManager;

class TTabsDialog : public TRecordDialog {
public:
    // `tabTable` -1 for none; in style mode the default interval is not shown, and
    // an undefined table stays undefined until a stop is added.
    TTabsDialog(TTabManager& tabs, std::int32_t defaultInterval, std::int32_t tabTable, bool styleMode,
                QWidget* parent = nullptr);

    std::int32_t DefaultInterval() const { return Interval_; }
    // After confirmation: the table's index in the tab manager, -1 for an empty
    // table, undefined when left or made so in style mode.
    std::int32_t TabTable() const { return Result_; }
    const TTabTable& Stops() const { return Table_; }
    int Selected() const;

    // Add... and Modify... once the position was asked for.
    void AddStop(std::int32_t position);
    void ModifyStop(std::int32_t position);
    void DeleteStop();
    // Style mode's "Set Undefined State": no stops of the style's own.
    void MakeUndefined();
    bool Undefined() const { return Undefined_; }
    void SetKind(int kind);
    void SetLeader(int leader);

    QListWidget& PositionList() const { return *List_; }
    TUpDownEdit& IntervalField() const { return *IntervalField_; }

protected:
    void ShowFields() override;
    void ReadFields() override;
    bool Accept() override;

private:
    void ShowStops(std::int32_t selectPosition);
    void ShowSelected();
    std::optional<std::int32_t> AskPosition(std::optional<std::int32_t> position);

    TTabManager& Tabs_;
    TTabTable Table_;
    std::int32_t Interval_;
    std::int32_t Result_ = -1;
    bool StyleMode_;
    bool Undefined_;
    QListWidget* List_ = nullptr;
    TUpDownEdit* IntervalField_ = nullptr;
    QPushButton* Modify_ = nullptr;
    QPushButton* Delete_ = nullptr;
    QButtonGroup* Kinds_ = nullptr;
    QButtonGroup* Leaders_ = nullptr;
};

// The "Tab Position" dialog: one position, empty at first when none is given.
class TTabPositionDialog : public TRecordDialog {
public:
    TTabPositionDialog(std::optional<std::int32_t> position, QWidget* parent = nullptr);
    std::int32_t Position() const { return Position_; }
    TUpDownEdit& PositionField() const { return *Field_; }

protected:
    void ShowFields() override;
    void ReadFields() override;
    bool Accept() override;

private:
    std::optional<std::int32_t> Given_;
    std::int32_t Position_ = 0;
    TUpDownEdit* Field_ = nullptr;
};
