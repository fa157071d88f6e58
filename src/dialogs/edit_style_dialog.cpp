/*
 * Edits a private copy of one style and checks it against its list before acceptance. Name, base
 * and next style go into the copy as the user changes them, and the nested font, paragraph and tab
 * dialogs write their part back only when accepted. The hot key is the exception: it stays in its
 * edit until Accept collects it. The description label is rebuilt from the copy after a change of
 * base or format.
 */
#include "dialogs/edit_style_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dialog_text.h"
#include "dialogs/font_format_dialog.h"
#include "dialogs/par_format_dialog.h"
#include "dialogs/style_list_editing.h"
#include "dialogs/style_texts.h"
#include "dialogs/tabs_dialog.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "model/style_list.h"
#include "model/tab_manager.h"
#include "platform/qt/key_translator.h"
#include "foundation/hot_key_table.h"

namespace {
constexpr int kStrDerivedBase = 2280;

// The styles other than `except`, sorted by name, as (name, index).
std::vector<std::pair<std::string, std::int32_t>> SortedNames(const TStyleList& list, std::int32_t except) {
    // Each name travels with its list index, so sorting does not lose which style an entry stands
    // for. The comparison runs on converted text, so case is also ignored for letters outside
    // ASCII.
    auto names = list.GetNames();
    std::erase_if(names, [except](const auto& entry) { return entry.second == except; });
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return QString::compare(AnsiToQString(a.first), AnsiToQString(b.first), Qt::CaseInsensitive) < 0;
    });
    return names;
}

// A value that is not in the list gives index -1, which leaves the box with no selection.
void SelectData(QComboBox& list, std::int32_t value) { list.setCurrentIndex(list.findData(value)); }
}  // namespace

THotKeyEdit::THotKeyEdit(QWidget* parent) : QLineEdit(parent) {}

void THotKeyEdit::SetHotKey(std::uint16_t hotKey) {
    HotKey_ = hotKey;
    setText(AnsiToQString(StyleHotKeyText(hotKey)));
}

// Turns a keystroke into a hot key instead of text; the base class is not called, so typed
// characters never enter the edit. Ctrl+Shift+B, for example, becomes the key code of B with the
// Ctrl and Shift shortcut bits added.
void THotKeyEdit::keyPressEvent(QKeyEvent* event) {
    const TKeyStroke stroke = TranslateKey(*event);
    if (stroke.Shift == 0 && (stroke.VirtualKey == kVkBack || stroke.VirtualKey == kVkDelete)) {
        SetHotKey(0);
        return;
    }
    if (stroke.Shift == 0 && (stroke.VirtualKey == kVkTab || stroke.VirtualKey == kVkEscape ||
                              stroke.VirtualKey == kVkReturn)) {
        // Ignoring the event passes it on to the parent, so plain Return and Escape can still work
        // as dialog keys. With a modifier held they are taken as hot keys.
        event->ignore();
        return;
    }
    const bool modifierOnly = stroke.VirtualKey == kVkShift || stroke.VirtualKey == kVkControl ||
                              stroke.VirtualKey == kVkMenu || stroke.VirtualKey == 0;
    // Pressing Ctrl on the way to a chord must not replace the key already shown.
    if (modifierOnly) return;
    std::uint16_t key = static_cast<std::uint16_t>(stroke.VirtualKey & 0xFF);
    if (stroke.Shift & kHotKeyShift) key |= kShortCutShift;
    if (stroke.Shift & kHotKeyCtrl) key |= kShortCutCtrl;
    if (stroke.Shift & kHotKeyAlt) key |= kShortCutAlt;
    SetHotKey(key);
}

TEditStyleDialog::TEditStyleDialog(const TStyleList& list, std::int32_t index, bool allowRenamingPredefined,
                                   QWidget* parent)
    : TRecordDialog(dsEditStyleCaption, parent), List_(list), Index_(index) {
    // The list is held by const reference and is not changed here; the caller takes the result
    // from Style().
    Style_.Assign(list.GetStyles(index));
    Style_.Owner = list.GetStyles(index).Owner;
    auto* grid = new QGridLayout;
    Name_ = new QLineEdit(AnsiToQString(Style_.Name), this);
    Name_->setEnabled(!Style_.IsPredefined || allowRenamingPredefined);
    Base_ = new QComboBox(this);
    Next_ = new QComboBox(this);
    HotKey_ = new THotKeyEdit(this);
    HotKey_->SetHotKey(Style_.HotKey);
    // The style at index 0 cannot be given another base through the list.
    Base_->setEnabled(index != 0);
    FillLists();
    int row = 0;
    for (auto [label, control] : {std::pair<int, QWidget*>{dsStyleName, Name_}, {dsBasedOn, Base_},
                                  {dsNextStyle, Next_}, {dsHotKey, HotKey_}}) {
        grid->addWidget(Buddy(label, control, this), row, 0);
        grid->addWidget(control, row++, 1);
    }
    auto* buttons = new QHBoxLayout;
    auto* font = new QPushButton(StringTableText(dsStyleFont), this);
    auto* paragraph = new QPushButton(StringTableText(dsStyleParagraph), this);
    auto* tabs = new QPushButton(StringTableText(dsStyleTabs), this);
    // EditTabs dereferences the tab manager without a check, so the button must stay disabled when
    // there is none.
    tabs->setEnabled(list.TabManager() != nullptr);
    for (QPushButton* button : {font, paragraph, tabs}) buttons->addWidget(button);
    grid->addLayout(buttons, row++, 0, 1, 2);
    Description_ = new QLabel(this);
    Description_->setWordWrap(true);
    Description_->setMinimumSize(360, 60);
    Description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(Description_, row++, 0, 1, 2);
    // textEdited reports typing only. The style can be its own next style, so its entry in that
    // list is renamed along with it.
    connect(Name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        Style_.Name = Style_.InternalName = QStringToAnsi(text);
        const int own = Next_->findData(Index_);
        if (own >= 0) Next_->setItemText(own, text);
    });
    // activated fires for the user's choice only, so SelectData inside ChooseBase does not call it
    // again.
    connect(Base_, &QComboBox::activated, this, [this](int item) { ChooseBase(Base_->itemData(item).toInt()); });
    connect(Next_, &QComboBox::activated, this, [this](int item) { Style_.NextStyle = Next_->itemData(item).toInt(); });
    connect(font, &QPushButton::clicked, this, [this] { EditFont(); });
    connect(paragraph, &QPushButton::clicked, this, [this] { EditParagraph(); });
    connect(tabs, &QPushButton::clicked, this, [this] { EditTabs(); });
    ShowDescription();
    Finish(grid);
    StartForm({});
}

void TEditStyleDialog::FillLists() {
    // The data value -1 means no base. The style itself is left out of the bases, but the
    // next-style list passes -1 as the exception and so includes it.
    Base_->addItem(StringTableText(dsNoBase), -1);
    for (const auto& [name, i] : SortedNames(List_, Index_)) Base_->addItem(AnsiToQString(name), i);
    SelectData(*Base_, Style_.BaseStyle);
    for (const auto& [name, i] : SortedNames(List_, -1)) Next_->addItem(AnsiToQString(name), i);
    SelectData(*Next_, Style_.NextStyle);
}

// Refuses a base that derives from this style, since that would close a loop: if B is based on A,
// giving A the base B would make each depend on the other. A refusal puts the list back to the old
// base; -1 skips the test.
void TEditStyleDialog::ChooseBase(std::int32_t base) {
    std::vector<std::int32_t> derivatives;
    List_.Derived(Index_, derivatives, true);
    if (base >= 0 && std::find(derivatives.begin(), derivatives.end(), base) != derivatives.end()) {
        ShowError(FmtStr(kStrDerivedBase, List_.GetStyles(base).Name, Style_.Name, Style_.Name));
        SelectData(*Base_, Style_.BaseStyle);
        return;
    }
    Style_.BaseStyle = base;
    // Needed for callers that choose a base directly, without going through the list.
    SelectData(*Base_, base);
    ShowDescription();
}

void TEditStyleDialog::ShowDescription() { Description_->setText(AnsiToQString(DescribeStyle(Style_))); }

void TEditStyleDialog::EditFont() {
    TFontFormatDialog dialog(Style_.CharFormat, true, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Style_.CharFormat = dialog.Format();
    ShowDescription();
}

void TEditStyleDialog::EditParagraph() {
    // Without a document the paragraph dialog gets the page size of default page parameters.
    const TPageParams page = List_.Doc() != nullptr ? List_.Doc()->PageParams() : TPageParams();
    TParFormatDialog dialog(Style_.ParFormat, page.PageWidth, page.PageHeight, true, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog's result replaces the whole paragraph record, so the style reference and the tab
    // table are saved first and put back afterwards.
    const std::int32_t style = Style_.ParFormat[paStyle];
    const std::int32_t tabs = Style_.ParFormat[paTabTable];
    Style_.ParFormat = dialog.Format();
    Style_.ParFormat[paStyle] = style;
    Style_.ParFormat[paTabTable] = tabs;
    ShowDescription();
}

void TEditStyleDialog::EditTabs() {
    TTabManager& tabs = *List_.TabManager();
    TTabsDialog dialog(tabs, tabs.DefaultTabInterval(), Style_.ParFormat[paTabTable], true, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Style_.ParFormat[paTabTable] = dialog.TabTable();
    ShowDescription();
}

bool TEditStyleDialog::Accept() {
    Style_.HotKey = HotKey_->HotKey();
    // An empty message means the style passed. Otherwise the focus goes to the field at fault, the
    // name or else the hot key, and the acceptance is refused.
    const TStyleCheck check = CheckStyle(List_, Index_, Style_, StyleHotKeyText);
    if (check.Message.empty()) return true;
    ShowWarning(check.Message);
    (check.Field == sfName ? static_cast<QWidget*>(Name_) : HotKey_)->setFocus();
    return false;
}
