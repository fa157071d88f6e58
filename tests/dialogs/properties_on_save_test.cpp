// The document properties a first save offers come from the dialogs the main window registered.
#include <QLineEdit>

#include "dialog_fixture.h"
#include "dialogs/dialog_commands.h"
#include "dialogs/document_properties_dialog.h"
#include "model/document.h"
#include "platform/instance_channel.h"
#include "shell/main_form.h"
#include "support/temp_folder.h"
#include "support/when_dialog_shows.h"

namespace {

// The runtime folder is declared first, so XDG_RUNTIME_DIR already points to a temporary place
// when the form is given its instance folder, and the form is destroyed before that folder.
class PropertiesOnSaveTest : public DialogTest {
protected:
    TTempEnvironmentFolder Runtime{"XDG_RUNTIME_DIR"};
    TMainForm Form{"Solvanta", InstanceFolder("1.x Vessa"), lmNone};
    TDocument Doc{TDocumentMode::Hidden, nullptr};
};

TEST_F(PropertiesOnSaveTest, WithoutTheDialogsTheSaveGoesOn) {
    // With no dialog registered there is nobody to ask, and true lets the save continue.
    EXPECT_TRUE(Form.EditDocumentProperties(Doc));
}

TEST_F(PropertiesOnSaveTest, TheDialogShowsTheProposedTitleAndItsAnswerDecides) {
    RegisterDialogCommands(Form);
    Doc.Info.Properties.Title = "Quarterly report";
    QString shown;
    // Has to be set up before the call below, which does not return until the dialog has been
    // answered.
    WhenDialogShows([&shown](QDialog& dialog) {
        auto& properties = dynamic_cast<TDocumentPropertiesDialog&>(dialog);
        shown = properties.Line(0).text();
        properties.Line(2).setText("Ann");
        dialog.accept();
    });
    EXPECT_TRUE(Form.EditDocumentProperties(Doc));
    EXPECT_EQ(shown, "Quarterly report");
    EXPECT_EQ(Doc.Info.Properties.Author, "Ann");

    WhenDialogShows([](QDialog& dialog) {
        dynamic_cast<TDocumentPropertiesDialog&>(dialog).Line(2).setText("Bob");
        dialog.reject();
    });
    EXPECT_FALSE(Form.EditDocumentProperties(Doc));
    // The typed "Bob" is discarded: a rejected dialog leaves the document's properties alone and
    // returns false.
    EXPECT_EQ(Doc.Info.Properties.Author, "Ann");
}

}  // namespace
