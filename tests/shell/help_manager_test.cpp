/*
 * Checks how the help manager turns requests for the contents, the index or a topic into file
 * addresses, and which failures it tells the user about. The fixture builds a small help folder
 * and passes an opener that records each address instead of starting a viewer. The last test
 * leaves the fixture aside and looks for the real pages in the source tree.
 */
#include "shell/help_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/user_interface.h"
#include "support/temp_folder.h"

namespace {

class HelpManagerTest : public ::testing::Test {
protected:
    HelpManagerTest() {
        auto ui = std::make_unique<THeadlessUserInterface>();
        // Ownership moves away in the next step, so a plain pointer is kept for reading the
        // messages.
        Ui = ui.get();
        InstallUserInterface(std::move(ui));
        std::filesystem::create_directories(Folder.Path() + "/html");
        for (const char* page : {"contents.html", "index.html", "html/_choose_doc_template.htm"})
            std::ofstream(Folder.Path() + "/" + page) << "<html></html>";
    }
    ~HelpManagerTest() override { InstallUserInterface(nullptr); }

    // The opener captures the fixture, so the manager must not outlive it. Works is read at each
    // opening and can be changed after the manager is made.
    THelpManager Help() {
        return THelpManager(Folder.Path(), [this](const std::string& url) {
            Opened.push_back(url);
            return Works;
        });
    }

    TTempFolder Folder;
    THeadlessUserInterface* Ui = nullptr;
    std::vector<std::string> Opened;
    bool Works = true;
};

TEST_F(HelpManagerTest, ContentsIndexAndTopicsOpenTheirPages) {
    THelpManager help = Help();
    EXPECT_TRUE(help.ShowContents());
    EXPECT_TRUE(help.ShowIndex());
    EXPECT_TRUE(help.ShowTopic(1000));
    ASSERT_EQ(Opened.size(), 3u);
    EXPECT_EQ(Opened[0], "file://" + Folder.Path() + "/contents.html");
    EXPECT_EQ(Opened[1], "file://" + Folder.Path() + "/index.html");
    EXPECT_EQ(Opened[2], "file://" + Folder.Path() + "/html/_choose_doc_template.htm");
    EXPECT_TRUE(Ui->Asked().empty());
}

TEST_F(HelpManagerTest, AContextWithoutAPageDoesNothingAndAMissingPageIsReported) {
    THelpManager help = Help();
    EXPECT_FALSE(help.ShowTopic(12345));
    EXPECT_TRUE(Ui->Asked().empty());
    EXPECT_FALSE(help.ShowTopic(2000));  // listed, but not installed here
    // The missing page is noticed before the opener is called.
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_NE(Ui->Asked()[0].Text.find("Cannot find the Help file"), std::string::npos);
    // This time the page exists and the opener itself fails, which gives a different message.
    Works = false;
    EXPECT_FALSE(help.ShowContents());
    EXPECT_NE(Ui->Asked().back().Text.find("xdg-open"), std::string::npos);
}

TEST(HelpPages, EveryTopicOfTheTableIsInstalled) {
    for (const std::int32_t context : {1000, 2000, 5000, 16000, 18000}) {
        const std::string page = THelpManager::TopicPage(context);
        // An empty name must stop the test here: joined to the help folder it would give the
        // folder itself, and the check for existence would pass.
        ASSERT_FALSE(page.empty()) << context;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SOLVANTA_SOURCE_DIR) / "resources/help" / page)) << page;
    }
}

}  // namespace
