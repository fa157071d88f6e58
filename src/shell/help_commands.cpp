// The help commands of the main window and F1 everywhere in it: a dialog with a
// help context opens its page, anything else the contents.
#include <QApplication>
#include <QKeyEvent>
#include <QVariant>

#include "shell/command_manager.h"
#include "shell/help_manager.h"
#include "shell/main_form.h"

namespace {

constexpr std::int32_t kContents = 100000;
constexpr std::int32_t kIndex = 100020;
constexpr std::int32_t kFirstTopic = 100060;
constexpr std::int32_t kLastTopic = 101000;

class THelpKey : public QObject {
public:
    THelpKey(QObject* parent, THelpManager& help) : QObject(parent), Help_(help) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || key->isAutoRepeat()) return false;
        const QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr) window = QApplication::activeWindow();
        // A dialog names its page by the help context it carries.
        const int context = window != nullptr ? window->property("helpContext").toInt() : 0;
        if (context == 0 || !Help_.ShowTopic(context)) Help_.ShowContents();
        return true;
    }

private:
    THelpManager& Help_;
};

}  // namespace

THelpManager& ProgramHelp() {
    static THelpManager help;
    return help;
}

void RegisterHelpCommands(TMainForm& form) {
    TCommandManager& commands = form.Commands();
    commands.SetRoutine(kContents, [] { ProgramHelp().ShowContents(); });
    commands.SetRoutine(kIndex, [] { ProgramHelp().ShowIndex(); });
    commands.SetRoutine(kFirstTopic, kLastTopic, [](std::int32_t id, const TCommandArgument&) { ProgramHelp().ShowTopic(id); });
    qApp->installEventFilter(new THelpKey(&form, ProgramHelp()));
}
