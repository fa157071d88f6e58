#pragma once
// The document bar: one button per open document, in the order they were
// opened, the active one down; a click activates its document, a right click
// opens the document's popup menu merged with the bar's own.
#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/button_bar_layout.h"

class TDocument;

struct TButtonBarButton {
    std::string Title;     // the name without its folder, "&" doubled
    std::string FileName;  // the full name, the hint
    TDocument* Document = nullptr;
    QToolButton* Button = nullptr;
};

class TButtonBar : public QWidget {
public:
    explicit TButtonBar(QWidget* parent);

    void AddButton(const std::string& title, const std::string& hint, TDocument* document, const std::string& fileName);
    void DeleteButton(int i);
    // The document took another name (Save As): the button keeps its place and
    // takes the new title, hint and glyph.
    void RenameButton(int i, const std::string& title, const std::string& hint, const std::string& fileName);
    int IndexOfDocument(const TDocument* document) const;
    const TButtonBarButton& GetButtons(int i) const;
    void SetActiveButtonIndex(int i);
    int ActiveButtonIndex() const { return Active_; }
    int Count() const { return static_cast<int>(Buttons_.size()); }
    void ApplyFlat(bool flat);
    // The Vavuve Vede's glyph: the picture of its append command on the toolbar.
    void SetBankGlyph(const QIcon& glyph) { BankGlyph_ = glyph; }
    // Down the left or right side of the window instead of along the top or bottom.
    void SetVertical(bool vertical);
    bool IsVertical() const { return Vertical_; }
    const TButtonBarLayout& Layout() const { return Layout_; }

    std::function<void(TDocument&)> OnActivate;
    // A right click: on a button (its document first activated) or, with none, on the bar.
    std::function<void(TDocument*, QPoint global)> OnPopup;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Relayout(bool makeActiveVisible);
    void PlaceScrollButtons();
    void CheckIndex(int i, const char* property) const;
    QIcon GlyphOf(const TDocument* document, const std::string& fileName) const;

    std::vector<TButtonBarButton> Buttons_;
    int Active_ = -1;
    int First_ = 0;
    bool Flat_ = true;
    bool Vertical_ = false;
    QIcon BankGlyph_;
    TButtonBarLayout Layout_;
    QToolButton* Back_;
    QToolButton* Forward_;
};

// The bar's title of a file: its name without the folder, "&" doubled for the button.
std::string DocumentBarTitle(const std::string& fileName);
