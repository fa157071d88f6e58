/*
 * Edits a set of tab stops in Table_, a working copy, and turns it into an index of the shared
 * TTabManager only on confirmation. Row n of the list widget is stop n of the table, so whatever
 * adds, moves or removes a stop ends in ShowStops, which refills the list and selects by position.
 * Changes of kind or leader replace the selected stop in place. In style mode the stops may also
 * be undefined, which is kept apart from having none. A second, small dialog asks for a single
 * position.
 */
#include "dialogs/tabs_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dialog_text.h"
#include "dialogs/unit_fields.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/measurements.h"
#include "model/tab_manager.h"
#include "platform/qt/up_down_edit.h"

namespace {
// In twips, and shared by the default interval and the position field, which both show them
// converted to the current unit.
constexpr std::int32_t kMinInterval = 15, kMaxInterval = 31680;
constexpr int kTabLimitMessage = 2520;

// Button ids count from 0 in the order of `ids` and are used directly as tab kinds and leaders, so
// the texts must be listed in the order of those constants. The box comes back separately because
// the caller places it in its layout.
QButtonGroup* RadioColumn(QWidget* parent, int titleId, std::initializer_list<int> ids, QGroupBox*& box) {
    box = new QGroupBox(StringTableText(titleId), parent);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (int text : ids) {
        auto* button = new QRadioButton(StringTableText(text), box);
        group->addButton(button, id++);
        column->addWidget(button);
    }
    return group;
}
}  // namespace

// Undefined_ can start as true only in style mode; there it tells a style that says nothing about
// tabs from one whose table is empty.
TTabsDialog::TTabsDialog(TTabManager& tabs, std::int32_t defaultInterval, std::int32_t tabTable, bool styleMode,
                         QWidget* parent)
    : TRecordDialog(dsTabsCaption, parent),
      Tabs_(tabs),
      Interval_(defaultInterval),
      StyleMode_(styleMode),
      Undefined_(styleMode && !IsDefinedAttribute(tabTable)) {
    // An index outside the manager's range, such as -1, leaves Table_ empty.
    if (tabTable >= 0 && tabTable < tabs.TabTableCount()) Table_.Assign(tabs.GetTabTables(tabTable));
    auto* grid = new QGridLayout;
    List_ = new QListWidget(this);
    grid->addWidget(Buddy(dsTabPositions, List_, this), 0, 0);
    grid->addWidget(List_, 1, 0, 4, 1);
    auto* add = new QPushButton(StringTableText(dsAdd), this);
    Modify_ = new QPushButton(StringTableText(dsModify), this);
    Delete_ = new QPushButton(StringTableText(dsDelete), this);
    grid->addWidget(add, 1, 1);
    grid->addWidget(Modify_, 2, 1);
    grid->addWidget(Delete_, 3, 1);
    QGroupBox *kindBox, *leaderBox;
    Kinds_ = RadioColumn(this, dsTabKindBox, {dsTabLeft, dsTabCenter, dsTabRight, dsTabDecimal, dsTabBar}, kindBox);
    Leaders_ = RadioColumn(this, dsTabLeaderBox, {dsLeaderNone, dsLeaderDots, dsLeaderHyphens, dsLeaderUnderline}, leaderBox);
    grid->addWidget(kindBox, 0, 2, 5, 1);
    grid->addWidget(leaderBox, 0, 3, 5, 1);
    QWidget* intervalRow = nullptr;
    IntervalField_ = NewField({dsDefaultTabField, 2, UnitTail(), TwipsToField(kMinInterval), TwipsToField(kMaxInterval), 10},
                              intervalRow);
    grid->addWidget(Buddy(dsDefaultTabs, IntervalField_, this), 5, 0);
    grid->addWidget(intervalRow, 5, 1, 1, 2);
    if (StyleMode_) intervalRow->hide();

    connect(add, &QPushButton::clicked, this, [this] {
        // Tested before asking, so the user doesn't enter a position that can't be added.
        if (Table_.Count() >= kMaxTabStops) {
            ShowWarning(FmtStr(kTabLimitMessage, kMaxTabStops));
            return;
        }
        if (auto position = AskPosition(std::nullopt)) AddStop(*position);
    });
    // Shared by the Modify button and a double click on a stop.
    const auto modify = [this] {
        if (Selected() < 0) return;
        if (auto position = AskPosition(Table_.GetTabStops(Selected()).Position())) ModifyStop(*position);
    };
    connect(Modify_, &QPushButton::clicked, this, modify);
    connect(List_, &QListWidget::itemDoubleClicked, this, modify);
    connect(Delete_, &QPushButton::clicked, this, [this] { DeleteStop(); });
    connect(List_, &QListWidget::currentRowChanged, this, [this] { ShowSelected(); });
    // idClicked reports the user's clicks but not setChecked, so ShowSelected can set the buttons
    // without changing the stop.
    connect(Kinds_, &QButtonGroup::idClicked, this, [this](int kind) { SetKind(kind); });
    connect(Leaders_, &QButtonGroup::idClicked, this, [this](int leader) { SetLeader(leader); });
    if (StyleMode_)
        for (QWidget* control : std::initializer_list<QWidget*>{List_, kindBox, leaderBox})
            OfferUndefined(*control, [this] { MakeUndefined(); });
    Finish(grid);
    // Starts on the first stop; -1 stands for an empty table.
    ShowStops(Table_.Count() > 0 ? Table_.GetTabStops(0).Position() : -1);
    if (StyleMode_) StartForm({});
    else StartForm({IntervalField_});
}

int TTabsDialog::Selected() const { return List_->currentRow(); }

void TTabsDialog::ShowFields() {
    // The interval belongs to the document rather than a style, so style mode neither shows nor
    // reads it.
    if (!StyleMode_ && Form.CanRefresh(*IntervalField_)) IntervalField_->SetValue(TwipsToField(Interval_));
}

void TTabsDialog::ReadFields() {
    if (!StyleMode_) ReadTwips(Form, *IntervalField_, Interval_);
}

// Undefined_ is tested first, because the table is empty in that case too and would give -1,
// meaning no stops. FindOrAdd may add a table to the manager, so it waits until here and a
// cancelled dialog adds nothing.
bool TTabsDialog::Accept() {
    if (Undefined_) Result_ = kUndefinedAttribute;
    else Result_ = Table_.Count() == 0 ? -1 : Tabs_.FindOrAdd(Table_);
    return true;
}

// Takes a position instead of a row because sorting may move a stop: adding 1000 between 720 and
// 1440 selects row 1.
void TTabsDialog::ShowStops(std::int32_t selectPosition) {
    // Filling the list changes the current row; with the signals blocked, ShowSelected runs once,
    // at the end, on the finished list.
    const QSignalBlocker quiet(List_);
    List_->clear();
    for (std::int32_t i = 0; i < Table_.Count(); ++i)
        List_->addItem(AnsiToQString(MeasurementsManager().FormatMeasure(Table_.GetTabStops(i).Position())));
    const std::int32_t index = selectPosition < 0 ? -1 : Table_.IndexOfPosition(selectPosition);
    // A position that isn't in the table falls back to the first stop, and an empty table to no
    // row.
    List_->setCurrentRow(index >= 0 ? index : Table_.Count() > 0 ? 0 : -1);
    ShowSelected();
}

void TTabsDialog::ShowSelected() {
    const int selected = Selected();
    const bool any = selected >= 0;
    Modify_->setEnabled(any);
    Delete_->setEnabled(any);
    for (QAbstractButton* button : Kinds_->buttons()) button->setEnabled(any);
    const TTabStop stop = any ? Table_.GetTabStops(selected) : TTabStop{};
    // A bar tab has no leader, so the choice is locked; SetKind clears the leader to match.
    for (QAbstractButton* button : Leaders_->buttons()) button->setEnabled(any && stop.Kind() != tkBar);
    // Without a stop the buttons are disabled but keep their last marks.
    if (!any) return;
    Kinds_->button(stop.Kind())->setChecked(true);
    Leaders_->button(stop.Leader())->setChecked(true);
}

// No position passed in opens an empty field; none coming back means the dialog was cancelled.
std::optional<std::int32_t> TTabsDialog::AskPosition(std::optional<std::int32_t> position) {
    TTabPositionDialog dialog(position, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Position();
}

void TTabsDialog::AddStop(std::int32_t position) {
    const TTabStop stop = TTabStop::Make(position);
    Undefined_ = false;
    // Compares the position that Make stored, not the argument. If a stop is already there, it
    // keeps its kind and leader and is just selected.
    if (!Table_.ContainsPosition(stop.Position())) {
        Table_.Add(stop);
        Table_.Sort();
    }
    ShowStops(stop.Position());
}

// The style then takes its stops from its base.
void TTabsDialog::MakeUndefined() {
    Table_.Clear();
    // Only AddStop takes this back. The other changes need a selected stop, and the cleared table
    // has none.
    Undefined_ = true;
    ShowStops(-1);
}

void TTabsDialog::ModifyStop(std::int32_t position) {
    const int selected = Selected();
    if (selected < 0) return;
    const TTabStop old = Table_.GetTabStops(selected);
    const TTabStop moved = TTabStop::Make(position, old.Kind(), old.Leader());
    // The old stop goes first, or confirming an unchanged position would clash with itself. When
    // another stop already holds the new position, that one stays as it is: with 720 and 1440,
    // moving 720 to 1440 leaves just the 1440 stop.
    Table_.DeleteTabStop(selected);
    if (!Table_.ContainsPosition(moved.Position())) Table_.Add(moved);
    Table_.Sort();
    ShowStops(moved.Position());
}

void TTabsDialog::DeleteStop() {
    const int selected = Selected();
    if (selected < 0) return;
    Table_.DeleteTabStop(selected);
    // Selects the stop that moved up into the row, or the new last one: after deleting row 2 of
    // three, min(2, 1) gives row 1. Removing the last stop leaves an empty table, not an undefined
    // one.
    ShowStops(Table_.Count() > 0 ? Table_.GetTabStops(std::min(selected, Table_.Count() - 1)).Position() : -1);
}

// The position stays, so the order does too and the list needs no refill. Turning a stop into a
// bar drops its leader, and a later change back to another kind doesn't restore it.
void TTabsDialog::SetKind(int kind) {
    const int selected = Selected();
    if (selected < 0) return;
    const TTabStop stop = Table_.GetTabStops(selected);
    const auto leader = kind == tkBar ? std::uint8_t{tlNone} : stop.Leader();
    Table_.SetTabStops(selected, TTabStop::Make(stop.Position(), static_cast<std::uint8_t>(kind), leader));
    ShowSelected();
}

void TTabsDialog::SetLeader(int leader) {
    const int selected = Selected();
    if (selected < 0) return;
    const TTabStop stop = Table_.GetTabStops(selected);
    Table_.SetTabStops(selected, TTabStop::Make(stop.Position(), stop.Kind(), static_cast<std::uint8_t>(leader)));
    ShowSelected();
}

TTabPositionDialog::TTabPositionDialog(std::optional<std::int32_t> position, QWidget* parent)
    : TRecordDialog(dsTabPositionCaption, parent), Given_(position), Position_(position.value_or(0)) {
    auto* row = new QHBoxLayout;
    QWidget* fieldRow = nullptr;
    Field_ = NewField({dsTabPositionField, 2, UnitTail(), TwipsToField(kMinInterval), TwipsToField(kMaxInterval), 10},
                      fieldRow);
    row->addWidget(fieldRow);
    Finish(row);
    StartForm({Field_});
}

// Without a given position the field starts empty instead of showing the 0 that Position_ is set
// to.
void TTabPositionDialog::ShowFields() {
    if (!Form.CanRefresh(*Field_)) return;
    if (Given_) Field_->SetValue(TwipsToField(*Given_));
    else Field_->SetEmpty(true);
}

void TTabPositionDialog::ReadFields() {
    ReadTwips(Form, *Field_, Position_);
}

// An empty field is no position.
bool TTabPositionDialog::Accept() {
    if (Field_->Empty()) {
        Field_->ReportError();
        return false;
    }
    return true;
}
