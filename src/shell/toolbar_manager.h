#pragma once
// The three toolbars under the menu bar: their buttons and combo boxes, built
// from the current command set, kept in step with the command manager at idle,
// and the double press of the switch key that swaps the sets.
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <array>
#include <map>
#include <string>

#include "shell/toolbar_drop_down.h"
#include "shell/toolbar_settings.h"
#include "shell/toolbar_switch.h"

class TMainForm;

inline constexpr std::int32_t kZoomBox = 206100;
inline constexpr std::int32_t kStyleBox = 209050;
inline constexpr std::int32_t kFontBox = 212100;
inline constexpr std::int32_t kSizeBox = 212200;
inline constexpr std::int32_t kColorBox = 212300;

class TToolbarManager : public QObject {
public:
    // Reads the settings file; `settingsFile` empty: the one in the program's settings folder.
    explicit TToolbarManager(TMainForm& form, std::string settingsFile = {});
    // Writes the settings when a toolbar command changed them.
    ~TToolbarManager() override;

    TToolbarSettings& Settings() { return Settings_; }
    const TToolbarSettings& Settings() const { return Settings_; }
    int CommandSet() const { return CommandSet_; }
    bool IsShown(int toolbar) const;
    int ShownCount() const;
    int TotalHeight() const;
    QToolBar* Toolbar(int toolbar) const { return Bars_[static_cast<std::size_t>(toolbar)]; }
    QComboBox* Combo(std::int32_t id) const;
    QToolButton* Button(std::int32_t id) const;

    void Rebuild();
    void UpdateAll();
    void RepaintToolbars() { UpdateAll(); }
    void FocusControl(std::int32_t id);
    void SwitchCommandSet();
    void SetCommandSet(int commandSet);
    // Visible in the current view mode (normal or preview).
    bool IsVisibleInMode(int toolbar) const;
    void SetVisibleInMode(int toolbar, bool visible);
    // The double-press detector; the manager watches the main window's keys itself.
    void KeyDown(int virtualKey, int shiftState);
    void KeyUp(int virtualKey, bool shiftKeyDown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(QToolBar& bar, int toolbar);
    QWidget* MakeCombo(std::int32_t id, QWidget* parent);
    void OfferToolbarMenu(QWidget& widget);
    void ClickButton(QToolButton& button, std::int32_t id);
    void ApplyItem(std::int32_t id, int index);
    void ApplyText(std::int32_t id);
    void AfterApply();
    void UpdateCombos();
    void FocusDocument();
    bool HideAll() const;
    bool PreviewMode() const;

    TMainForm& Form_;
    std::string SettingsFile_;
    TToolbarSettings Settings_;
    TToolbarSwitch Switch_;
    TToolbarDropDowns* DropDowns_;
    int CommandSet_ = 0;
    bool Preview_ = false;
    bool Ready_ = false;
    std::array<QPointer<QToolBar>, kToolbarCount> Bars_{};
    std::map<std::int32_t, QPointer<QComboBox>> Combos_;
    std::map<std::int32_t, QPointer<QToolButton>> Buttons_;
};

// The routines of the style, font, size and colour boxes and of the toolbar commands.
void RegisterToolbarCommands(TMainForm& form);
