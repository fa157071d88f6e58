/*
 * Checks how the home and documents folders are found, using a made-up home folder. The fixture
 * redirects HOME and clears XDG_CONFIG_HOME, so the lookup reads the .config folder under Home and
 * not the user's real settings.
 */
#include "foundation/user_folders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
class UserFolders : public ::testing::Test {
protected:
    void SetUp() override {
        Home = fs::temp_directory_path() / ("user_folders_test_" + std::to_string(getpid()));
        fs::remove_all(Home);
        fs::create_directories(Home / ".config");
        Keep("HOME", SavedHome);
        Keep("XDG_CONFIG_HOME", SavedConfig);
        setenv("HOME", Home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        Put("HOME", SavedHome);
        Put("XDG_CONFIG_HOME", SavedConfig);
        fs::remove_all(Home);
    }
    // Unset and empty variables are both kept as an empty string, and Put unsets the variable for
    // either.
    static void Keep(const char* name, std::string& saved) {
        const char* value = std::getenv(name);
        saved = value ? value : "";
    }
    static void Put(const char* name, const std::string& saved) {
        if (saved.empty())
            unsetenv(name);
        else
            setenv(name, saved.c_str(), 1);
    }
    fs::path Home;
    std::string SavedHome, SavedConfig;
};
}  // namespace

// Each step adds a better candidate and asks again: the home folder itself, then its Documents
// folder, then the folder named in user-dirs.dirs, which counts once it exists. This also shows
// that the answer is not remembered between calls.
TEST_F(UserFolders, DocumentsFolderFallsBackStepByStep) {
    EXPECT_EQ(SpecialFolderPath(TSpecialFolder::Documents), Home.string());
    fs::create_directory(Home / "Documents");
    EXPECT_EQ(SpecialFolderPath(TSpecialFolder::Documents), (Home / "Documents").string());
    std::ofstream(Home / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                          "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(SpecialFolderPath(TSpecialFolder::Documents), (Home / "Documents").string());  // not there yet
    fs::create_directory(Home / "Dokumente");
    EXPECT_EQ(SpecialFolderPath(TSpecialFolder::Documents), (Home / "Dokumente").string());
}

TEST_F(UserFolders, HomeAndUserName) {
    EXPECT_EQ(HomeFolder(), Home.string());
    // A closing slash in HOME must not reach the result, since callers append their own.
    setenv("HOME", (Home.string() + "/").c_str(), 1);
    EXPECT_EQ(HomeFolder(), Home.string());
    // The name depends on the machine, so no particular value can be expected.
    EXPECT_FALSE(WindowsUserName().empty());
}
