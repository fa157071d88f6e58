#pragma once
// The one holder of the user's options: loaded from the settings store at
// start-up, saved at exit and when the session ends, exported to an ini file on
// request, applied after the Options dialog. The engine reads the options it
// needs through the TModelOptions interface this implements.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/model_options.h"
#include "shell/options.h"
#include "shell/window_placement.h"

class TCarefullRegistry;
class TRecentFiles;
class TSettingsStorage;
struct TDrawOptions;
struct TOpenSaveOptions;

// Every section lives below this key.
inline constexpr const char* kOptionsRoot = "\\Software\\Kestova\\Solvanta.1_x\\";

// What loading needs to know of the machine and the start.
struct TOptionsEnvironment {
    std::int32_t FormatCount = 4;  // document formats: the Open dialog's filter has one more entry
    std::int32_t ScreenWidth = 1024;
    std::int32_t ScreenHeight = 768;
    bool RestoredSwitch = false;
    bool MaximizedSwitch = false;
    std::int32_t SystemLanguage = 1033;
    bool MetricLocale = true;
    std::string DocumentsFolder;  // the user's documents folder; empty: the XDG documents folder
};

class TOptionsHolder : public TModelOptions {
public:
    explicit TOptionsHolder(TOptionsEnvironment environment = {});

    // Reads every section in order; the recent lists are read into `lists` when given.
    void Load(TSettingsStorage& storage, TRecentFiles* lists);
    // Writes every section and commits the store; on failure message 820 and false.
    bool Save(TCarefullRegistry& registry, const TRecentFiles* lists);
    // Writes `options` alone into an ini file; on failure message 820 and false.
    bool ExportToIni(const TOptions& options, const std::string& fileName);
    // The sections in the order Save writes them, into any store.
    void WriteTo(TSettingsStorage& storage, const TRecentFiles* lists);

    // Makes `set` the settings in force, telling the mouse mode's owner when it changes.
    void ApplyViewSet(const TViewSet& set);
    // After the Options dialog: the colours, the drawing options and the listeners.
    void Apply();

    // The options the open and save driver and the drawing code read.
    TOpenSaveOptions OpenSaveOptions() const;
    TDrawOptions DrawOptionsNow() const;

    // TModelOptions.
    std::int32_t NewDocIndex() const override { return Options.NewDocs.NewDocIndex; }
    void SetNewDocIndex(std::int32_t index) override { Options.NewDocs.NewDocIndex = index; }
    bool UseDocFolder() const override { return Options.LoadSave.UseDocFolder; }
    std::string DocFolder() const override { return Options.LoadSave.DocFolder; }
    bool AddressesAsWords() const override { return Options.Edit.TreatURLsAsWords; }

    TOptions Options;
    TPreviewDefaults PreviewDefaults;
    TViewSet NormalViewSet;
    TViewSet PreviewViewSet{false, true, kScrollBarVertical, true, true, 3};
    // As loaded and fitted to the screen; the main window reports its own here before a save.
    TWindowPlacement MainWindow;
    // Whether the window system lets a program place its windows (not so under Wayland).
    bool CanPlaceWindows = true;
    // Find and Replace histories, top first, and the find dialog's option bits.
    std::vector<std::string> FindHistory;
    std::vector<std::string> ReplaceHistory;
    std::int32_t FindTextFlags = 0;

    // The main window's mouse mode and how to switch it (command 700 + mode).
    std::function<std::uint8_t()> CurrentMouseMode;
    std::function<void(std::uint8_t)> SwitchMouseMode;
    // Called by Apply for the windows: scroll bars, layout, captions, timers, toolbars.
    std::vector<std::function<void()>> ApplyListeners;
    // The recent lists Apply trims to DocsToKeep.
    TRecentFiles* Lists = nullptr;

    const TOptionsEnvironment& Environment() const { return Environment_; }

private:
    TOptionsEnvironment Environment_;
    std::int32_t LoadedRunCount_ = 0;
};
