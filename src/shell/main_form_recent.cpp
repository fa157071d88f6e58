// The recent documents of the File menu and the commands that clear the recent
// list and the file dialogs' folder and file histories.
#include "shell/doc_dispatcher.h"
#include "shell/main_form.h"
#include "shell/qt_menus.h"
#include "shell/recent_files.h"

namespace {
// The Remove Obsolete and Remove All pairs of the histories, in the order TRecentFiles keeps them.
struct THistoryCommands {
    std::int32_t RemoveObsolete;
    std::int32_t RemoveAll;
    int History;
};
constexpr THistoryCommands kHistoryCommands[] = {{351, 352, 0}, {347, 348, 1}, {345, 346, 2}, {349, 350, 3}};
}  // namespace

void TMainForm::SetDispatcher(TDocDispatcher& dispatcher) {
    Dispatcher = &dispatcher;
    RegisterTemplateCommands();
    Menus->SetRecentList(RecentList());
    Manager->SetRoutine(340, [this] {
        Dispatcher->RemoveObsoleteRecent();
        RequestUpdate();
    });
    Manager->SetRoutine(343, [this] {
        Dispatcher->TrimRecent(0);
        RequestUpdate();
    });
    for (const THistoryCommands& commands : kHistoryCommands) {
        const int history = commands.History;
        Manager->SetRoutine(commands.RemoveObsolete, [this, history] { Dispatcher->Lists().History(history).RemoveObsolete(); });
        Manager->SetRoutine(commands.RemoveAll, [this, history] { Dispatcher->Lists().History(history).Trim(0); });
    }
}

TRecentList TMainForm::RecentList() {
    if (!Dispatcher) return {};
    return {[this] { return Dispatcher->RecentMenuCaptions(); },
            [this](int index) {
                Dispatcher->OpenRecent(index);
                RequestUpdate();
            }};
}
