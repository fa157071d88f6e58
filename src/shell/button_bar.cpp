/*
 * Keeps a row or column of buttons, one for each entry of Buttons_, and scrolls when they do not
 * all fit. Changes to the entries, the active index, the direction or the size end in Relayout,
 * which has a layout function work out what fits, stores its first index back in First_ and places
 * the widgets. A click makes its button active first and then tells the owner through OnActivate.
 */
#include "shell/button_bar.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

#include "foundation/errors.h"
#include "model/document.h"
#include "platform/qt/qt_text.h"
#include "shell/file_type_glyph.h"

namespace {

constexpr int kBarHeight = 26;
constexpr int kBarWidth = 114;
constexpr int kButtonTop = 2;
constexpr int kButtonHeight = 22;
constexpr int kScrollWidth = 12;

}  // namespace

// Doubles each '&', which a button would otherwise take as the mark of a shortcut letter:
// "/home/Q&A.rtf" gives "Q&&A.rtf".
std::string DocumentBarTitle(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    std::string title;
    for (const char c : name) {
        title += c;
        if (c == '&') title += '&';
    }
    return title;
}

TButtonBar::TButtonBar(QWidget* parent)
    : QWidget(parent), Back_(new QToolButton(this)), Forward_(new QToolButton(this)) {
    setFixedHeight(kBarHeight);
    Back_->setArrowType(Qt::LeftArrow);
    Forward_->setArrowType(Qt::RightArrow);
    for (QToolButton* scroll : {Back_, Forward_}) {
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->hide();
    }
    connect(Back_, &QToolButton::clicked, this, [this] {
        // Relayout(false) does not ask for the active button to be in view, which could undo the
        // step just taken.
        First_ = ScrolledFirstVisible(Layout_, Count(), -1);
        Relayout(false);
    });
    connect(Forward_, &QToolButton::clicked, this, [this] {
        First_ = ScrolledFirstVisible(Layout_, Count(), 1);
        Relayout(false);
    });
}

// The leading :: is needed: without it the name would find this member and not the shared
// function.
void TButtonBar::CheckIndex(int i, const char* property) const { ::CheckIndex(i, Count(), "Button", "TButtonBar", property); }

void TButtonBar::AddButton(const std::string& title, const std::string& hint, TDocument* document,
                           const std::string& fileName) {
    auto* button = new QToolButton(this);
    button->setCheckable(true);
    button->setAutoRaise(Flat_);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(AnsiToQString(hint));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize({kFileTypeGlyphSize, kFileTypeGlyphSize});
    button->setIcon(GlyphOf(document, fileName));
    button->hide();
    // The lambda knows the button, not its index, since DeleteButton shifts the indexes. It
    // returns right after OnActivate because the owner may change Buttons_ there, which would
    // upset the loop.
    connect(button, &QToolButton::clicked, this, [this, button] {
        for (const TButtonBarButton& entry : Buttons_)
            if (entry.Button == button) {
                SetActiveButtonIndex(IndexOfDocument(entry.Document));
                if (OnActivate && entry.Document != nullptr) OnActivate(*entry.Document);
                return;
            }
    });
    Buttons_.push_back({title, fileName, document, button});
    Relayout(false);
}

void TButtonBar::DeleteButton(int i) {
    CheckIndex(i, "DeleteButton");
    delete Buttons_[static_cast<std::size_t>(i)].Button;
    Buttons_.erase(Buttons_.begin() + i);
    // With three buttons and Active_ 2, deleting the last gives 1; deleting the only button gives
    // -1, none active. OnActivate is not called for this.
    if (Active_ >= Count()) Active_ = Count() - 1;
    Relayout(false);
}

void TButtonBar::RenameButton(int i, const std::string& title, const std::string& hint, const std::string& fileName) {
    CheckIndex(i, "RenameButton");
    TButtonBarButton& entry = Buttons_[static_cast<std::size_t>(i)];
    entry.Title = title;
    entry.FileName = fileName;
    entry.Button->setToolTip(AnsiToQString(hint));
    entry.Button->setIcon(GlyphOf(entry.Document, fileName));
    Relayout(false);
}

// While no bank glyph is set, a bank document gets the glyph of its file like any other. The disk
// is not asked about an untitled document.
QIcon TButtonBar::GlyphOf(const TDocument* document, const std::string& fileName) const {
    if (document != nullptr && document->HasDocState(dsClippyBank) && !BankGlyph_.isNull()) return BankGlyph_;
    // An untitled document's name may match a file someone else left in its folder.
    const bool untitled = document != nullptr && document->HasDocState(dsUntitled);
    return FileTypeGlyph(fileName, !untitled && QFileInfo(QFile::decodeName(fileName.c_str())).isFile());
}

int TButtonBar::IndexOfDocument(const TDocument* document) const {
    // Searched from the end, so of several entries with the same document the last is found.
    for (int i = Count() - 1; i >= 0; --i)
        if (Buttons_[static_cast<std::size_t>(i)].Document == document) return i;
    return -1;
}

const TButtonBarButton& TButtonBar::GetButtons(int i) const {
    CheckIndex(i, "GetButtons");
    return Buttons_[static_cast<std::size_t>(i)];
}

void TButtonBar::SetActiveButtonIndex(int i) {
    // -1 means no active button and leaves every one unchecked.
    if (i != -1) CheckIndex(i, "SetActiveButtonIndex");
    Active_ = i;
    Relayout(true);
}

void TButtonBar::ApplyFlat(bool flat) {
    Flat_ = flat;
    for (const TButtonBarButton& entry : Buttons_) entry.Button->setAutoRaise(flat);
    Back_->setAutoRaise(flat);
    Forward_->setAutoRaise(flat);
}

void TButtonBar::SetVertical(bool vertical) {
    if (vertical == Vertical_) return;
    Vertical_ = vertical;
    Back_->setArrowType(vertical ? Qt::UpArrow : Qt::LeftArrow);
    Forward_->setArrowType(vertical ? Qt::DownArrow : Qt::RightArrow);
    // The bar keeps its thickness whatever length its holder gives it.
    setMinimumSize(0, 0);
    // A fixed size is a minimum and a maximum together; left in place, the 26 of the lying bar
    // would also limit its height down the side. Both limits are therefore cleared before the new
    // one is set.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (vertical) {
        setFixedWidth(kBarWidth);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        setFixedHeight(kBarHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    Relayout(true);
}

void TButtonBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout(false);
}

void TButtonBar::contextMenuEvent(QContextMenuEvent* event) {
    // Hidden buttons keep their last geometry and may cover the same spot, so only visible ones
    // count. Over empty ground or a scroll button this stays null, and OnPopup is called with
    // null.
    TDocument* document = nullptr;
    for (const TButtonBarButton& entry : Buttons_)
        if (entry.Button->isVisible() && entry.Button->geometry().contains(event->pos())) document = entry.Document;
    if (document != nullptr) {
        SetActiveButtonIndex(IndexOfDocument(document));
        if (OnActivate) OnActivate(*document);
    }
    if (OnPopup) OnPopup(document, event->globalPos());
}

void TButtonBar::PlaceScrollButtons() {
    Back_->setVisible(Layout_.ScrollButtons);
    Forward_->setVisible(Layout_.ScrollButtons);
    Back_->setEnabled(Layout_.BackEnabled);
    Forward_->setEnabled(Layout_.ForwardEnabled);
    if (Vertical_) {
        Back_->setGeometry(2, 2, Layout_.ButtonWidth, Layout_.BackHeight);
        // Below the back button and the shown ones: with a BackHeight of 12 and five buttons, 2 +
        // 12 + 110 = 124.
        Forward_->setGeometry(2, 2 + Layout_.BackHeight + kButtonHeight * Layout_.VisibleCount, Layout_.ButtonWidth,
                              Layout_.ForwardHeight);
    } else {
        Back_->setGeometry(2, kButtonTop, kScrollWidth, kButtonHeight);
        // 14 is the width of 12 and a margin of 2: in a bar 300 wide the button starts at 286.
        Forward_->setGeometry(width() - 14, kButtonTop, kScrollWidth, kButtonHeight);
    }
}

void TButtonBar::Relayout(bool makeActiveVisible) {
    Layout_ = Vertical_ ? LayoutVerticalBar(height(), Count(), Active_, First_, makeActiveVisible)
                        : LayoutHorizontalBar(width(), Count(), Active_, First_, makeActiveVisible);
    First_ = Layout_.FirstVisible;
    PlaceScrollButtons();
    // Buttons follow a shown back button: to its right along the bar, below it down the side.
    int along = Layout_.ScrollButtons ? 2 + (Vertical_ ? Layout_.BackHeight : kScrollWidth) : 2;
    const QFontMetrics metrics(font());
    // Titles carry '&' doubled while the button draws "&&" as one, so the width is taken of the
    // text as drawn.
    const auto measure = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(AnsiToQString(text).replace("&&", "&"));
    };
    for (int i = 0; i < Count(); ++i) {
        const TButtonBarButton& entry = Buttons_[static_cast<std::size_t>(i)];
        const bool shown = i >= First_ && i < First_ + Layout_.VisibleCount;
        entry.Button->setVisible(shown);
        // Set for each button on every pass, since a click has already toggled a checkable one on
        // its own.
        entry.Button->setChecked(i == Active_);
        if (!shown) continue;
        entry.Button->setText(AnsiToQString(ButtonCaption(entry.Title, Layout_.ButtonWidth, measure)));
        if (Vertical_) {
            entry.Button->setGeometry(2, along, Layout_.ButtonWidth, kButtonHeight);
            along += kButtonHeight;
        } else {
            // With scroll buttons and a width of 100 the first button starts at 14, the second at
            // 114.
            entry.Button->setGeometry(along, kButtonTop, Layout_.ButtonWidth, kButtonHeight);
            along += Layout_.ButtonWidth;
        }
    }
}
