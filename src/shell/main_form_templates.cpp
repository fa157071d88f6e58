// The template commands: New through the template chooser when the options ask for it,
// Create From Template, and Document Templates, which opens a template to edit.
#include "shell/doc_dispatcher.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/template_list_form.h"

namespace {
constexpr std::int32_t kNew = 100;
constexpr std::int32_t kCreateFromTemplate = 105;
constexpr std::int32_t kDocumentTemplates = 125;
constexpr int kStrTemplatesCaption = 360, kStrEdit = 361, kStrClose = 362;
constexpr int kStrCreateCaption = 365, kStrCreate = 366, kStrCancel = 367;
}  // namespace

std::string TMainForm::ChooseTemplate(int captionId, int confirmId, int cancelId) {
    if (Dispatcher == nullptr || !Dispatcher->EnterTemplatesFolder()) return {};
    TTemplateListForm form(TemplatesIn(Dispatcher->TemplatesFolder()), captionId, confirmId, cancelId, this);
    return form.exec() == QDialog::Accepted ? form.Chosen() : std::string();
}

// Called once the dispatcher is known; New keeps its plain routine for the rest.
void TMainForm::RegisterTemplateCommands() {
    Manager->SetRoutine(kNew, [this] {
        if (Options != nullptr && Options->General.AlwaysShowTemplWnd)
            Manager->Execute(kCreateFromTemplate);
        else
            Manager->Execute(1000 + DefaultNewDocFormat());
    });
    Manager->SetRoutine(kCreateFromTemplate, [this] {
        const std::string chosen = ChooseTemplate(kStrCreateCaption, kStrCreate, kStrCancel);
        if (!chosen.empty() && Dispatcher->NewDocument(chosen, Dispatcher->DefaultFormat(), 1)) RequestUpdate();
    });
    Manager->SetRoutine(kDocumentTemplates, [this] {
        const std::string chosen = ChooseTemplate(kStrTemplatesCaption, kStrEdit, kStrClose);
        if (!chosen.empty()) Dispatcher->OpenDocument(chosen, Dispatcher->DefaultFormat(), kOpenNeverRecent);
        RequestUpdate();
    });
}
