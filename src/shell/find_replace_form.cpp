/*
 * Presents the find and replace dialog as a set of controls around Finder_, which holds the texts,
 * flags, page and histories and does the searching. Data moves in two directions: TakeControls
 * copies the controls into Finder_, and FillControls copies Finder_ back into the controls. The
 * action buttons wrap their work in that exchange, and ShowDialog uses it when opening. Histories
 * and flags also travel between Finder_ and the options through LoadFrom and StoreInto.
 */
#include "shell/find_replace_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "editing/operation_manager.h"
#include "model/document.h"
#include "platform/qt/qt_text.h"
#include "shell/options_holder.h"
#include "tools/find_pattern.h"

namespace {

constexpr int kStrCaption = 47303;
constexpr int kStrFindPage = 47304;
constexpr int kStrReplacePage = 47305;
constexpr int kStrFindLabel = 47306;
constexpr int kStrReplaceLabel = 47307;
constexpr int kStrAddSymbol = 47308;
constexpr int kStrCaseSensitive = 47309;
constexpr int kStrWholeWords = 47310;
constexpr int kStrDirection = 47311;
constexpr int kStrBackward = 47312;
constexpr int kStrForward = 47313;
constexpr int kStrFindNext = 47314;
constexpr int kStrReplace = 47315;
constexpr int kStrReplaceAll = 47316;
constexpr int kStrClose = 47317;

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Clearing an editable combo box wipes its edit text, and the first item added then becomes the
// current text. The text is therefore saved first and put back last, so refreshing the list does
// not alter what is typed.
void FillHistory(QComboBox* box, const TFindHistory& history) {
    const QString text = box->currentText();
    box->clear();
    for (const std::string& entry : history.Entries()) box->addItem(Utf8(entry));
    box->setCurrentText(text);
}

}  // namespace

// `activeHistory` must hold a callable, as ShowDialog calls it unchecked, but it may return null.
// `reveal` may be empty.
TFindReplaceForm::TFindReplaceForm(QWidget* mainWindow, std::function<TOperationManager*()> activeHistory,
                                   std::function<void()> reveal)
    : QDialog(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), ActiveHistory_(std::move(activeHistory)),
      Reveal_(std::move(reveal)) {
    setObjectName("FindReplaceForm");
    setWindowTitle(StringTableText(kStrCaption));
    BuildControls();
    resize(456, 145);
}

void TFindReplaceForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    Pages_ = new QTabBar(this);
    // The tab order is relied on elsewhere: index 0 is the find page and index 1 the replace page.
    Pages_->addTab(StringTableText(kStrFindPage));
    Pages_->addTab(StringTableText(kStrReplacePage));
    layout->addWidget(Pages_);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    FindBox_ = new QComboBox(this);
    FindBox_->setObjectName("TextToFindComboBox");
    FindBox_->setEditable(true);
    // Stops Enter from adding the typed text to the list, which is to mirror the history in
    // Finder_ and nothing else.
    FindBox_->setInsertPolicy(QComboBox::NoInsert);
    ReplaceBox_ = new QComboBox(this);
    ReplaceBox_->setObjectName("TextToReplaceByComboBox");
    ReplaceBox_->setEditable(true);
    ReplaceBox_->setInsertPolicy(QComboBox::NoInsert);
    auto* findLabel = new QLabel(StringTableText(kStrFindLabel), this);
    findLabel->setBuddy(FindBox_);
    auto* replaceLabel = new QLabel(StringTableText(kStrReplaceLabel), this);
    replaceLabel->setBuddy(ReplaceBox_);
    ReplaceLabel_ = replaceLabel;
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(FindBox_, 0, 1);
    grid->addWidget(SpecialSymbolButton(FindBox_, false), 0, 2);
    grid->addWidget(replaceLabel, 1, 0);
    grid->addWidget(ReplaceBox_, 1, 1);
    ReplaceSymbols_ = SpecialSymbolButton(ReplaceBox_, true);
    grid->addWidget(ReplaceSymbols_, 1, 2);

    auto* options = new QHBoxLayout;
    layout->addLayout(options);
    CaseSensitive_ = new QCheckBox(StringTableText(kStrCaseSensitive), this);
    WholeWords_ = new QCheckBox(StringTableText(kStrWholeWords), this);
    Direction_ = new QComboBox(this);
    // Index 0 must stay backward and index 1 forward, since TakeControls and FillControls
    // translate the direction flag by index.
    Direction_->addItem(StringTableText(kStrBackward));
    Direction_->addItem(StringTableText(kStrForward));
    auto* directionLabel = new QLabel(StringTableText(kStrDirection), this);
    directionLabel->setBuddy(Direction_);
    options->addWidget(CaseSensitive_);
    options->addWidget(WholeWords_);
    options->addWidget(directionLabel);
    options->addWidget(Direction_);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto* findNext = new QPushButton(StringTableText(kStrFindNext), this);
    findNext->setDefault(true);
    ReplaceButton_ = new QPushButton(StringTableText(kStrReplace), this);
    ReplaceAllButton_ = new QPushButton(StringTableText(kStrReplaceAll), this);
    auto* close = new QPushButton(StringTableText(kStrClose), this);
    for (QPushButton* button : {findNext, ReplaceButton_, ReplaceAllButton_, close}) buttons->addWidget(button);
    connect(findNext, &QPushButton::clicked, this, [this] { Run([this] { Finder_.FindNext(); }); });
    connect(ReplaceButton_, &QPushButton::clicked, this, [this] { Run([this] { Finder_.Replace(); }); });
    connect(ReplaceAllButton_, &QPushButton::clicked, this, [this] { Run([this] { Finder_.ReplaceAll(); }); });
    // Hiding keeps the dialog and Finder_ alive, so the histories and the last search are there
    // when it is shown again.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    for (auto [box, page] : {std::pair{FindBox_, TFindPage::Find}, std::pair{ReplaceBox_, TFindPage::Replace}}) {
        // Replaces the line edit's standard context menu with ShowHistoryMenu. The point arrives
        // in the line edit's own coordinates and is mapped to the screen for the popup.
        box->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box->lineEdit(), &QWidget::customContextMenuRequested, this,
                [this, box, page](const QPoint& at) { ShowHistoryMenu(box, page, box->lineEdit()->mapToGlobal(at)); });
    }
    // Connected only now because adding the first tab already emits currentChanged, and the
    // handler touches replace controls that did not exist at that point.
    connect(Pages_, &QTabBar::currentChanged, this, [this](int page) {
        Finder_.SetPage(page == 1 ? TFindPage::Replace : TFindPage::Find);
        ShowPageControls();
    });
}

// Makes a button whose menu inserts "^" and the item's code at the cursor of `box`, replacing any
// selection; an item with code 'p' would insert "^p". With `replacement` set, items not marked
// InReplacement are left out.
QToolButton* TFindReplaceForm::SpecialSymbolButton(QComboBox* box, bool replacement) {
    auto* button = new QToolButton(this);
    button->setText(">");
    button->setToolTip(StringTableText(kStrAddSymbol));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    for (const TSpecialSymbolItem& item : SpecialSymbolItems()) {
        if (replacement && !item.InReplacement) continue;
        const QString code = QString("^") + QChar(item.Code);
        menu->addAction(StringTableText(item.StringId), this, [box, code] {
            box->lineEdit()->insert(code);
            box->setFocus();
        });
    }
    button->setMenu(menu);
    return button;
}

// Lists the page's history entries first, then the actions of the menu that the HistoryMenu
// callback supplies, if it is set and returns one. Picking an entry only changes the box's text;
// no search starts.
void TFindReplaceForm::ShowHistoryMenu(QComboBox* box, TFindPage page, const QPoint& at) {
    QMenu menu(this);
    const TFindHistory& history = page == TFindPage::Find ? Finder_.FindHistory : Finder_.ReplaceHistory;
    for (const std::string& entry : history.Entries()) {
        const QString text = Utf8(entry);
        menu.addAction(text, this, [box, text] { box->setCurrentText(text); });
    }
    if (QMenu* resource = HistoryMenu ? HistoryMenu(page) : nullptr) {
        if (!history.Entries().empty()) menu.addSeparator();
        // The actions are shared, not copied: they still belong to the resource menu, so
        // destroying the local menu leaves them intact.
        for (QAction* action : resource->actions())
            if (!action->isSeparator()) menu.addAction(action);
    }
    if (!menu.isEmpty()) menu.exec(at);
}

void TFindReplaceForm::ShowPageControls() {
    const bool replace = Finder_.Page() == TFindPage::Replace;
    for (QWidget* widget : {static_cast<QWidget*>(ReplaceBox_), ReplaceLabel_, static_cast<QWidget*>(ReplaceSymbols_),
                            static_cast<QWidget*>(ReplaceButton_), static_cast<QWidget*>(ReplaceAllButton_)})
        widget->setVisible(replace);
}

// Flags is rebuilt from nothing, so only these three bits can be set afterwards. Direction index 0
// sets ftBackward; any other index means forward.
void TFindReplaceForm::TakeControls() {
    Finder_.TextToFind = FindBox_->currentText().toStdString();
    Finder_.TextToReplaceBy = ReplaceBox_->currentText().toStdString();
    Finder_.Flags = static_cast<std::uint8_t>((CaseSensitive_->isChecked() ? ftCaseSensitive : 0) |
                                              (WholeWords_->isChecked() ? ftWholeWords : 0) |
                                              (Direction_->currentIndex() == 0 ? ftBackward : 0));
}

void TFindReplaceForm::FillControls() {
    FindBox_->setCurrentText(Utf8(Finder_.TextToFind));
    ReplaceBox_->setCurrentText(Utf8(Finder_.TextToReplaceBy));
    FillHistory(FindBox_, Finder_.FindHistory);
    FillHistory(ReplaceBox_, Finder_.ReplaceHistory);
    CaseSensitive_->setChecked((Finder_.Flags & ftCaseSensitive) != 0);
    WholeWords_->setChecked((Finder_.Flags & ftWholeWords) != 0);
    Direction_->setCurrentIndex((Finder_.Flags & ftBackward) != 0 ? 0 : 1);
    // If the index changes, the tab handler runs and sets the page Finder_ already has. If it does
    // not, no signal comes, so ShowPageControls is called directly below.
    Pages_->setCurrentIndex(Finder_.Page() == TFindPage::Replace ? 1 : 0);
    ShowPageControls();
}

// The buttons must go through here: without TakeControls the action would work with the texts and
// flags of the previous exchange, and without FillControls the boxes would not show what it
// changed in Finder_.
void TFindReplaceForm::Run(const std::function<void()>& action) {
    TakeControls();
    action();
    FillControls();
}

// Centres the dialog across the main window and sets it against the lower edge. With a main frame
// at (100, 50) of 1000 by 800 and a dialog frame of 456 by 145, x is 100 + 544 / 2 = 372 and y is
// 849 - 145 = 704, bottom() being the last row inside the frame.
void TFindReplaceForm::PlaceOverMainWindow() {
    const QWidget* main = parentWidget();
    if (main == nullptr) return;
    const QRect frame = main->frameGeometry();
    // Has to precede the move, which uses the resulting size; that size depends on which page's
    // controls are visible.
    adjustSize();
    move(frame.x() + (frame.width() - frameGeometry().width()) / 2, frame.bottom() - frameGeometry().height());
}

void TFindReplaceForm::ShowDialog(TFindPage page, bool wordAtCursor) {
    // Saves what the user has typed in an open dialog, which FillControls would otherwise
    // overwrite. A hidden dialog is not read and shows what Finder_ holds.
    if (isVisible()) TakeControls();
    Finder_.SetPage(page);
    if (wordAtCursor)
        if (TOperationManager* history = ActiveHistory_())
            if (std::string word = WordAtCaretToFind(history->Context().Doc); !word.empty()) Finder_.TextToFind = word;
    FillControls();
    ShowPage(page);
}

// Switches page and brings the dialog forward without exchanging texts or flags with Finder_;
// ShowDialog does that before calling here.
void TFindReplaceForm::ShowPage(TFindPage page) {
    Finder_.SetPage(page);
    Pages_->setCurrentIndex(page == TFindPage::Replace ? 1 : 0);
    ShowPageControls();
    // Placed only when it was hidden, so a dialog the user has moved stays where it is while open.
    if (!isVisible()) {
        PlaceOverMainWindow();
        show();
    }
    raise();
    activateWindow();
    FindBox_->setFocus();
    // Selected so that typing replaces the old search text at once.
    FindBox_->lineEdit()->selectAll();
}

// The document is ignored: the callback takes no argument and has to know for itself what to
// reveal.
void TFindReplaceForm::RevealMatch(TDocument&) {
    if (Reveal_) Reveal_();
}

void TFindReplaceForm::LoadFrom(const TOptionsHolder& options) {
    Finder_.FindHistory.Assign(options.FindHistory);
    Finder_.ReplaceHistory.Assign(options.ReplaceHistory);
    // The cast keeps the low eight bits of the stored value.
    Finder_.Flags = static_cast<std::uint8_t>(options.FindTextFlags);
    FillControls();
}

// Stores what Finder_ holds as of the last exchange; the controls themselves are not read. The
// find and replace texts are not stored as such, only the histories and flags.
void TFindReplaceForm::StoreInto(TOptionsHolder& options) const {
    options.FindHistory = Finder_.FindHistory.Entries();
    options.ReplaceHistory = Finder_.ReplaceHistory.Entries();
    options.FindTextFlags = Finder_.Flags;
}
