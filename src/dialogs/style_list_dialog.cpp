/*
 * Lets the user edit a copy of the document's style list and shows it either as a tree of bases or
 * as a flat list. Buttons, drops and the import all change Editing_, and ShowStyles then rebuilds
 * the whole tree from it and selects Editing_.Selected again. Tree items carry only a style's
 * current index, so an index read from an item is good until the next change of the list.
 * Confirming goes through Close, which checks the list and settles which style is to be applied;
 * TakeInfo relies on that choice.
 */
#include "dialogs/style_list_dialog.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/edit_style_dialog.h"
#include "dialogs/style_texts.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/style_list.h"

namespace {
constexpr int kStrEntryStyle = 2160;
constexpr int kStrDeleteDerivatives = 2180;
constexpr int kStrDefaultStyle = 2240;
// Item data role for the style's index in the list. The rows are sorted by text and nested, so a
// row number says nothing about the index.
constexpr int kIndexRole = Qt::UserRole;
}  // namespace

TStyleTree::TStyleTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
}

// Gives -1 over empty space, a target that CanRebase refuses.
std::int32_t TStyleTree::TargetAt(const QPoint& position) const {
    const QTreeWidgetItem* item = itemAt(position);
    return item != nullptr ? item->data(0, kIndexRole).toInt() : -1;
}

// The dragged style is taken to be the tree's current item. Without an AcceptsDrop callback every
// position is refused.
void TStyleTree::dragMoveEvent(QDragMoveEvent* event) {
    const QTreeWidgetItem* dragged = currentItem();
    const std::int32_t target = TargetAt(event->position().toPoint());
    const bool accepts = dragged != nullptr && AcceptsDrop && AcceptsDrop(dragged->data(0, kIndexRole).toInt(), target);
    if (accepts) event->acceptProposedAction();
    else event->ignore();
}

// The tree is rebuilt from the list afterwards; Qt moves no item itself.
void TStyleTree::dropEvent(QDropEvent* event) {
    const QTreeWidgetItem* dragged = currentItem();
    const std::int32_t target = TargetAt(event->position().toPoint());
    // When a drag ends as a move, Qt's item view removes the source rows. Reporting IgnoreAction
    // prevents that, while accept() still marks the event as handled.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The index is read out before the call: OnDrop rebuilds the tree, which deletes the item
    // `dragged` points at.
    if (dragged != nullptr && OnDrop) OnDrop(dragged->data(0, kIndexRole).toInt(), target);
}

TStyleListDialog::TStyleListDialog(const TStyleList& documentList, std::int32_t applyIndex, int viewKind,
                                   QWidget* parent)
    : TRecordDialog(dsStyleListCaption, parent), Editing_(documentList, applyIndex), EntryApply_(applyIndex) {
    // Result is written only on acceptance, so a cancelled dialog leaves the caller's style as it
    // was.
    EditStyle = [this](TEditStyleDialogRequest& request) {
        TEditStyleDialog dialog(request.List, request.Index, request.AllowRenamingPredefined, this);
        if (dialog.exec() != QDialog::Accepted) return false;
        request.Result->Assign(dialog.Style());
        return true;
    };
    auto* grid = new QGridLayout;
    Tree_ = new TStyleTree(this);
    Tree_->setMinimumSize(260, 260);
    // In the flat list the rows show no bases, so nothing can be dropped there.
    Tree_->AcceptsDrop = [this](std::int32_t dragged, std::int32_t target) {
        return TreeView_->isChecked() && Editing_.CanRebase(dragged, target);
    };
    // Selected is set to the dragged style because ShowStyles selects from it. Rebase changes no
    // indexes, so `dragged` still names the same style.
    Tree_->OnDrop = [this](std::int32_t dragged, std::int32_t target) {
        if (!TreeView_->isChecked() || !Editing_.CanRebase(dragged, target)) return;
        Editing_.Rebase(dragged, target);
        Editing_.Selected = dragged;
        ShowStyles();
    };
    grid->addWidget(Buddy(dsStyles, Tree_, this), 0, 0);
    grid->addWidget(Tree_, 1, 0, 5, 1);
    auto* view = new QGroupBox(StringTableText(dsViewAs), this);
    auto* viewColumn = new QVBoxLayout(view);
    TreeView_ = new QRadioButton(StringTableText(dsTreeView), view);
    ListView_ = new QRadioButton(StringTableText(dsListView), view);
    (viewKind == 1 ? ListView_ : TreeView_)->setChecked(true);
    viewColumn->addWidget(TreeView_);
    viewColumn->addWidget(ListView_);
    auto* add = new QPushButton(StringTableText(dsNewStyle), this);
    auto* modify = new QPushButton(StringTableText(dsModifyStyle), this);
    auto* remove = new QPushButton(StringTableText(dsDeleteStyle), this);
    auto* import = new QPushButton(StringTableText(dsImportButton), this);
    grid->addWidget(import, 5, 1, Qt::AlignTop);
    connect(import, &QPushButton::clicked, this, [this] { ImportStyles(); });
    grid->addWidget(view, 1, 1);
    grid->addWidget(add, 2, 1);
    grid->addWidget(modify, 3, 1);
    grid->addWidget(remove, 4, 1);
    Description_ = new QLabel(this);
    Description_->setWordWrap(true);
    Description_->setMinimumSize(420, 60);
    Description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(Description_, 6, 0, 1, 2);
    // The two radio buttons exclude each other, so a switch in either direction toggles TreeView_
    // and one connection is enough. It is made after the initial setChecked and after Description_
    // exists, since ShowStyles writes to the label.
    connect(TreeView_, &QRadioButton::toggled, this, [this] { ShowStyles(); });
    connect(add, &QPushButton::clicked, this, [this] { NewStyle(); });
    connect(modify, &QPushButton::clicked, this, [this] { ModifySelected(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    // Keeps Editing_.Selected in step with the user's choice. With no current item it becomes -1
    // and the description keeps its last text.
    connect(Tree_, &QTreeWidget::currentItemChanged, this, [this] {
        Editing_.Selected = SelectedIndex();
        if (Editing_.Selected >= 0) Description_->setText(AnsiToQString(DescribeStyle(Editing_.List().GetStyles(Editing_.Selected))));
    });
    // A double click acts like Apply: the same check and the same style to apply. It doesn't pass
    // through the button handler, so it has to end the dialog itself.
    connect(Tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Close(true)) done(kMrOk);
    });
    DialogButtons().ButtonIndexes = "021";
    // Cancel skips the list check, so a list with clashing names can still be abandoned.
    DialogButtons().OnClick = [this](QPushButton&, TDlgButton kind) {
        return kind == TDlgButton::Cancel || Close(kind == TDlgButton::Apply);
    };
    ShowStyles();
    Finish(grid);
    StartForm({});
}

int TStyleListDialog::ViewKind() const { return ListView_->isChecked() ? 1 : 0; }

std::int32_t TStyleListDialog::SelectedIndex() const {
    const QTreeWidgetItem* item = Tree_->currentItem();
    return item != nullptr ? item->data(0, kIndexRole).toInt() : -1;
}

// Builds all items first and links them in a second pass, because a base may stand later in the
// list than the style built on it, for example after style 2 was dropped on style 5.
void TStyleListDialog::ShowStyles() {
    const std::int32_t selected = Editing_.Selected;
    // Clearing the tree changes the current item. Unblocked, the currentItemChanged handler would
    // overwrite Editing_.Selected in the middle of the rebuild.
    const QSignalBlocker quiet(Tree_);
    Tree_->clear();
    const TStyleList& list = Editing_.List();
    std::map<std::int32_t, QTreeWidgetItem*> items;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const TStyle& style = list.GetStyles(i);
        // EditTag is the index the style had at the start, so the mark stays with its style when
        // deletions shift the list: with entry style 4, deleting style 2 moves it to 3, but its
        // tag is still 4. The test for >= 0 matters when EntryApply_ is -1, as new styles also
        // have the tag -1.
        const bool entry = style.EditTag >= 0 && style.EditTag == EntryApply_;
        auto* item = new QTreeWidgetItem(QStringList(AnsiToQString(entry ? FmtStr(kStrEntryStyle, style.Name) : style.Name)));
        item->setData(0, kIndexRole, i);
        items[i] = item;
    }
    const bool tree = TreeView_->isChecked();
    for (auto& [i, item] : items) {
        const std::int32_t base = list.GetStyles(i).BaseStyle;
        // A base that is missing, out of range or the style itself puts the item at the top level,
        // so such a style still shows.
        const bool nested = tree && base >= 0 && base < list.Count() && base != i;
        if (nested) items[base]->addChild(item);
        else Tree_->addTopLevelItem(item);
    }
    Tree_->expandAll();
    Select(selected);
}

// Sets Selected and the description itself instead of leaving them to the currentItemChanged
// handler, because ShowStyles calls it with the tree's signals blocked.
void TStyleListDialog::Select(std::int32_t index) {
    for (QTreeWidgetItemIterator it(Tree_); *it; ++it)
        if ((*it)->data(0, kIndexRole).toInt() == index) Tree_->setCurrentItem(*it);
    Editing_.Selected = index;
    if (index >= 0 && index < Editing_.List().Count())
        Description_->setText(AnsiToQString(DescribeStyle(Editing_.List().GetStyles(index))));
}

// Edits into a separate style and hands it to Modify only on confirmation, so cancelling neither
// alters the list nor marks anything as changed.
bool TStyleListDialog::RunEditStyle(std::int32_t index, bool allowRenamingPredefined) {
    TStyle edited;
    TEditStyleDialogRequest request{Editing_.List(), index, allowRenamingPredefined, &edited};
    if (!EditStyle(request)) return false;
    Editing_.Modify(index, edited);
    return true;
}

void TStyleListDialog::NewStyle() {
    // The new style is based on Selected, which must therefore be a real index; with nothing
    // selected it is style 0.
    Editing_.Selected = std::max(SelectedIndex(), 0);
    const std::int32_t added = Editing_.NewStyle();
    if (RunEditStyle(added, false)) {
        Editing_.Selected = added;
    } else {
        // Selected still names the intended base here, so after a cancel the tree returns to that
        // style.
        Editing_.DiscardNew(added);
    }
    ShowStyles();
}

void TStyleListDialog::ModifySelected() {
    const std::int32_t index = SelectedIndex();
    if (index < 0) return;
    RunEditStyle(index, false);
    ShowStyles();
}

void TStyleListDialog::DeleteSelected() {
    const std::int32_t index = SelectedIndex();
    if (index < 0) return;
    // A reference into the list, good only until Delete below.
    const std::string& name = Editing_.List().GetStyles(index).Name;
    if (index == 0) {
        ShowError(FmtStr(kStrDefaultStyle, name));
        return;
    }
    const int answer = ShowMessageBox(FmtStr(kStrDeleteDerivatives, name), TMessageKind::Confirmation,
                                      Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
    // Yes deletes the derivatives too and No keeps them; any other answer leaves the list alone.
    if (answer != kMrYes && answer != kMrNo) return;
    Editing_.Delete(index, answer == kMrYes);
    ShowStyles();
}

// A name clash opens the style to rename; the rename counts as a change like any other.
bool TStyleListDialog::Close(bool apply) {
    const TListCheck check = CheckStyleList(Editing_.List(), StyleHotKeyText);
    if (!check.Passed) {
        if (check.Rename >= 0) {
            Select(check.Rename);
            // Renaming is allowed even for a predefined style here, since the clash may involve
            // one.
            RunEditStyle(check.Rename, true);
            ShowStyles();
        }
        // False even when the rename succeeded: the list is checked afresh the next time the user
        // confirms.
        return false;
    }
    // Read by TakeInfo, so Close has to run first. OK stores -1, which applies no style.
    ApplyOnExit_ = apply ? SelectedIndex() : -1;
    return true;
}

void TStyleListDialog::ImportStyles() {
    if (!ImportSources) return;
    TImportStylesDialog dialog(ImportSources(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // A local copy, because Import fills in its lists of added and replaced styles.
    TImportStylesInfo info = dialog.Info();
    if (info.Source == nullptr || !Editing_.Import(info)) return;
    ShowStyles();
}
