#pragma once
// "Date & Time": which of the date and time formats to insert, and which two
// are the defaults of the Date and Time commands.
#include "dialogs/record_dialog.h"
#include "foundation/date_time_format.h"

class QListWidget;

struct TDateTimeChoice {
    std::int32_t Format = 0;       // 0..27
    std::int32_t DefaultDate = 0;
    std::int32_t DefaultTime = 24;
};

class TDateTimeDialog : public TRecordDialog {
public:
    TDateTimeDialog(const TDateTimeChoice& choice, const TDateTimeValue& now, QWidget* parent = nullptr);
    TDateTimeChoice Choice() const;
    QListWidget& FormatList() const { return *List_; }
    void MakeDefaultDate();
    void MakeDefaultTime();

protected:
    void ShowFields() override {}
    void ReadFields() override {}

private:
    void ShowMarks();

    TDateTimeChoice Choice_;
    TDateTimeValue Now_;
    QListWidget* List_ = nullptr;
};

// The current local date and time.
TDateTimeValue LocalNow();
