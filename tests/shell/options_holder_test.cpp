/*
 * Checks how program options are loaded from a settings file, mended, applied and saved again.
 * Each test works in its own temporary folder: it writes raw lines or saves a holder, then loads a
 * fresh holder from the same file, so the values compared have really passed through the disk. The
 * environment is fixed, which makes defaults that depend on screen or folders predictable. Loading
 * can also change the current folder of the process, so the fixture saves it first and restores it
 * afterwards.
 */
#include "shell/options_holder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/careful_ini_file.h"
#include "foundation/careful_registry.h"
#include "foundation/paths.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "shell/recent_files.h"
#include "support/temp_folder.h"

namespace {

TOptionsEnvironment Screen1024() {
    TOptionsEnvironment e;
    // The default window rectangle follows from this size: a sixth of the screen in from the left
    // and top (170, 128) and two thirds of it in size (682, 512), rounded down.
    e.ScreenWidth = 1024;
    e.ScreenHeight = 768;
    e.DocumentsFolder = "/home/u/Documents";
    return e;
}

class OptionsHolder : public testing::Test {
protected:
    void SetUp() override {
        InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
        PushCurrentFolder();
    }
    // TearDown runs before the Folder member is destroyed, so the process has left the temporary
    // folder by the time that object goes.
    void TearDown() override { PopCurrentFolder(); }

    std::string File() const { return Folder.Path() + "/Solvanta.1_x.ini"; }
    // A settings file holding `lines` under the section of `section`.
    void Write(const std::string& text) { std::ofstream(File()) << text; }
    // The section name gets the same root prefix that the holder uses; without it the lines would
    // not be found and each test would just see defaults.
    static std::string Section(const std::string& name) { return std::string("[") + kOptionsRoot + name + "]\n"; }

    // Each call builds a new holder and a new registry over the file, so nothing is carried over
    // in memory from an earlier load. Passing null for the lists loads the options alone.
    TOptionsHolder Loaded(TRecentFiles* lists = nullptr, TOptionsEnvironment e = Screen1024()) {
        TOptionsHolder holder(e);
        TCarefullRegistry registry(File());
        holder.Load(registry, lists);
        return holder;
    }

    TTempFolder Folder;
};

TEST_F(OptionsHolder, FirstStartGetsTheDefaults) {
    TOptionsHolder h = Loaded();
    EXPECT_EQ(h.MainWindow, (TWindowPlacement{kWindowMaximized, 170, 128, 682, 512}));
    EXPECT_EQ(h.Options.LoadSave.AutoSave, 3);
    EXPECT_EQ(h.Options.General.DocsToKeep, 10);
    EXPECT_EQ(h.Options.Internal.CaseOperation, 1);
    EXPECT_EQ(h.Options.Internal.DefTimeFmt, 24);
    // The folder from the environment has no slash at its end; loading adds one.
    EXPECT_EQ(h.Options.LoadSave.DocFolder, "/home/u/Documents/");
    EXPECT_TRUE(h.Options.Edit.DragDrop);
    EXPECT_TRUE(h.Options.Edit.WiseCutPaste);
    EXPECT_TRUE(h.Options.LoadSave.CmpctFntClr);
    EXPECT_EQ(h.PreviewViewSet.ScrollBars, kScrollBarVertical);
    EXPECT_EQ(h.PreviewViewSet.MouseMode, 3);
    EXPECT_EQ(h.Options.View.ScrollBars, 3);
    EXPECT_TRUE(h.AddressesAsWords());
}

struct TClampCase {
    const char* Section;
    const char* Line;
    // The reader returns an integer for each kind of option, so that flags and small enumerations
    // fit the same table as numbers.
    std::function<std::int32_t(const TOptionsHolder&)> Read;
    std::int32_t Expected;
};

TEST_F(OptionsHolder, LoadClampsAndMendsValues) {
    // Two kinds of mending are covered. Plain ranges go to the nearest bound: 50 documents become
    // 30, and an AutoSave of 500 becomes 120 and of -3 becomes 0. Case_Operation falls back to its
    // default instead, so 6 gives 1 and not the highest valid value. NewDoc_Index depends on a
    // second key: 7 is kept when NewDocsContNum is 1 and becomes 1 when it is 0.
    const TClampCase cases[] = {
        {"General", "DocsToKeep=50", [](const TOptionsHolder& h) { return h.Options.General.DocsToKeep; }, 30},
        {"Internal", "Case_Operation=6", [](const TOptionsHolder& h) { return h.Options.Internal.CaseOperation; }, 1},
        {"Internal", "Case_Operation=0", [](const TOptionsHolder& h) { return h.Options.Internal.CaseOperation; }, 1},
        {"Internal", "Case_Operation=4", [](const TOptionsHolder& h) { return h.Options.Internal.CaseOperation; }, 4},
        {"LoadSave", "AutoSave=500", [](const TOptionsHolder& h) { return h.Options.LoadSave.AutoSave; }, 120},
        {"LoadSave", "AutoSave=-3", [](const TOptionsHolder& h) { return h.Options.LoadSave.AutoSave; }, 0},
        // A value of the wrong type is the default, not the end of the start.
        {"LoadSave", "AutoSave=often", [](const TOptionsHolder& h) { return h.Options.LoadSave.AutoSave; }, 3},
        {"Edit", "Drag&Drop=yes", [](const TOptionsHolder& h) { return std::int32_t{h.Options.Edit.DragDrop}; }, 1},
        {"Edit", "Drag&Drop=0", [](const TOptionsHolder& h) { return std::int32_t{h.Options.Edit.DragDrop}; }, 0},
        {"Internal\\MainWnd", "State=1", [](const TOptionsHolder& h) { return h.MainWindow.State; }, kWindowNormal},
        {"Preview", "ZoomFactor=5", [](const TOptionsHolder& h) { return h.PreviewDefaults.ZoomFactor; }, 10},
        {"General", "NewDocsContNum=0\nNewDoc_Index=7",
         [](const TOptionsHolder& h) { return h.Options.NewDocs.NewDocIndex; }, 1},
        {"General", "NewDocsContNum=1\nNewDoc_Index=7",
         [](const TOptionsHolder& h) { return h.Options.NewDocs.NewDocIndex; }, 7},
        {"HotCalculator", "ResHandling=9", [](const TOptionsHolder& h) { return std::int32_t{h.Options.Calculator.ResHandling}; }, 2},
    };
    for (const TClampCase& c : cases) {
        // Opening the stream truncates the file, so each case starts from its own lines only.
        Write(Section(c.Section) + c.Line + "\n");
        EXPECT_EQ(c.Read(Loaded()), c.Expected) << c.Section << " " << c.Line;
    }
}

TEST_F(OptionsHolder, AWindowOffTheScreenGetsTheDefaultRectangle) {
    // The right edge is at -1024 + 400 = -624, so nothing of the window would show, and the whole
    // rectangle is replaced, including the usable y. In the next case the edge is at -100 + 400 =
    // 300, so the window is partly visible and keeps its negative x.
    Write(Section("Internal\\MainWnd") + "State=0\nx=-1024\ny=10\ncx=400\ncy=300\n");
    EXPECT_EQ(Loaded().MainWindow, (TWindowPlacement{kWindowNormal, 170, 128, 682, 512}));
    Write(Section("Internal\\MainWnd") + "State=0\nx=-100\ny=10\ncx=400\ncy=300\n");
    EXPECT_EQ(Loaded().MainWindow, (TWindowPlacement{kWindowNormal, -100, 10, 400, 300}));
    TOptionsEnvironment restored = Screen1024();
    // A start switch outranks the state in the file. With both switches set, maximized wins.
    restored.RestoredSwitch = true;
    Write(Section("Internal\\MainWnd") + "State=2\n");
    EXPECT_EQ(Loaded(nullptr, restored).MainWindow.State, kWindowNormal);
    restored.MaximizedSwitch = true;
    EXPECT_EQ(Loaded(nullptr, restored).MainWindow.State, kWindowMaximized);
}

TEST_F(OptionsHolder, RoundTripThroughTheSettingsFile) {
    TRecentFiles lists;
    {
        // The inner block ends the life of the first holder and its registry before the file is
        // read back.
        TOptionsHolder h = Loaded(&lists);
        h.Options.LoadSave.AutoSave = 7;
        h.Options.Edit.WiseCutPaste = false;
        h.Options.LoadSave.CmpctFntClr = false;
        h.Options.General.DocsToKeep = 2;
        h.Options.Internal.PasteSpecFormat = "Unformatted Text";
        h.PreviewViewSet.Ruler = false;
        // This value is set in order to be lost: after the reload the mouse mode of the normal
        // view is 0 again.
        h.NormalViewSet.MouseMode = 2;
        h.FindHistory = {"third", "second", "first"};
        h.MainWindow = {kWindowNormal, 10, 20, 600, 400};
        // New entries go to the front, so the file added second is expected at index 0 after the
        // reload.
        lists.AddToRecent("/a/one.rtf", 2);
        lists.AddToRecent("/a/two.rtf", 2);
        lists.OpenDocFolders.Add("/a/", 2);
        TCarefullRegistry registry(File());
        ASSERT_TRUE(h.Save(registry, &lists));
    }
    TRecentFiles reloaded;
    TOptionsHolder h = Loaded(&reloaded);
    EXPECT_EQ(h.Options.LoadSave.AutoSave, 7);
    EXPECT_FALSE(h.Options.Edit.WiseCutPaste);
    EXPECT_FALSE(h.Options.LoadSave.CmpctFntClr);
    EXPECT_EQ(h.Options.Internal.PasteSpecFormat, "Unformatted Text");
    EXPECT_FALSE(h.PreviewViewSet.Ruler);
    EXPECT_EQ(h.NormalViewSet.MouseMode, 0);
    EXPECT_EQ(h.FindHistory, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(h.MainWindow, (TWindowPlacement{kWindowNormal, 10, 20, 600, 400}));
    ASSERT_EQ(reloaded.MemorizedDocs.size(), 2u);
    EXPECT_EQ(reloaded.MemorizedDocs[0].FileName, "/a/two.rtf");
    EXPECT_EQ(reloaded.OpenDocFolders.Names, (std::vector<std::string>{"/a/"}));

    // The raw text is searched as well, because a round trip alone would not show a wrong key name
    // that loading and saving share.
    std::ifstream in(File());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The top of the history has the last letter.
    EXPECT_NE(text.find("Find_C=third"), std::string::npos);
    // Letters count up from the oldest entry: with three entries, "first" gets A and "third" gets
    // C.
    EXPECT_NE(text.find("Find_A=first"), std::string::npos);
    EXPECT_NE(text.find("WiseCut&Paste=0"), std::string::npos);
    // The page numbering was not marked as changed, so its section must be missing altogether.
    EXPECT_EQ(text.find("[" + std::string(kOptionsRoot) + "PageNum]"), std::string::npos);
    EXPECT_EQ(text.find("InsSymbol_Font"), std::string::npos);
}

TEST_F(OptionsHolder, RunCountGrowsByOnePerRunThatSaves) {
    for (int run = 1; run <= 2; ++run) {
        TOptionsHolder h = Loaded();
        TCarefullRegistry registry(File());
        ASSERT_TRUE(h.Save(registry, nullptr));
        // The second save in the same run must not count again: after run 1 the file holds 1, and
        // the holder loaded from that takes it to 2.
        ASSERT_TRUE(h.Save(registry, nullptr));  // the session's end, then the exit
        // This load opens the file while the saving registry is still alive, so Save must already
        // have written everything out.
        EXPECT_EQ(Loaded().Options.Internal.RunCount, run);
    }
}

TEST_F(OptionsHolder, PageNumberingIsSavedOnlyWhenChanged) {
    TOptionsHolder h = Loaded();
    h.Options.PageNum.ProvideNum = true;
    // Changed is what lets the section be written. The flag itself does not survive: a fresh load
    // starts with it cleared.
    h.Options.PageNum.Changed = true;
    TCarefullRegistry registry(File());
    ASSERT_TRUE(h.Save(registry, nullptr));
    TOptionsHolder again = Loaded();
    EXPECT_TRUE(again.Options.PageNum.ProvideNum);
    EXPECT_FALSE(again.Options.PageNum.Changed);
}

TEST_F(OptionsHolder, FoldersKeepTheirCaseAndGetASlash) {
    Write(Section("LoadSave") + "DocFolder=/home/u/My Letters\n");
    EXPECT_EQ(Loaded().Options.LoadSave.DocFolder, "/home/u/My Letters/");
    // An empty folder is not turned into a bare slash but replaced by the start folder.
    Write(Section("LoadSave") + "DocFolder=\n");
    EXPECT_EQ(Loaded().Options.LoadSave.DocFolder, Loaded().Options.Internal.StartFolder);
}

TEST_F(OptionsHolder, InitDirBecomesTheCurrentFolder) {
    Write(Section("Internal") + "InitDir=" + Folder.Path() + "/\n");
    TOptionsHolder h = Loaded();
    EXPECT_EQ(CurrentFolder(), Folder.Path() + "/");
    TCarefullRegistry registry(File());
    ASSERT_TRUE(h.Save(registry, nullptr));
    TCarefullRegistry reread(File());
    // The key is read directly, past the holder, to prove that saving kept the folder in the file.
    reread.OpenSection(std::string(kOptionsRoot) + "Internal");
    EXPECT_EQ(reread.ReadString("InitDir", ""), Folder.Path() + "/");
}

TEST_F(OptionsHolder, ExportWritesTheRecordToAnIniFile) {
    TOptionsHolder h = Loaded();
    // The export takes the options as an argument. Changing a copy shows that the file gets 3
    // while the holder keeps its own 6.
    TOptions changed = h.Options;
    changed.Calculator.DigitsAfterPoint = 3;
    const std::string exported = Folder.Path() + "/Solvanta.ini";
    ASSERT_TRUE(h.ExportToIni(changed, exported));
    TCarefullIniFile ini(exported, false);
    ini.OpenSection(std::string(kOptionsRoot) + "HotCalculator");
    EXPECT_EQ(ini.ReadInteger("DigitsAfterPoint", 1, 18, 6), 3);
    EXPECT_EQ(h.Options.Calculator.DigitsAfterPoint, 6);
}

TEST_F(OptionsHolder, FailedSaveShowsMessage820) {
    auto ui = std::make_unique<THeadlessUserInterface>();
    THeadlessUserInterface& headless = *ui;
    InstallUserInterface(std::move(ui));
    TOptionsHolder h = Loaded();
    // A plain file stands where the path below needs a folder, so the settings file cannot be
    // created and the save has to fail.
    std::ofstream(Folder.Path() + "/plain") << "a file, not a folder";
    TCarefullRegistry blocked(Folder.Path() + "/plain/Solvanta.1_x.ini");
    EXPECT_FALSE(h.Save(blocked, nullptr));
    ASSERT_FALSE(headless.Asked().empty());
    EXPECT_EQ(headless.Asked().back().Text, "Error saving options");
    InstallUserInterface(nullptr);
}

TEST_F(OptionsHolder, ApplyViewSetSwitchesTheMouseMode) {
    TOptionsHolder h = Loaded();
    std::vector<std::uint8_t> switched;
    // The reported mode stays 0 throughout, even after a switch. Preview wants 3, so the switch is
    // called once; the normal set must not cause a second call.
    h.CurrentMouseMode = [] { return std::uint8_t{0}; };
    h.SwitchMouseMode = [&](std::uint8_t mode) { switched.push_back(mode); };
    h.ApplyViewSet(h.PreviewViewSet);
    EXPECT_EQ(switched, (std::vector<std::uint8_t>{3}));
    EXPECT_EQ(h.Options.View.ScrollBars, kScrollBarVertical);
    h.ApplyViewSet(h.NormalViewSet);
    EXPECT_EQ(switched.size(), 1u);
}

TEST_F(OptionsHolder, ApplyTrimsTheRecentLists) {
    TRecentFiles lists;
    for (const char* name : {"/a", "/b", "/c"}) lists.AddToRecent(name, 10);
    TOptionsHolder h = Loaded();
    // The lists were not given to Load, so they are attached here for Apply to reach them. Of
    // three entries, the limit of 1 leaves the newest, "/c".
    h.Lists = &lists;
    h.Options.General.DocsToKeep = 1;
    h.Apply();
    ASSERT_EQ(lists.MemorizedDocs.size(), 1u);
    EXPECT_EQ(lists.MemorizedDocs[0].FileName, "/c");
}

}  // namespace
