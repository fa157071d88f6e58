/*
 * Spreads the program's sound events to listeners by id and maps ids to fixed names and, for a
 * few, to desktop sounds. InstallDesktopEventSounds connects the two ends: the sound event player
 * it installs raises the id on the one shared manager, whose listeners are then called in turn.
 * The desktop sound is one such listener, added if its player program is found.
 */
#include "shell/event_manager.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <array>

#include "editing/sound_events.h"

namespace {

// Must stay in ascending order of Id, because EventName does a binary search. The array size has
// to follow the list: a spare slot would be zero-filled at the end, and its Id of 0 would break
// the order.
constexpr std::array<TEventName, 109> kEventNames{{
    {200, "START"},
    {220, "EXIT"},
    {300, "SWITCHTOOLBARCMDSET"},
    {400, "TOOLBAR_DROPDOWNMENU_DROP"},
    {410, "TOOLBAR_COMBOBOX_LISTDROP"},
    {1000, "WARNINGMSG"},
    {1001, "ERRORMSG"},
    {1002, "INFORMATIONMSG"},
    {1003, "CONFIRMATIONMSG"},
    {2000, "NEWDOC"},
    {2020, "OPENDOC"},
    {2040, "CLOSEDOC"},
    {2060, "SAVEDOC"},
    {2065, "AUTOSAVE"},
    {2070, "AUTOSAVEDDOCSFOUND"},
    {2075, "AUTOSAVEDDOCSRESTORED"},
    {2080, "PRINTDOC"},
    {2100, "PRINTPREVIEW"},
    {2120, "EMAILDOC"},
    {2160, "STATISTICS"},
    {2180, "MISSPELLEDWORD"},
    {2300, "DELETE"},
    {2320, "COPY"},
    {2340, "PASTE"},
    {2360, "CUT"},
    {2380, "CLIPPYBANK_APPEND"},
    {2385, "CLIPPYBANK_CUT"},
    {2400, "CLIPPYBANK_CLEAR"},
    {2420, "CLIPPYBANK_PASTE"},
    {2460, "DATETIME"},
    {2500, "TEXTFOUND"},
    {2520, "INS"},
    {2540, "UNDO"},
    {2560, "REDO"},
    {2640, "HOTCALC_FUNCLIST"},
    {2660, "CALCULATE"},
    {3020, "HIDEALL"},
    {4000, "LEFT"},
    {4001, "CENTER"},
    {4002, "RIGHT"},
    {4003, "JUSTIFY"},
    {4100, "BULLET"},
    {4200, "BOLD"},
    {4220, "ITALIC"},
    {4240, "UNDERLINE"},
    {4400, "ACTIVATEDOC"},
    {4420, "TOSYSTRAY"},
    {4440, "FROMSYSTRAY"},
    {8300, "HELP"},
    {8500, "TIPS"},
    {9000, "ABOUT"},
    {10000, "STARTDRAG"},
    {10020, "DRAGDROP"},
    {10040, "HANDCAPTURE"},
    {10060, "HANDRELEASE"},
    {10080, "FORMATBYTEMPLATE"},
    {10100, "MAGNGLASS_SHRINK"},
    {10120, "MAGNGLASS_ENLARGE"},
    {10140, "CLICK_URL"},
    {11000, "TAB_SWITCH"},
    {11020, "RULER_CHANGEMARGIN"},
    {11040, "RULER_DRAGBOX"},
    {11060, "RULER_PLACETABSTOP"},
    {11080, "RULER_DRAGTABSTOP"},
    {12000, "TYPE_DEFAULTKEY"},
    {12100, "TYPE_KEY_A"},
    {12101, "TYPE_KEY_B"},
    {12102, "TYPE_KEY_C"},
    {12103, "TYPE_KEY_D"},
    {12104, "TYPE_KEY_E"},
    {12105, "TYPE_KEY_F"},
    {12106, "TYPE_KEY_G"},
    {12107, "TYPE_KEY_H"},
    {12108, "TYPE_KEY_I"},
    {12109, "TYPE_KEY_J"},
    {12110, "TYPE_KEY_K"},
    {12111, "TYPE_KEY_L"},
    {12112, "TYPE_KEY_M"},
    {12113, "TYPE_KEY_N"},
    {12114, "TYPE_KEY_O"},
    {12115, "TYPE_KEY_P"},
    {12116, "TYPE_KEY_Q"},
    {12117, "TYPE_KEY_R"},
    {12118, "TYPE_KEY_S"},
    {12119, "TYPE_KEY_T"},
    {12120, "TYPE_KEY_U"},
    {12121, "TYPE_KEY_V"},
    {12122, "TYPE_KEY_W"},
    {12123, "TYPE_KEY_X"},
    {12124, "TYPE_KEY_Y"},
    {12125, "TYPE_KEY_Z"},
    {12200, "TYPE_KEY_0"},
    {12201, "TYPE_KEY_1"},
    {12202, "TYPE_KEY_2"},
    {12203, "TYPE_KEY_3"},
    {12204, "TYPE_KEY_4"},
    {12205, "TYPE_KEY_5"},
    {12206, "TYPE_KEY_6"},
    {12207, "TYPE_KEY_7"},
    {12208, "TYPE_KEY_8"},
    {12209, "TYPE_KEY_9"},
    {12300, "TYPE_SPACE"},
    {12400, "TYPE_BREAK"},
    {12420, "TYPE_CAPSLOCK"},
    {12430, "TYPE_NUMLOCK"},
    {12470, "TYPE_CAPS_NUM_LOCK_WARNING"},
    {12500, "TYPE_ENDOFLINE_WARNING"},
    {13000, "MOUSE_CLICK"},
    {13100, "MOUSE_DOUBLECLICK"},
}};

// The desktop sound theme's names for the moments it has sounds for.
std::string_view DesktopSound(std::int32_t id) {
    // Ids without a case give an empty view, which the listener takes as no sound. For example,
    // 2060 (SAVEDOC) plays "complete", while 2065 (AUTOSAVE) is silent.
    switch (id) {
    case 1000: return "dialog-warning";
    case 1001: return "dialog-error";
    case 1002: return "dialog-information";
    case 1003: return "dialog-question";
    case 2060: return "complete";
    case 2500: return "message";
    default: return {};
    }
}

}  // namespace

std::string_view EventName(std::int32_t id) {
    // lower_bound finds the first entry whose Id is not below the one asked for, so the match
    // still has to be checked. 1002 stops at INFORMATIONMSG; 1004 stops at 2000, which differs,
    // and gives ""; anything above 13100 reaches the end and gives "" too.
    const auto it = std::lower_bound(kEventNames.begin(), kEventNames.end(), id,
                                     [](const TEventName& e, std::int32_t value) { return e.Id < value; });
    return it != kEventNames.end() && it->Id == id ? it->Name : std::string_view();
}

void TEventManager::RaiseEvent(std::int32_t id) const {
    // Listeners run synchronously on the caller's thread. None may add another listener from
    // inside its call, since growing the vector would invalidate this loop's iterators.
    for (const TListener& listener : Listeners_) listener(id);
}

TEventManager& EventManager() {
    // Constructed on the first call, so code that runs during static initialisation can use it as
    // well.
    static TEventManager manager;
    return manager;
}

// Meant to be called once: a second call would add a second listener, and each desktop sound would
// play twice.
void InstallDesktopEventSounds() {
    // Installed before the search for the player, so other listeners hear the events even when no
    // player is found.
    InstallSoundEventPlayer([](std::int32_t id) { EventManager().RaiseEvent(id); });
    // Without the desktop's player the program stays silent.
    const QString player = QStandardPaths::findExecutable("canberra-gtk-play");
    if (player.isEmpty()) return;
    EventManager().AddListener([player](std::int32_t id) {
        const std::string_view sound = DesktopSound(id);
        // Started detached, so raising an event does not wait for the sound to finish and no
        // process object has to be kept.
        if (!sound.empty()) QProcess::startDetached(player, {"-i", QString::fromLatin1(sound.data(), static_cast<int>(sound.size()))});
    });
}
