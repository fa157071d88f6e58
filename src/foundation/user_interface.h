#pragma once
// Every message the program shows and every question it asks goes through
// one service: the shell installs the windowed one, while tests and the
// converter use the headless one, which answers from a script and keeps a
// record of what was asked.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

enum class TMessageKind : std::uint8_t { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// The index is also the buttons' left-to-right order.
enum class TMsgButton : std::uint8_t { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

using TMsgButtons = std::uint16_t;  // bit i = button i

constexpr TMsgButtons Buttons(std::initializer_list<TMsgButton> buttons) {
    TMsgButtons set = 0;
    for (const TMsgButton b : buttons) set = static_cast<TMsgButtons>(set | 1u << static_cast<unsigned>(b));
    return set;
}
constexpr bool HasButton(TMsgButtons set, TMsgButton b) { return (set >> static_cast<unsigned>(b)) & 1u; }

// What a question returns: the modal result of the button chosen.
inline constexpr int kMrNone = 0;
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;
inline constexpr int kMrAbort = 3;
inline constexpr int kMrRetry = 4;
inline constexpr int kMrIgnore = 5;
inline constexpr int kMrYes = 6;
inline constexpr int kMrNo = 7;
inline constexpr int kMrAll = 8;
inline constexpr int kMrNoToAll = 9;
inline constexpr int kMrYesToAll = 10;

// Given beside the buttons of a question whose safe answer is No: the dialog starts on No.
inline constexpr TMsgButtons kNoIsDefault = 1u << 15;

int ModalResultOf(TMsgButton button);
// The button a dialog starts on: No when kNoIsDefault asks for it, else OK, else Yes, else Retry.
TMsgButton DefaultButton(TMsgButtons buttons);
// The button Esc presses: Cancel, else No, else OK; false when none is offered.
bool CancelButton(TMsgButtons buttons, TMsgButton& button);
// The answer when nobody can be asked: the default button, except that Retry (which
// would repeat a failure forever) gives way to the cancel button.
int UnattendedAnswer(TMsgButtons buttons);
// "||" is the line break of the string table; a box shows CR LF.
std::string ExpandLineBreaks(const std::string& text);

// The answer when nobody can answer: the default button, except that Retry
// (which would repeat a failure forever) gives way to the cancel button.
int UnattendedAnswer(TMsgButtons buttons);

class TUserInterface {
public:
    virtual ~TUserInterface() = default;
    // `text` has its line breaks expanded already.
    virtual int ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) = 0;
    virtual void ShowFatalError(const std::string& text) = 0;
};

// Answers without showing anything. Scripted answers are used in order;
// without one, a question gets its default button, except that Retry (which
// would repeat a failure forever) gives way to the cancel button.
class THeadlessUserInterface : public TUserInterface {
public:
    struct TQuestion {
        std::string Text;
        TMessageKind Kind = TMessageKind::Information;
        TMsgButtons Buttons = 0;
        int Result = kMrNone;
        bool Fatal = false;
    };

    // Messages are also written to `echo` when given (the converter's stderr).
    explicit THeadlessUserInterface(std::ostream* echo = nullptr) : Echo_(echo) {}

    void Script(std::initializer_list<TMsgButton> answers);
    void Script(TMsgButton answer) { Script({answer}); }
    std::size_t PendingAnswers() const { return Answers_.size(); }
    const std::vector<TQuestion>& Asked() const { return Asked_; }
    void ClearAsked() { Asked_.clear(); }

    int ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) override;
    void ShowFatalError(const std::string& text) override;

private:
    std::ostream* Echo_;
    std::deque<TMsgButton> Answers_;
    std::vector<TQuestion> Asked_;
};

// The installed service; a headless one until the shell installs its own.
TUserInterface& UserInterface();
void InstallUserInterface(std::unique_ptr<TUserInterface> ui);

int ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons);
int ShowInformation(const std::string& text);
int ShowWarning(const std::string& text);
int ShowError(const std::string& text);
void ShowFatalError(const std::string& text);
