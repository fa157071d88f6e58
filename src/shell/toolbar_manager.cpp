/*
 * Builds the toolbars of the main window from the saved settings and keeps their buttons and boxes
 * in step with the active document. Rebuild fills the shown bars for the current command set and
 * preview mode, then UpdateAll reads the state back from the commands and the selection. Clicks
 * and box entries go the other way: they execute a command, give the document the focus and
 * request an update. Ready_ is false while bars are rebuilt or an entry is applied, and the boxes
 * apply nothing meanwhile. An application-wide key filter feeds the switch between the two command
 * sets.
 */
#include "shell/toolbar_manager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "editing/sound_events.h"
#include "foundation/hot_key_table.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/char_format.h"
#include "model/color_manager.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/selection_formats.h"
#include "model/style_list.h"
#include "platform/qt/key_translator.h"
#include "platform/qt/qt_text.h"
#include "shell/adv_combo_box.h"
#include "shell/ansi_text.h"
#include "shell/color_box_delegate.h"
#include "shell/command_manager.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/qt_menus.h"
#include "shell/toolbar_button_images.h"
#include "shell/toolbar_combo_values.h"

namespace {

constexpr std::int32_t kSwitchSound = 300;
// The string number of the name of palette entry 0; entry i has its name at 3060 + i.
constexpr int kFirstColorName = 3060;
constexpr int kVisibleRows = 25;

bool IsComboId(std::int32_t id) {
    return id == kZoomBox || id == kStyleBox || id == kFontBox || id == kSizeBox || id == kColorBox;
}

// Alignments and line spacings stay down when clicked again: one of them is always the current one.
bool StaysDown(std::int32_t id) {
    return id == 9080 || id == 9081 || id == 9082 || id == 9083 || id == 9180 || id == 9200 || id == 9220;
}

int BoxWidth(std::int32_t id) {
    switch (id) {
    case kZoomBox: return 60;
    case kSizeBox: return 46;
    case kColorBox: return 38;
    default: return 120;
    }
}

// The packed colour has red in its lowest byte, then green, then blue: 0xFF8000 gives red 0, green
// 128 and blue 255. The automatic colour has no fixed value and is taken from the colour scheme.
QColor SwatchColor(int index) {
    const TColorRef rgb = index == kAutoColor ? ColorManager().ActiveColor(0) : PaletteRGB(index);
    return {static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb >> 16 & 0xFF)};
}

std::string QStringToAnsi(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// Works on a copy, so the document's own selection stays as it is. With nothing selected both ends
// go to the caret, and the boxes then show the formatting found there.
TDocSelection SelectionOf(const TDocument& doc) {
    TDocSelection selection = doc.Selection;
    if (selection.IsEmpty()) selection.Start = selection.End = doc.Caret;
    return selection;
}

// A box applies on Enter and gives the document back its focus on Esc; a box
// whose list is closed opens it on Up or Down instead of stepping through it.
class TComboKeys : public QObject {
public:
    // The box becomes the parent, so the filter is deleted together with it and the reference in
    // Box_ does not outlive its box.
    TComboKeys(QComboBox& box, std::function<void()> enter, std::function<void()> escape)
        : QObject(&box), Box_(box), Enter_(std::move(enter)), Escape_(std::move(escape)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // An open list handles its own keys: there Enter picks an entry and Esc closes the list.
        // Returning true below keeps a key from the box, returning false lets it through.
        if (Box_.view()->isVisible()) return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Enter_(); return true;
        case Qt::Key_Escape: Escape_(); return true;
        case Qt::Key_Up:
        case Qt::Key_Down: Box_.showPopup(); return true;
        default: return false;
        }
    }

private:
    QComboBox& Box_;
    std::function<void()> Enter_, Escape_;
};

}  // namespace

TToolbarManager::TToolbarManager(TMainForm& form, std::string settingsFile)
    : QObject(&form), Form_(form),
      SettingsFile_(settingsFile.empty() ? TToolbarSettings::DefaultFileName() : std::move(settingsFile)),
      DropDowns_(new TToolbarDropDowns(form)) {
    Settings_.Load(SettingsFile_);
    Rebuild();
    // Rebuild puts Ready_ back to the value it found, so after the first build it has to be set
    // here. Until then the boxes apply nothing.
    Ready_ = true;
    qApp->installEventFilter(this);
}

TToolbarManager::~TToolbarManager() {
    // A run that did not mark the settings as changed leaves the file untouched.
    if (!Settings_.Changed) return;
    std::string error;
    // The program is closing: a settings file that cannot be written is only worth a line on the console.
    if (!Settings_.Save(SettingsFile_, error)) qWarning("%s: %s", SettingsFile_.c_str(), error.c_str());
}

bool TToolbarManager::HideAll() const { return Form_.View().HideAll; }

bool TToolbarManager::PreviewMode() const {
    const TDocument* doc = Form_.ActiveDocument();
    return doc != nullptr && doc->Preview;
}

// Asks with Preview_, the mode the bars were last built for, and not with the mode of the document
// at this moment. UpdateAll notices when the two differ and rebuilds.
bool TToolbarManager::IsShown(int toolbar) const {
    return IsToolbarShown(Settings_, toolbar, CommandSet_, Preview_, HideAll());
}

int TToolbarManager::ShownCount() const {
    int count = 0;
    for (int i = 0; i < kToolbarCount; ++i) count += IsShown(i) ? 1 : 0;
    return count;
}

int TToolbarManager::TotalHeight() const {
    int height = 0;
    // A bar that is not shown has been deleted and its pointer is null, hence the first test.
    for (const auto& bar : Bars_)
        if (bar && bar->isVisible()) height += bar->height();
    return height;
}

// Null when no shown bar holds the box, and also when the widget has been deleted since, because
// the map holds guarded pointers. Callers must test the result.
QComboBox* TToolbarManager::Combo(std::int32_t id) const {
    const auto it = Combos_.find(id);
    return it == Combos_.end() ? nullptr : it->second.data();
}

QToolButton* TToolbarManager::Button(std::int32_t id) const {
    const auto it = Buttons_.find(id);
    return it == Buttons_.end() ? nullptr : it->second.data();
}

// Bars that stay shown are kept and refilled, the others are deleted. The old value of Ready_ is
// restored at the end, as this may run inside a caller that has cleared it.
void TToolbarManager::Rebuild() {
    const bool ready = Ready_;
    Ready_ = false;
    // Must come before the final UpdateAll, which calls Rebuild whenever Preview_ differs from the
    // document's mode; with the old value the two would call each other without end.
    Preview_ = PreviewMode();
    Combos_.clear();
    Buttons_.clear();
    for (int i = 0; i < kToolbarCount; ++i) {
        QPointer<QToolBar>& bar = Bars_[static_cast<std::size_t>(i)];
        if (!IsShown(i)) {
            // The guarded pointer in Bars_ turns null by itself, so the bar is made anew when it
            // is next shown. Deleting a null pointer does nothing.
            delete bar.data();
            continue;
        }
        if (!bar) {
            bar = new QToolBar(QString::fromLatin1(ToolbarSectionName(i)), &Form_);
            bar->setObjectName(ToolbarSectionName(i));
            bar->setMovable(false);
            bar->setFloatable(false);
            bar->setIconSize({kToolbarImageSize, kToolbarImageSize});
            OfferToolbarMenu(*bar);
            // A document bar along the top stays below every toolbar.
            if (QToolBar* documentBar = Form_.DocumentBarOnTop()) {
                // Both calls name the document bar as the one to insert before: the new bar goes
                // ahead of it, and the break then pushes the document bar onto a row of its own.
                Form_.insertToolBar(documentBar, bar);
                Form_.insertToolBarBreak(documentBar);
            } else {
                // A break before each bar puts it on its own row; the first toolbar needs none.
                if (i > 0) Form_.addToolBarBreak(Qt::TopToolBarArea);
                Form_.addToolBar(Qt::TopToolBarArea, bar);
            }
        }
        // A bar that already exists keeps its place in the window and only its contents are
        // replaced.
        bar->clear();
        Fill(*bar, i);
        bar->show();
    }
    Ready_ = ready;
    UpdateAll();
}

// Walks the command ids of the current set in order. An id becomes a separator, a box or a button,
// and boxes and buttons are entered in the maps through which UpdateAll finds them.
void TToolbarManager::Fill(QToolBar& bar, int toolbar) {
    const TCommandManager& commands = Form_.Commands();
    for (const std::int32_t id : Settings_.Toolbars[static_cast<std::size_t>(toolbar)].Commands(CommandSet_)) {
        if (id == kToolbarSeparator) {
            bar.addSeparator();
            continue;
        }
        if (IsComboId(id)) {
            bar.addWidget(MakeCombo(id, &bar));
            continue;
        }
        auto* button = new QToolButton(&bar);
        const std::string hint = commands.GetHint(id, false);
        button->setIcon(ToolbarButtonIcon(id, hint));
        button->setToolTip(AnsiToQString(commands.GetHint(id, true)));
        button->setAutoRaise(true);
        // Clicking a button must not take the keyboard focus from the document or from a box.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(23, 22);
        // With drop-down menus switched off, or for a command that has none, the button stays
        // plain. One with a menu grows from 23 to 35 to make room for the arrow, while its main
        // part still runs the command.
        if (QMenu* menu = Settings_.DropDownMenus ? DropDowns_->MenuFor(id) : nullptr) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            button->setFixedSize(35, 22);
        }
        button->setProperty("command", id);
        OfferToolbarMenu(*button);
        // The connection ends with the button, so the captured pointer is valid whenever the
        // lambda runs.
        connect(button, &QToolButton::clicked, this, [this, button, id] { ClickButton(*button, id); });
        bar.addWidget(button);
        Buttons_[id] = button;
    }
}

// Puts the box into a panel with a margin of 5 on the left and right. The panel takes the right
// click for the toolbar menu, and the box itself keeps its own. The box is entered in Combos_, the
// panel is what goes onto the bar.
QWidget* TToolbarManager::MakeCombo(std::int32_t id, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setProperty("command", id);
    OfferToolbarMenu(*panel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(5, 0, 5, 0);
    auto* box = new TAdvComboBox(id == kColorBox ? 35 : 12, id == kColorBox, panel);
    box->setProperty("command", id);
    box->setEditable(id != kColorBox);
    // By default Qt adds typed text to the list on Enter; here the list keeps just the entries
    // filled in below.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Completing "5" to "500%" would take a zoom the user never typed.
    if (box->isEditable()) box->setCompleter(nullptr);
    box->setMaxVisibleItems(kVisibleRows);
    box->setMinimumWidth(BoxWidth(id) + (id == kColorBox ? 20 : 0));
    box->setToolTip(AnsiToQString(Form_.Commands().GetHint(id, true)));
    box->setFocusPolicy(Qt::StrongFocus);
    if (id == kZoomBox)
        for (const TZoomItem& item : ZoomBoxItems()) box->addItem(AnsiToQString(item.Text));
    if (id == kFontBox)
        for (const std::string& name : FontManager().FillFamilyNames()) box->addItem(AnsiToQString(name));
    // The entry shows the size and carries twice its value, the unit the command takes: 10 is
    // shown as 10 and carries 20.
    if (id == kSizeBox)
        for (const int size : FontSizeBoxItems()) box->addItem(QString::number(size), size * 2);
    // Entries are added in palette order, so an entry's index is its palette number. ApplyItem and
    // UpdateCombos both rely on this.
    if (id == kColorBox)
        for (int i = 0; i < kPaletteSize; ++i) {
            box->addItem(StringTableText(kFirstColorName + i));
            box->setItemData(i, SwatchColor(i), kSwatchColorRole);
        }
    layout->addWidget(box);
    auto* keys = new TComboKeys(*box, [this, id] { ApplyText(id); }, [this] { FocusDocument(); });
    box->installEventFilter(keys);
    // The text field of an editable box is an object of its own, so the filter and the hint have
    // to be set on it as well. The colour box has no such field.
    if (box->lineEdit()) {
        box->lineEdit()->installEventFilter(keys);
        box->lineEdit()->setToolTip(box->toolTip());
    }
    // This signal comes when the user picks an entry, not when code sets the index, so
    // UpdateCombos can change the colour box without running a command.
    connect(box, &QComboBox::activated, this, [this, id](int index) { ApplyItem(id, index); });
    Combos_[id] = box;
    return panel;
}

// A right click anywhere on a bar but in a box's text opens the toolbar menu.
void TToolbarManager::OfferToolbarMenu(QWidget& widget) {
    widget.setContextMenuPolicy(Qt::CustomContextMenu);
    // The widget is also the sender, so the reference cannot be used after the widget is gone.
    connect(&widget, &QWidget::customContextMenuRequested, this, [this, &widget](QPoint at) {
        Form_.GetPopupMenu("TOOLBARMENU").Popup().popup(widget.mapToGlobal(at));
    });
}

void TToolbarManager::ClickButton(QToolButton& button, std::int32_t id) {
    // A click has already toggled the button when this runs. Clicking the current alignment has
    // thus released it, and it is pressed again here.
    if (StaysDown(id) && button.isCheckable() && !button.isChecked()) button.setChecked(true);
    // The focus goes back first, so that the command runs with the document focused.
    FocusDocument();
    Form_.Commands().Execute(id);
    Form_.RequestUpdate();
}

// Runs the command for an entry picked from the list. A negative index means no entry, as in the
// colour box when the selection has several colours. Ready_ stays false until AfterApply, so a
// signal raised by the command cannot apply a box again.
void TToolbarManager::ApplyItem(std::int32_t id, int index) {
    QComboBox* box = Combo(id);
    if (!Ready_ || box == nullptr || index < 0) return;
    Ready_ = false;
    TCommandManager& commands = Form_.Commands();
    switch (id) {
    case kZoomBox: {
        const std::vector<TZoomItem> items = ZoomBoxItems();
        // The list is made afresh, so the index is checked against its present length.
        if (index < static_cast<int>(items.size())) commands.ExecuteWith(id, items[static_cast<std::size_t>(index)].Entry);
        break;
    }
    // Passes the doubled size kept with the entry, not the number shown.
    case kSizeBox: commands.ExecuteWith(id, box->itemData(index).toInt()); break;
    case kColorBox: commands.ExecuteWith(id, std::int32_t{index}); break;
    // Styles and fonts are passed by name, in the ANSI encoding the commands work with.
    default: commands.ExecuteWith(id, QStringToAnsi(box->itemText(index))); break;
    }
    AfterApply();
}

void TToolbarManager::ApplyText(std::int32_t id) {
    QComboBox* box = Combo(id);
    if (!Ready_ || box == nullptr) return;
    // The colour box has no text to read, so its current entry is applied. This must happen before
    // Ready_ is cleared, or ApplyItem would return at once.
    if (id == kColorBox) {
        ApplyItem(id, box->currentIndex());
        return;
    }
    Ready_ = false;
    const std::string text = QStringToAnsi(box->currentText());
    std::string warning;
    TCommandManager& commands = Form_.Commands();
    if (id == kZoomBox) {
        // Text that yields no zoom runs no command; the parser may leave a warning, which is shown
        // below.
        if (const auto zoom = ParseZoomText(text, warning)) commands.ExecuteWith(id, TZoomEntry{*zoom, 0});
    } else if (id == kSizeBox) {
        // An empty field is parsed only when the box has no placeholder text. With a placeholder,
        // Enter on the empty field leaves the size alone and gives no warning.
        if (!text.empty() || box->placeholderText().isEmpty()) {
            if (const auto size = ParseFontSizeText(text, warning)) commands.ExecuteWith(id, *size);
        }
    } else {
        commands.ExecuteWith(id, text);
    }
    // Ready_ is still false while the warning is shown, so nothing can apply the box a second time
    // in between.
    if (!warning.empty()) ShowWarning(warning);
    AfterApply();
}

// Ends each apply, whether or not a command ran; without it Ready_ would stay false and the boxes
// would stop responding. The focus leaves the box before the update is requested, because the
// update skips a box that has it. Text that was refused is thus replaced by the real value.
void TToolbarManager::AfterApply() {
    FocusDocument();
    Ready_ = true;
    Form_.RequestUpdate();
}

void TToolbarManager::FocusDocument() {
    // There may be no document window, and then the focus stays where it is.
    QMdiSubWindow* window = Form_.Area().currentSubWindow();
    if (window != nullptr && window->widget() != nullptr && !window->widget()->hasFocus()) window->widget()->setFocus();
}

void TToolbarManager::UpdateAll() {
    // Rebuild ends by calling this method again, then with both modes equal, so the rest is left
    // to that call.
    if (PreviewMode() != Preview_) {
        Rebuild();
        return;
    }
    const bool ready = Ready_;
    Ready_ = false;
    TCommandManager& commands = Form_.Commands();
    for (auto& [id, button] : Buttons_) {
        if (!button) continue;
        const int state = commands.GetState(id);
        // A button once down takes the check style and keeps it.
        if (state == kStateOn) button->setCheckable(true);
        // A button whose command has never been on is not checkable and is left alone.
        if (button->isCheckable()) button->setChecked(state == kStateOn);
        button->setEnabled(commands.IsEnabled(id));
    }
    UpdateCombos();
    for (auto& [id, box] : Combos_)
        if (box) box->setEnabled(commands.IsEnabled(id));
    // Restores the value found and not simply true, since an update may come while an entry is
    // being applied.
    Ready_ = ready;
}

void TToolbarManager::UpdateCombos() {
    TDocument* doc = Form_.ActiveDocument();
    // A box with the keyboard focus holds what the user is typing: the update after each key leaves it alone.
    const auto show = [](QComboBox* box, const QString& text) {
        if (box == nullptr || box->view()->isVisible() || box->hasFocus()) return;
        if (box->isEditable()) {
            if (box->currentText() != text) box->setEditText(text);
        }
    };
    // A zoom of 100 is shown as 100%; without a document the box is empty.
    show(Combo(kZoomBox), doc ? QString::number(doc->Zoom) + "%" : QString());
    if (doc == nullptr) {
        for (const std::int32_t id : {kStyleBox, kFontBox, kSizeBox}) show(Combo(id), {});
        return;
    }
    const TDocSelection selection = SelectionOf(*doc);
    const TCharFormatingState chars = SelectionCharFormat(*doc, selection);
    const TParFormatingState pars = SelectionParFormat(*doc, selection);
    if (QComboBox* styles = Combo(kStyleBox); styles && !styles->view()->isVisible()) {
        QStringList names;
        for (const auto& [name, index] : doc->Styles().GetNames()) names << AnsiToQString(name);
        // The box was filled from a sorted list, so the names have to be sorted too before the two
        // can be compared.
        names.sort();
        QStringList shown;
        for (int i = 0; i < styles->count(); ++i) shown << styles->itemText(i);
        if (names != shown) {
            // The list is refilled only when the names differ, as clearing it also loses the text,
            // which is then shown again below.
            styles->clear();
            styles->addItems(names);
        }
        const std::int32_t style = pars[paStyle];
        // Paragraphs of different styles give no defined value, and the box is then empty. So it
        // is for a number outside the list: with 3 styles only 0 to 2 are looked up.
        const bool known = IsDefinedAttribute(style) && style >= 0 && style < doc->Styles().Count();
        show(styles, known ? AnsiToQString(doc->Styles().GetStyles(style).Name) : QString());
    }
    const std::int32_t font = chars[caFont];
    show(Combo(kFontBox), IsDefinedAttribute(font) ? AnsiToQString(FontManager().GetFontName(font)) : QString());
    const std::int32_t size = chars[caSize];
    show(Combo(kSizeBox), IsDefinedAttribute(size) ? AnsiToQString(FontSizeText(size)) : QString());
    if (QComboBox* colors = Combo(kColorBox); colors && !colors->view()->isVisible()) {
        // Auto follows the colour scheme, which the options may have changed.
        if (colors->itemData(kAutoColor, kSwatchColorRole).value<QColor>() != SwatchColor(kAutoColor))
            colors->setItemData(kAutoColor, SwatchColor(kAutoColor), kSwatchColorRole);
        const std::int32_t color = chars[caColor];
        // Minus one selects nothing. It stands for a selection without one common colour and for a
        // number beyond the palette entries.
        const int index = IsDefinedAttribute(color) && color >= 0 && color < colors->count() ? color : -1;
        if (colors->currentIndex() != index) colors->setCurrentIndex(index);
    }
}

// Searches the shown bars from the last to the first and stops at the first one that holds the
// command, even if its box is disabled and so gets no focus.
void TToolbarManager::FocusControl(std::int32_t id) {
    for (int i = kToolbarCount - 1; i >= 0; --i) {
        if (!IsShown(i)) continue;
        const auto& list = Settings_.Toolbars[static_cast<std::size_t>(i)].Commands(CommandSet_);
        if (std::find(list.begin(), list.end(), id) == list.end()) continue;
        if (QComboBox* box = Combo(id); box && box->isEnabled()) {
            box->setFocus();
            box->showPopup();
        }
        return;
    }
}

void TToolbarManager::SwitchCommandSet() {
    PlaySoundEvent(kSwitchSound);
    // Turns 0 into 1 and 1 into 0.
    SetCommandSet(1 - CommandSet_);
}

void TToolbarManager::SetCommandSet(int commandSet) {
    // Every value but 0 counts as the second set, so CommandSet_ is always a valid choice for the
    // settings.
    CommandSet_ = commandSet == 0 ? 0 : 1;
    // A new switch forgets the keys seen so far, so the keystrokes that caused this change cannot
    // count towards the next one. Without user options a built-in value is used.
    Switch_ = TToolbarSwitch(Form_.UserOptions() ? Form_.UserOptions()->Internal.ToolbarCmdSetSwitch : 1041);
    Rebuild();
    Form_.RequestUpdate();
}

// Each toolbar has two separate flags, one for the preview and one for normal work; Preview_ picks
// which of them is read here and written below.
bool TToolbarManager::IsVisibleInMode(int toolbar) const {
    const TSingleToolbarSettings& bar = Settings_.Toolbars[static_cast<std::size_t>(toolbar)];
    return Preview_ ? bar.VisiblePreview : bar.Visible;
}

void TToolbarManager::SetVisibleInMode(int toolbar, bool visible) {
    TSingleToolbarSettings& bar = Settings_.Toolbars[static_cast<std::size_t>(toolbar)];
    (Preview_ ? bar.VisiblePreview : bar.Visible) = visible;
    // The mark makes the destructor save the settings; without it the choice would be lost at the
    // end of the run.
    Settings_.Changed = true;
    Rebuild();
    Form_.RequestUpdate();
}

void TToolbarManager::KeyDown(int virtualKey, int shiftState) {
    // The options arrive after the window is made, and may change while it runs.
    if (const TOptions* options = Form_.UserOptions()) Switch_.SetOption(options->Internal.ToolbarCmdSetSwitch);
    Switch_.KeyDown(virtualKey, shiftState, HideAll());
}

void TToolbarManager::KeyUp(int virtualKey, bool shiftKeyDown) {
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    // The switch judges by the time and by the double-click interval of the system whether this
    // release completes its gesture, and only then are the sets exchanged.
    if (Switch_.KeyUp(virtualKey, shiftKeyDown, now, QApplication::doubleClickInterval())) SwitchCommandSet();
}

// Only watches the keys: it returns false on every path, so each key still reaches the widget it
// was sent to.
bool TToolbarManager::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Each key reaches the filter once for the widget it is sent to first: the focus widget.
    if (widget == nullptr || widget->window() != &Form_ || widget != QApplication::focusWidget() || key->isAutoRepeat())
        return false;
    // The switch works with virtual key codes, so the Qt key is translated first.
    const TKeyStroke stroke = TranslateKey(*key);
    if (type == QEvent::KeyPress) {
        // The shift state as it is while the key is down, the key's own modifier included.
        Qt::KeyboardModifiers mods = key->modifiers();
        // Platforms differ in whether the press of a modifier key already reports that modifier,
        // so it is added by hand. Pressing Ctrl alone thus gives kHotKeyCtrl on each of them.
        if (key->key() == Qt::Key_Control) mods |= Qt::ControlModifier;
        if (key->key() == Qt::Key_Shift) mods |= Qt::ShiftModifier;
        if (key->key() == Qt::Key_Alt) mods |= Qt::AltModifier;
        const int shift = (mods & Qt::ShiftModifier ? kHotKeyShift : 0) | (mods & Qt::ControlModifier ? kHotKeyCtrl : 0) |
                          (mods & Qt::AltModifier ? kHotKeyAlt : 0);
        KeyDown(static_cast<int>(stroke.VirtualKey), shift);
        return false;
    }
    // The released key's own modifier does not count as held.
    Qt::KeyboardModifiers held = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Releasing Ctrl alone leaves nothing held and passes false; releasing it with Shift still
    // down passes true. The mask above drops other flags, such as the one for the keypad, which
    // would otherwise count as a held key.
    if (key->key() == Qt::Key_Control) held &= ~Qt::ControlModifier;
    if (key->key() == Qt::Key_Shift) held &= ~Qt::ShiftModifier;
    if (key->key() == Qt::Key_Alt) held &= ~Qt::AltModifier;
    KeyUp(static_cast<int>(stroke.VirtualKey), held != Qt::NoModifier);
    return false;
}
