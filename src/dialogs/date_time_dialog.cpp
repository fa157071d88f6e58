/*
 * Shows one moment in each date and time format and lets the user pick a format to insert and two
 * defaults. A list row is the format's index in kDateTimeFormats, so the rows must keep the
 * table's order. The buttons change the defaults in Choice_ at once, while the format to insert is
 * read from the list when Choice() is called. A caller should therefore take the result only after
 * the dialog was accepted.
 */
#include "dialogs/date_time_dialog.h"

#include <QDateTime>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "foundation/date_time_format.h"

TDateTimeDialog::TDateTimeDialog(const TDateTimeChoice& choice, const TDateTimeValue& now, QWidget* parent)
    : TRecordDialog(dsDateTimeCaption, parent), Choice_(choice), Now_(now) {
    auto* grid = new QGridLayout;
    List_ = new QListWidget(this);
    List_->setMinimumWidth(380);
    for (const char* format : kDateTimeFormats)
        List_->addItem(AnsiToQString(FormatDateTime(format, Now_, EnglishDateTimeLocale())));
    auto* date = new QPushButton(StringTableText(dsDefaultDate), this);
    auto* time = new QPushButton(StringTableText(dsDefaultTime), this);
    grid->addWidget(Buddy(dsAvailableFormats, List_, this), 0, 0);
    grid->addWidget(List_, 1, 0, 3, 1);
    grid->addWidget(date, 1, 1);
    grid->addWidget(time, 2, 1);
    connect(date, &QPushButton::clicked, this, [this] { MakeDefaultDate(); });
    connect(time, &QPushButton::clicked, this, [this] { MakeDefaultTime(); });
    connect(List_, &QListWidget::itemDoubleClicked, this, [this] { DialogButtons().Button(TDlgButton::OK)->click(); });
    const int count = static_cast<int>(kDateTimeFormats.size());
    // A stored format outside the table selects the first row.
    List_->setCurrentRow(Choice_.Format >= 0 && Choice_.Format < count ? Choice_.Format : 0);
    ShowMarks();
    Finish(grid);
    StartForm({});
}

TDateTimeChoice TDateTimeDialog::Choice() const {
    TDateTimeChoice choice = Choice_;
    // currentRow() is -1 when no row is current; format 0 stands in then.
    choice.Format = std::max(List_->currentRow(), 0);
    return choice;
}

void TDateTimeDialog::MakeDefaultDate() {
    Choice_.DefaultDate = std::max(List_->currentRow(), 0);
    ShowMarks();
}

void TDateTimeDialog::MakeDefaultTime() {
    Choice_.DefaultTime = std::max(List_->currentRow(), 0);
    ShowMarks();
}

// "D" before the default date format, "T" before the default time format, in bold.
void TDateTimeDialog::ShowMarks() {
    for (int i = 0; i < List_->count(); ++i) {
        QString mark = i == Choice_.DefaultDate ? "D" : " ";
        mark += i == Choice_.DefaultTime ? "T" : " ";
        QListWidgetItem* item = List_->item(i);
        // The text is built anew instead of adding to what the item shows, so marks from an
        // earlier call disappear. The mark is two characters wide: "D ", " T", "DT" or two spaces.
        item->setText(mark + "  " + AnsiToQString(FormatDateTime(kDateTimeFormats[static_cast<std::size_t>(i)], Now_,
                                                                   EnglishDateTimeLocale())));
        QFont font = item->font();
        font.setBold(mark.trimmed().size() > 0);
        item->setFont(font);
    }
}

TDateTimeValue LocalNow() {
    // A single reading supplies both date and time; two readings could fall on either side of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()};
}
