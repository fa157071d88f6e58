#pragma once
// What the find and replace dialog does with the active document: Find Next,
// Replace and Replace All with their histories and messages, and the commands
// that repeat them. The dialog's window lives in the shell; this holds
// everything it decides.
#include <cstdint>
#include <string>

#include "tools/find_history.h"
#include "tools/text_search.h"

class TDocument;
class TOperationManager;

enum class TFindPage : int { Find = 0, Replace = 1 };
enum class TFindAction : int { None, FindNext, Replace, ReplaceAll };

enum TFindCommand : int {
    fcFind = 3640,
    fcReplace = 3641,
    fcFindNext = 3645,
    fcReplaceNext = 3646,
    fcRepeatLast = 3647,
    fcReplaceAllNext = 3648,
    fcClearFindHistory = 3660,
    fcClearReplaceHistory = 3665,
};

// The window side of the dialog.
class TFindReplaceHost {
public:
    virtual ~TFindReplaceHost() = default;
    // The active document's history; null when no document is open.
    virtual TOperationManager* ActiveHistory() = 0;
    // Shows the dialog on `page` with the find box focused.
    virtual void ShowPage(TFindPage page) = 0;
    // The match is selected: bring it into view, clear of the dialog.
    virtual void RevealMatch(TDocument& doc) = 0;
};

class TFindReplace {
public:
    explicit TFindReplace(TFindReplaceHost& host) : Host_(host) {}

    // The boxes' texts (UTF-8) and the options, as the dialog shows them.
    std::string TextToFind;
    std::string TextToReplaceBy;
    std::uint8_t Flags = 0;
    TFindHistory FindHistory;
    TFindHistory ReplaceHistory;

    bool FindNext();
    bool Replace();
    // The number of replacements made.
    std::int32_t ReplaceAll();
    // Commands 3645 to 3648 and the two history clearings; false for any other id.
    bool RunCommand(int id);

    TFindPage Page() const { return Page_; }
    void SetPage(TFindPage page) { Page_ = page; }
    TFindAction LastAction() const { return Last_; }

private:
    bool Backward() const { return (Flags & ftBackward) != 0; }
    bool CaseSensitive() const { return (Flags & ftCaseSensitive) != 0; }
    // False (after asking for a text) when there is nothing to look for.
    bool HasTextToFind();
    bool Search(TDocument& doc);
    void NotFound(TDocument& doc);

    TFindReplaceHost& Host_;
    TFindPage Page_ = TFindPage::Find;
    TFindAction Last_ = TFindAction::None;
    bool SearchDone_ = false;
    bool ReplaceDone_ = false;
};

// The word at the caret for the find box, control characters left out; empty
// when there is a selection.
std::string WordAtCaretToFind(TDocument& doc);
