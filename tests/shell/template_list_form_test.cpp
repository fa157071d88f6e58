/*
 * Checks which files TemplatesIn lists, and that the form's Chosen() follows the row selected in
 * its list.
 */
#include "shell/template_list_form.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <fstream>

#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

TEST(TemplateList, ListsTheRtfTemplatesOfTheFolderByName) {
    TTempFolder folder;
    // Written out of order, with one upper-case extension and one foreign file, to show sorting,
    // case and filtering.
    for (const char* name : {"Plain.rtf", "Normal.rtf", "Letter.RTF", "notes.txt"})
        std::ofstream(folder.Path() + "/" + name) << "{\\rtf1 x\\par}";
    const std::vector<std::string> templates = TemplatesIn(folder.Path());
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(templates[0], folder.Path() + "/Letter.RTF");
    EXPECT_EQ(templates[2], folder.Path() + "/Plain.rtf");
    EXPECT_TRUE(TemplatesIn(folder.Path() + "/missing").empty());
}

TEST(TemplateList, TheChosenTemplateIsTheSelectedOne) {
    EnsureApplication();
    TTemplateListForm form({"/t/Normal.rtf", "/t/Plain.rtf"}, 360, 361, 362, nullptr);
    // The first row is selected from the start.
    EXPECT_EQ(form.Chosen(), "/t/Normal.rtf");
    form.findChild<QListWidget*>()->setCurrentRow(1);
    EXPECT_EQ(form.Chosen(), "/t/Plain.rtf");
    // Without rows there is nothing to choose.
    TTemplateListForm empty({}, 365, 366, 367, nullptr);
    EXPECT_EQ(empty.Chosen(), "");
}

}  // namespace
