/*
 * Builds main windows with no open entry set and checks their start flag, their document limit and
 * whether they refuse requests from other instances. Each test needs a Qt application and a
 * temporary XDG_RUNTIME_DIR in place before it constructs a form.
 */
#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/instance_channel.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

TEST(MainForm, OpensAnEmptyWindowPerFileUpToTheLimit) {
    EnsureApplication();
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TMainForm form("Solvanta 1.0", InstanceFolder("1.x Vessa"), lmNone);
    EXPECT_EQ(form.windowTitle(), "Solvanta 1.0");
    EXPECT_TRUE(form.Flags() & kMainFormStarting);
    form.StartupDone();
    EXPECT_FALSE(form.Flags() & kMainFormStarting);

    EXPECT_TRUE(form.OpenDocumentFile("/home/u/letter.rtf"));
    auto* area = form.findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().front()->windowTitle(), "/home/u/letter.rtf");

    // One window is open already, so the loop adds kMaxOpenDocuments - 1 more. The limit must not
    // bite early: CanOpenDocuments still holds just before the last one.
    while (form.DocumentCount() < kMaxOpenDocuments) {
        EXPECT_TRUE(form.CanOpenDocuments());
        form.OpenDocumentFile("/x.rtf");
    }
    EXPECT_FALSE(form.CanOpenDocuments());
}

TEST(MainForm, RefusesRequestsInPrintMode) {
    EnsureApplication();
    TTempEnvironmentFolder runtime("XDG_RUNTIME_DIR");
    TMainForm printing("Solvanta 1.0", InstanceFolder("1.x Vessa"), lmPrint);
    EXPECT_TRUE(printing.RefusesInstanceRequests());
    TMainForm normal("Solvanta 1.0", InstanceFolder("1.x Vessa"), lmOpen);
    EXPECT_FALSE(normal.RefusesInstanceRequests());
}

}  // namespace
