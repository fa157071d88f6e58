#include "shell/qt_user_interface.h"

#include <gtest/gtest.h>

#include "support/qt_application.h"

namespace {

// Without a screen to show a box on, a question is answered as nobody could:
// never Retry, which would repeat the failed step for ever.
TEST(QtUserInterface, WithoutAScreenRetryGivesWayToCancel) {
    EnsureApplication();
    TQtUserInterface ui;
    EXPECT_EQ(ui.ShowMessageBox("Cannot open file", TMessageKind::Error, Buttons({TMsgButton::Retry, TMsgButton::Cancel})),
              kMrCancel);
    EXPECT_EQ(ui.ShowMessageBox("Save?", TMessageKind::Confirmation,
                                Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel})),
              kMrYes);
}

}  // namespace
