#pragma once
// "Document Style List": the document's styles as a tree of bases or as a list,
// edited on a copy. OK and Apply check the list first; Apply also names the
// style for the selected paragraphs.
#include <QTreeWidget>
#include <functional>

#include "dialogs/import_styles_dialog.h"
#include "dialogs/record_dialog.h"
#include "dialogs/style_list_editing.h"

class QLabel;
class QRadioButton;
class TStyle;

// What the single-style dialog is opened on, and what it hands back.
struct TEditStyleDialogRequest {
    const TStyleList& List;
    std::int32_t Index;
    bool AllowRenamingPredefined;
    TStyle* Result;  // filled on confirmation
};

// Drops re-base the dragged style onto the style dropped on.
class TStyleTree : public QTreeWidget {
public:
    explicit TStyleTree(QWidget* parent);
    std::function<void(std::int32_t dragged, std::int32_t target)> OnDrop;
    std::function<bool(std::int32_t dragged, std::int32_t target)> AcceptsDrop;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::int32_t TargetAt(const QPoint& position) const;
};

class TStyleListDialog : public TRecordDialog {
public:
    // `viewKind`: 0 tree, 1 list; `applyIndex` the current paragraph's style or -1.
    TStyleListDialog(const TStyleList& documentList, std::int32_t applyIndex, int viewKind, QWidget* parent = nullptr);

    TStyleListEditing& Editing() { return Editing_; }
    int ViewKind() const;
    // After confirmation: the record for the style-list edit.
    TFormatStyleListInfo TakeInfo() { return Editing_.TakeInfo(ApplyOnExit_); }

    void NewStyle();
    void ModifySelected();
    void DeleteSelected();
    // OK (apply false) and Apply: the list check, then the style to apply.
    bool Close(bool apply);
    QTreeWidget& Tree() const { return *Tree_; }

    // The documents styles may be imported from; without it there is no Import button.
    std::function<std::vector<TStyleSource>()> ImportSources;
    void ImportStyles();

    // Opens the single-style dialog; tests replace it.
    std::function<bool(TEditStyleDialogRequest&)> EditStyle;

protected:
    void ShowFields() override {}
    void ReadFields() override {}

private:
    void ShowStyles();
    void Select(std::int32_t index);
    std::int32_t SelectedIndex() const;
    bool RunEditStyle(std::int32_t index, bool allowRenamingPredefined);

    TStyleListEditing Editing_;
    std::int32_t EntryApply_;
    std::int32_t ApplyOnExit_ = -1;
    TStyleTree* Tree_ = nullptr;
    QRadioButton* TreeView_ = nullptr;
    QRadioButton* ListView_ = nullptr;
    QLabel* Description_ = nullptr;
};
