/*
 * Routes messages and questions to one installed service and works out the answer to a question
 * nobody can be asked. The free Show functions expand line breaks and forward to that service,
 * which UserInterface creates as a headless one when none is set. The headless service takes the
 * next scripted answer, or else UnattendedAnswer, then records the question and echoes it if it
 * has a stream.
 */
#include "foundation/user_interface.h"

#include <ostream>

#include "foundation/errors.h"

namespace {

// Indexed by TMsgButton, so the order must follow that enum: OK has index 2 and gives kMrOk. Help,
// the last, gives kMrNone.
constexpr int kModalResults[] = {kMrYes,    kMrNo,     kMrOk,  kMrCancel,  kMrAbort,   kMrRetry,
                                 kMrIgnore, kMrAll,    kMrNoToAll, kMrYesToAll, kMrNone};

constexpr const char* kKindNames[] = {"Warning", "Error", "Information", "Confirm", "Message"};

// A function-local static exists from its first use on, so the service can be reached even while
// other globals are being initialised.
std::unique_ptr<TUserInterface>& Installed() {
    static std::unique_ptr<TUserInterface> ui;
    return ui;
}

}  // namespace

int ModalResultOf(TMsgButton button) { return kModalResults[static_cast<int>(button)]; }

TMsgButton DefaultButton(TMsgButtons buttons) {
    if ((buttons & kNoIsDefault) != 0 && HasButton(buttons, TMsgButton::No)) return TMsgButton::No;
    if (HasButton(buttons, TMsgButton::OK)) return TMsgButton::OK;
    if (HasButton(buttons, TMsgButton::Yes)) return TMsgButton::Yes;
    // Also returned when Retry is not among the buttons, so a caller has to test the result with
    // HasButton.
    return TMsgButton::Retry;
}

bool CancelButton(TMsgButtons buttons, TMsgButton& button) {
    for (const TMsgButton b : {TMsgButton::Cancel, TMsgButton::No, TMsgButton::OK})
        if (HasButton(buttons, b)) {
            button = b;
            return true;
        }
    return false;
}

std::string ExpandLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pairs are taken from the left, and a lone '|' stays: "a|||b" becomes "a", CR LF, "|b".
        if (text[i] == '|' && i + 1 < text.size() && text[i + 1] == '|') {
            result += "\r\n";
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void THeadlessUserInterface::Script(std::initializer_list<TMsgButton> answers) {
    Answers_.insert(Answers_.end(), answers.begin(), answers.end());
}

int UnattendedAnswer(TMsgButtons buttons) {
    // An empty set must leave here, as the search below would find no button to stop at.
    if (buttons == 0) return kMrOk;
    TMsgButton button = DefaultButton(buttons);
    // Retry with Cancel gives kMrCancel. Abort, Retry and Ignore offer no cancel button, so they
    // give kMrAbort.
    if (button != TMsgButton::Retry && HasButton(buttons, button)) return ModalResultOf(button);
    if (CancelButton(buttons, button)) return ModalResultOf(button);
    if (HasButton(buttons, TMsgButton::Abort)) return kMrAbort;
    unsigned first = 0;
    while (!HasButton(buttons, static_cast<TMsgButton>(first))) ++first;
    return ModalResultOf(static_cast<TMsgButton>(first));
}

int THeadlessUserInterface::ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) {
    int result = UnattendedAnswer(buttons);
    if (!Answers_.empty()) {
        const TMsgButton answer = Answers_.front();
        // Removed before it is checked, so a refused answer is not tried again on the next
        // question.
        Answers_.pop_front();
        if (!HasButton(buttons, answer))
            throw EGeneralError("Scripted answer " + std::to_string(static_cast<int>(answer)) +
                                " is not one of the buttons offered - THeadlessUserInterface.ShowMessageBox");
        result = ModalResultOf(answer);
    }
    Asked_.push_back({text, kind, buttons, result, false});
    if (Echo_) *Echo_ << kKindNames[static_cast<int>(kind)] << ": " << text << '\n';
    return result;
}

void THeadlessUserInterface::ShowFatalError(const std::string& text) {
    // Uses up no scripted answer; the final true marks the record as fatal, apart from ordinary
    // errors.
    Asked_.push_back({text, TMessageKind::Error, Buttons({TMsgButton::OK}), kMrOk, true});
    if (Echo_) *Echo_ << "Fatal error: " << text << '\n';
}

TUserInterface& UserInterface() {
    auto& ui = Installed();
    if (!ui) ui = std::make_unique<THeadlessUserInterface>();
    return *ui;
}

// The former service is destroyed here, so references obtained from UserInterface() earlier become
// invalid. After a null, the next use creates a new headless service.
void InstallUserInterface(std::unique_ptr<TUserInterface> ui) { Installed() = std::move(ui); }

int ShowMessageBox(const std::string& text, TMessageKind kind, TMsgButtons buttons) {
    return UserInterface().ShowMessageBox(ExpandLineBreaks(text), kind, buttons);
}

int ShowInformation(const std::string& text) {
    return ShowMessageBox(text, TMessageKind::Information, Buttons({TMsgButton::OK}));
}
int ShowWarning(const std::string& text) { return ShowMessageBox(text, TMessageKind::Warning, Buttons({TMsgButton::OK})); }
int ShowError(const std::string& text) { return ShowMessageBox(text, TMessageKind::Error, Buttons({TMsgButton::OK})); }
void ShowFatalError(const std::string& text) { UserInterface().ShowFatalError(ExpandLineBreaks(text)); }
