/*
 * Drives the message box functions through an interface that shows nothing, takes its answers from
 * a script and records each question. The fixture installs it for the free functions such as
 * ShowMessageBox and removes it after each test. Questions without a scripted answer get a default
 * chosen from the buttons offered.
 */
#include "foundation/user_interface.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/errors.h"

namespace {

class HeadlessUi : public ::testing::Test {
protected:
    void SetUp() override {
        auto ui = std::make_unique<THeadlessUserInterface>(&echo);
        // The pointer is taken before the move, because ui is empty afterwards. It is for use up
        // to TearDown, when the interface is replaced.
        headless = ui.get();
        InstallUserInterface(std::move(ui));
    }
    // Takes the interface out while echo, which it writes to, still exists.
    void TearDown() override { InstallUserInterface(nullptr); }
    std::ostringstream echo;
    THeadlessUserInterface* headless = nullptr;
};

TEST_F(HeadlessUi, ScriptedAnswersAreUsedInOrderAndRecorded) {
    headless->Script({TMsgButton::No, TMsgButton::YesToAll});
    const TMsgButtons five = Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel, TMsgButton::YesToAll,
                                      TMsgButton::NoToAll});
    EXPECT_EQ(ShowMessageBox("Replace the style?||It exists.", TMessageKind::Confirmation, five), kMrNo);
    EXPECT_EQ(ShowMessageBox("Again?", TMessageKind::Confirmation, five), kMrYesToAll);
    EXPECT_EQ(headless->PendingAnswers(), 0u);
    ASSERT_EQ(headless->Asked().size(), 2u);
    const auto& first = headless->Asked()[0];
    // The "||" marker is already turned into CR LF in the recorded text and in the echo.
    EXPECT_EQ(first.Text, "Replace the style?\r\nIt exists.");
    EXPECT_EQ(first.Kind, TMessageKind::Confirmation);
    EXPECT_EQ(first.Buttons, five);
    EXPECT_EQ(first.Result, kMrNo);
    EXPECT_EQ(echo.str(), "Confirm: Replace the style?\r\nIt exists.\nConfirm: Again?\n");
}

// result is what an unattended question returns. It is not simply the first button offered, and an
// empty set still gives kMrOk.
struct DefaultCase { TMsgButtons buttons; int result; };
const DefaultCase kDefaults[] = {
    {Buttons({TMsgButton::OK}), kMrOk},
    {Buttons({TMsgButton::OK, TMsgButton::Cancel}), kMrOk},
    {Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}), kMrYes},
    // Retry would repeat a failure forever when nobody answers.
    {Buttons({TMsgButton::Retry, TMsgButton::Cancel}), kMrCancel},
    {Buttons({TMsgButton::Abort, TMsgButton::Retry, TMsgButton::Ignore}), kMrAbort},
    {Buttons({TMsgButton::Ignore}), kMrIgnore},
    {0, kMrOk},
};

TEST_F(HeadlessUi, UnscriptedQuestionsGetTheDefault) {
    for (auto [buttons, result] : kDefaults) EXPECT_EQ(ShowMessageBox("?", TMessageKind::Warning, buttons), result);
}

// A script that does not fit the question throws, so the caller never receives a result for a
// button it did not offer.
TEST_F(HeadlessUi, AScriptedAnswerThatIsNotOfferedIsAFault) {
    headless->Script(TMsgButton::Retry);
    EXPECT_THROW(ShowMessageBox("x", TMessageKind::Error, Buttons({TMsgButton::OK})), EGeneralError);
}

TEST_F(HeadlessUi, ShortcutsAndFatalErrors) {
    EXPECT_EQ(ShowInformation("i"), kMrOk);
    EXPECT_EQ(ShowWarning("w"), kMrOk);
    EXPECT_EQ(ShowError("e"), kMrOk);
    // The fatal error is recorded like the others and the call returns here, which makes it the
    // fourth entry.
    ShowFatalError("Start-up failed||bad");
    ASSERT_EQ(headless->Asked().size(), 4u);
    EXPECT_EQ(headless->Asked()[0].Kind, TMessageKind::Information);
    EXPECT_EQ(headless->Asked()[1].Kind, TMessageKind::Warning);
    EXPECT_EQ(headless->Asked()[2].Kind, TMessageKind::Error);
    EXPECT_TRUE(headless->Asked()[3].Fatal);
    EXPECT_EQ(headless->Asked()[3].Text, "Start-up failed\r\nbad");
}

// Plain numbers are used instead of the kMr constants, so that a changed constant is noticed.
TEST(UserInterface, ModalResultsFollowTheButtonTable) {
    EXPECT_EQ(ModalResultOf(TMsgButton::Yes), 6);
    EXPECT_EQ(ModalResultOf(TMsgButton::OK), 1);
    EXPECT_EQ(ModalResultOf(TMsgButton::Ignore), 5);
    EXPECT_EQ(ModalResultOf(TMsgButton::YesToAll), 10);
    EXPECT_EQ(ModalResultOf(TMsgButton::Help), 0);
    // The preselected button follows another rule than the unattended answer: Retry is chosen
    // here, while kDefaults expects Abort for Abort, Retry and Ignore.
    EXPECT_EQ(DefaultButton(Buttons({TMsgButton::Abort, TMsgButton::Retry})), TMsgButton::Retry);
}

// kNoIsDefault travels as an extra bit in the button set and has an effect only when No is
// offered. The headless interface honours it as well, answering No where plain Yes and No would
// preselect Yes.
TEST(UserInterface, AQuestionMayStartOnNo) {
    const TMsgButtons yesNo = Buttons({TMsgButton::Yes, TMsgButton::No});
    EXPECT_EQ(DefaultButton(yesNo), TMsgButton::Yes);
    EXPECT_EQ(DefaultButton(yesNo | kNoIsDefault), TMsgButton::No);
    EXPECT_EQ(DefaultButton(Buttons({TMsgButton::OK}) | kNoIsDefault), TMsgButton::OK) << "no No to start on";
    THeadlessUserInterface headless;
    EXPECT_EQ(headless.ShowMessageBox("Open it?", TMessageKind::Warning, yesNo | kNoIsDefault), kMrNo);
}

}  // namespace
