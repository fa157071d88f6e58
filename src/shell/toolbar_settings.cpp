/*
 * Keeps the toolbar options in memory and moves them to and from an ini file with a general
 * section, a plug-in section and one section per toolbar. Load starts from Reset and overlays what
 * the file holds, so a failed or partial load still leaves complete settings. The command lists
 * come from the built-in tables alone; neither Load nor Save looks for them in the file.
 * IsToolbarShown combines the stored flags with the list of the current command set.
 */
#include "shell/toolbar_settings.h"

#include <filesystem>
#include <fstream>

#include "foundation/careful_ini_file.h"
#include "foundation/careful_registry.h"

namespace {

constexpr std::int32_t S = kToolbarSeparator;

// Rows follow the toolbar index, as the section names do. The ids 206100, 209050, 212100, 212200
// and 212300 are the combo boxes declared in toolbar_manager.h; the alternative sets contain none
// of them.
const std::array<std::vector<std::int32_t>, kToolbarCount> kMainSets{{
    {100, 120, 180, 200, S, 280, 300, S, 3840, 3860, 3420, 3340, 3360, 3640, 3645, 3646, S, 6000, 206100, S, 100000,
     101120, S, 6263},
    {209050, 212100, 212200, 12120, 12140, 12160, 12180, 12200, 212300, S, 9080, 9081, 9082, 9083, 9180, 9200, 9220,
     9320, S},
    {12020, 12040, 9020, 9040, S, 3980, 4000, 4020, S, 3920, 3925, S, 3540, 3560, 3620, 3600, S, 701, 702, S, 4100,
     4120, 600, S},
}};

const std::array<std::vector<std::int32_t>, kToolbarCount> kAlternativeSets{{
    {100, 120, 140, 160, 220, 260, 320, S, 3880, 3900, 3200, 3380, S, 6000, 7000, 90000, 90020, 90040, 90060, 90080,
     S, 640, 100000, 101120, S, 6263},
    {12120, 12140, 12160, 12170, S, 9080, 9081, 9082, 9083, S, 12320, 12220, 12240, 12340, 12360, 12380, 12400, S,
     9260, 9240, 9243, 9246, 9120, 9100, 9140, 9160, S, 12000, 9000, 9280, 9300, 9310, S},
    {3980, 4000, 4020, S, 3440, 3445, 3460, 3480, 6400, S, 3540, 3560, S, 3940, 3960, S, 3930, 3931, S, 6173, 6174,
     6170, 6171, 6175, S, 6020, 6060, S},
}};

constexpr const char* kGeneral = "General Settings";
constexpr const char* kPlugins = "Image Plugins";

// Index 0 gives "A" and 25 gives "Z"; Load and Save share this mapping so that entries are found
// again.
std::string PluginKey(std::size_t i) { return std::string(1, static_cast<char>('A' + i)); }

}  // namespace

// The index must be 0 to 2. The names are also the section names in the file, so changing one cuts
// off the flags saved under it.
const char* ToolbarSectionName(int toolbar) {
    static constexpr std::array<const char*, kToolbarCount> kNames{"STANDARD", "FORMATTING", "EXTENDED"};
    return kNames[static_cast<std::size_t>(toolbar)];
}

void TToolbarSettings::Reset() {
    FlatButtons = true;
    LargeButtons = false;
    DropDownMenus = true;
    ComboBoxHints = true;
    ImagePlugins.clear();
    for (int i = 0; i < kToolbarCount; ++i) {
        TSingleToolbarSettings& bar = Toolbars[static_cast<std::size_t>(i)];
        bar.Visible = true;
        bar.VisiblePreview = false;
        bar.MainCommands = kMainSets[static_cast<std::size_t>(i)];
        bar.AlternativeCommands = kAlternativeSets[static_cast<std::size_t>(i)];
    }
}

bool TToolbarSettings::Load(const std::string& fileName) {
    Reset();
    std::error_code error;
    // The error_code overload keeps a bad path from throwing, and the trial open catches a file
    // that exists but cannot be read.
    if (!std::filesystem::is_regular_file(fileName, error) || !std::ifstream(fileName)) return false;
    TCarefullIniFile file(fileName, false);
    file.OpenSection(kGeneral);
    FlatButtons = file.ReadBool("FlatButtons", true);
    LargeButtons = file.ReadBool("LargeButtons", false);
    DropDownMenus = file.ReadBool("DropDownMenus", true);
    ComboBoxHints = file.ReadBool("ComboBoxHints", true);
    if (file.OpenSection(kPlugins)) {
        // Only one-letter keys name entries, so a count past 26 finds nothing more anyway.
        const std::int32_t count = file.ReadInteger("Count", 0, kMaxImagePlugins, 0);
        for (std::int32_t i = 0; i < count && i < 26; ++i) {
            std::string entry = file.ReadString(PluginKey(static_cast<std::size_t>(i)), {});
            // Blank entries are dropped and later ones move up: with only A and C filled the list
            // has two entries, which Save writes as A and B.
            if (!entry.empty()) ImagePlugins.push_back(std::move(entry));
        }
    }
    for (int i = 0; i < kToolbarCount; ++i) {
        TSingleToolbarSettings& bar = Toolbars[static_cast<std::size_t>(i)];
        // Without its section a bar keeps the Reset values, shown in normal view and hidden in
        // preview; a section that merely lacks Visible_Preview counts as shown there.
        if (!file.OpenSection(ToolbarSectionName(i))) continue;
        bar.Visible = file.ReadBool("Visible", true);
        bar.VisiblePreview = file.ReadBool("Visible_Preview", true);
    }
    return true;
}

bool TToolbarSettings::Save(const std::string& fileName, std::string& error) const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ignored);
    TCarefullIniFile file(fileName, true);
    file.OpenSection(kGeneral);
    file.WriteBool("FlatButtons", FlatButtons);
    file.WriteBool("LargeButtons", LargeButtons);
    file.WriteBool("DropDownMenus", DropDownMenus);
    file.WriteBool("ComboBoxHints", ComboBoxHints);
    file.OpenSection(kPlugins);
    file.WriteInteger("Count", static_cast<std::int32_t>(ImagePlugins.size()));
    for (std::size_t i = 0; i < ImagePlugins.size(); ++i) file.WriteString(PluginKey(i), ImagePlugins[i]);
    for (int i = 0; i < kToolbarCount; ++i) {
        const TSingleToolbarSettings& bar = Toolbars[static_cast<std::size_t>(i)];
        file.OpenSection(ToolbarSectionName(i));
        file.WriteBool("Visible", bar.Visible);
        file.WriteBool("Visible_Preview", bar.VisiblePreview);
    }
    // The outcome of the save is taken from Close, and the caller's error text is overwritten on
    // success too.
    const TAtomicWriteResult result = file.Close();
    error = result.Error;
    return result.Ok;
}

std::string TToolbarSettings::DefaultFileName() { return TCarefullRegistry::SettingsFolder() + "/Solvanta.ats"; }

bool IsToolbarShown(const TToolbarSettings& settings, int toolbar, int commandSet, bool preview, bool hideAll) {
    // The range test comes before the indexing, so an unknown toolbar counts as hidden.
    if (toolbar < 0 || toolbar >= kToolbarCount || hideAll) return false;
    const TSingleToolbarSettings& bar = settings.Toolbars[static_cast<std::size_t>(toolbar)];
    return (preview ? bar.VisiblePreview : bar.Visible) && !bar.Commands(commandSet).empty();
}
