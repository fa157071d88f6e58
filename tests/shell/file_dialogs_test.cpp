/*
 * Checks two helpers behind the file dialogs: turning a Windows filter string, captions and masks
 * split by bars, into Qt name filters, and keeping a bounded list of recent folders.
 */
#include "shell/qt_file_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogs, WindowsFiltersBecomeTheToolkitsWithTheirMasks) {
    const QStringList filters =
        QtFileFilters("Rich Text Format (*.rtf)|*.rtf|JPEG Images (*.jpg;*.jpeg)|*.jpg;*.jpeg|KOI8-R Text|*.txt|"
                      "All Files (*.*)|*.*");
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[0], "Rich Text Format (*.rtf)");
    EXPECT_EQ(filters[1], "JPEG Images (*.jpg *.jpeg)");
    // This caption names no mask, so its mask is added in brackets.
    EXPECT_EQ(filters[2], "KOI8-R Text (*.txt)");
    // "*.*" would pass only names with a dot.
    EXPECT_EQ(filters[3], "All Files (*)");
    EXPECT_TRUE(QtFileFilters("").isEmpty());
}

TEST(FileDialogs, FolderHistoriesKeepTheMostRecentFirstOnce) {
    std::vector<std::string> history;
    PushFolder(history, "/a", 3);
    PushFolder(history, "/b", 3);
    PushFolder(history, "/a", 3);
    EXPECT_EQ(history, (std::vector<std::string>{"/a", "/b"}));
    PushFolder(history, "/c", 3);
    // The limit of 3 drops the oldest entry: /c, /a, /b becomes /d, /c, /a.
    PushFolder(history, "/d", 3);
    EXPECT_EQ(history, (std::vector<std::string>{"/d", "/c", "/a"}));
    PushFolder(history, "", 3);
    EXPECT_EQ(history.size(), 3u);
}

}  // namespace
