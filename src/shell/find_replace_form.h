#pragma once
// The find and replace window: a tool window of the main window with a Find
// and a Replace page. It shows what TFindReplace holds and hands the buttons to
// it; the active document comes from the main window.
#include <QDialog>
#include <functional>

#include "tools/find_replace.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;
class TOptionsHolder;

class TFindReplaceForm : public QDialog, public TFindReplaceHost {
public:
    // `activeHistory` gives the active document's history (null when none);
    // `reveal` brings the match into view in its window.
    TFindReplaceForm(QWidget* mainWindow, std::function<TOperationManager*()> activeHistory,
                     std::function<void()> reveal);

    TFindReplace& Finder() { return Finder_; }
    // Commands 3640 and 3641; the word at the caret goes into the Find box when `wordAtCursor`.
    void ShowDialog(TFindPage page, bool wordAtCursor);
    // The histories and flags from the settings, and back.
    void LoadFrom(const TOptionsHolder& options);
    void StoreInto(TOptionsHolder& options) const;
    // The menu of a box's history under its entries ("Remove All"), from the menu resources.
    std::function<QMenu*(TFindPage box)> HistoryMenu;
    // The controls show the finder's state again (after a history was cleared).
    void Refresh() { FillControls(); }
    // What the boxes hold now goes to the finder, as before a button runs.
    void TakeFromControls() { TakeControls(); }

    // TFindReplaceHost.
    TOperationManager* ActiveHistory() override { return ActiveHistory_(); }
    void ShowPage(TFindPage page) override;
    void RevealMatch(TDocument& doc) override;

private:
    void BuildControls();
    QToolButton* SpecialSymbolButton(QComboBox* box, bool replacement);
    void PlaceOverMainWindow();
    void ShowPageControls();
    void TakeControls();
    void FillControls();
    void Run(const std::function<void()>& action);
    void ShowHistoryMenu(QComboBox* box, TFindPage page, const QPoint& at);

    TFindReplace Finder_{*this};
    std::function<TOperationManager*()> ActiveHistory_;
    std::function<void()> Reveal_;
    QTabBar* Pages_ = nullptr;
    QComboBox* FindBox_ = nullptr;
    QComboBox* ReplaceBox_ = nullptr;
    QToolButton* ReplaceSymbols_ = nullptr;
    QCheckBox* CaseSensitive_ = nullptr;
    QCheckBox* WholeWords_ = nullptr;
    QComboBox* Direction_ = nullptr;
    QPushButton* ReplaceButton_ = nullptr;
    QPushButton* ReplaceAllButton_ = nullptr;
    QWidget* ReplaceLabel_ = nullptr;
};
