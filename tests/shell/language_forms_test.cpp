// The language and keyboard layout dialogs, and the commands that open them on a real document window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "codings/coding_manager.h"
#include "codings/language_manager.h"
#include "codings/layout_manager.h"
#include "editing/document_editing.h"
#include "editing/operation_manager.h"
#include "model/char_format.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/selection_formats.h"
#include "platform/code_pages.h"
#include "platform/instance_channel.h"
#include "shell/choose_key_layout_form.h"
#include "shell/choose_lang_form.h"
#include "shell/def_lang_form.h"
#include "shell/document_window_link.h"
#include "shell/layout_conversion.h"
#include "shell/main_form.h"
#include "shell/simple_window_open_entry.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"
#include "support/when_dialog_shows.h"

namespace {

constexpr std::int32_t kRussian = 1049;
constexpr int kCyrillicCharSet = 204;

// Looks for the id stored with the item, not for its text. The result is -1 for a language that is
// not listed, and QListWidget::item gives null for that row.
int RowOf(const QListWidget& list, std::int32_t language) {
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->data(Qt::UserRole).toInt() == language) return row;
    return -1;
}

class LanguageFormsTest : public ::testing::Test {
protected:
    // Widgets need a QApplication, so it is made here, before a test body or the members of a
    // derived fixture can create one.
    LanguageFormsTest() { EnsureApplication(); }
    const TLanguageManager& Languages = GetLanguageManager();
};

TEST_F(LanguageFormsTest, TheLanguageListOffersNoneTheLanguagesAndAnUnlistedCoding) {
    struct TCase {
        std::int32_t Given;
        int Flags;
        QString FirstEntry;
        QString SelectedText;  // empty: nothing selected
    };
    const QString russian = "Russian (Russia)";
    const QString first = QString::fromStdString(Languages.Languages().front().Name);
    // The given value is a listed language, the "none" entry, an undefined one that selects
    // nothing, or an id missing from the list. The missing id gets an entry of its own, which does
    // not take the first place.
    for (const TCase& c : {TCase{kRussian, kChooseLangOfferNone, "<none>", russian},
                           TCase{kRussian, 0, first, russian},
                           TCase{kNoLanguageEntry, kChooseLangOfferNone, "<none>", "<none>"},
                           TCase{kUndefinedAttribute, kChooseLangOfferNone, "<none>", ""},
                           TCase{99999, 0, first, "<Another language (ID: 99999)>"}}) {
        TChooseLangForm form(Languages, c.Given, c.Flags, "Language Coding", nullptr);
        const QListWidget& list = form.LanguageListBox();
        EXPECT_EQ(form.windowTitle(), "Language Coding");
        EXPECT_EQ(list.item(0)->text(), c.FirstEntry) << c.Given;
        const int extra = (c.Flags & kChooseLangOfferNone ? 1 : 0) + (c.Given == 99999 ? 1 : 0);
        EXPECT_EQ(list.count(), static_cast<int>(Languages.Languages().size()) + extra) << c.Given;
        if (c.SelectedText.isEmpty()) {
            // With no row selected the form reports the undefined value and not the first
            // language.
            EXPECT_EQ(form.Chosen(), kUndefinedAttribute);
        } else {
            ASSERT_NE(list.currentItem(), nullptr) << c.Given;
            EXPECT_EQ(list.currentItem()->text(), c.SelectedText);
            EXPECT_EQ(form.Chosen(), c.Given);
        }
    }
}

TEST_F(LanguageFormsTest, ChoosingTheSameLanguageCountsOnlyWhenTheCallerAsksForIt) {
    for (const int flags : {0, kChooseLangConfirmUnchanged}) {
        std::int32_t language = kRussian;
        // ChooseLanguage returns only once its dialog has ended, so the reply has to be arranged
        // before the call.
        WhenDialogShows([](QDialog& dialog) { dialog.accept(); });
        // The dialog is accepted both times with Russian still selected; without the flag that
        // counts as no change and gives false.
        EXPECT_EQ(ChooseLanguage(language, flags, "Change Font Character Set", nullptr), flags != 0);
        EXPECT_EQ(language, kRussian);
    }
    std::int32_t language = kRussian;
    WhenDialogShows([](QDialog& dialog) {
        auto& list = *dialog.findChild<QListWidget*>("LanguageListBox");
        QListWidgetItem* english = list.item(RowOf(list, 1033));
        list.setCurrentItem(english);
        // Nothing accepts the dialog here: the double click alone has to choose the language and
        // end it.
        emit list.itemDoubleClicked(english);
    });
    EXPECT_TRUE(ChooseLanguage(language, 0, "Language Coding", nullptr));
    EXPECT_EQ(language, 1033);
}

TEST_F(LanguageFormsTest, DefaultLanguageFollowsTheRadioButtonsAndTheList) {
    // A value of 0 stands for following the keyboard layout, so that radio button starts checked
    // and the language list is disabled.
    TDefLangForm form(Languages, 0, nullptr);
    EXPECT_TRUE(form.LayoutRadioBtn().isChecked());
    EXPECT_FALSE(form.LangComboBox().isEnabled());
    EXPECT_EQ(form.LangComboBox().itemText(0), "<none>");
    EXPECT_GE(form.LangComboBox().currentIndex(), 1);  // the system's language, or US English

    form.LangRadioBtn().click();
    EXPECT_TRUE(form.LangComboBox().isEnabled());
    EXPECT_FALSE(form.LayoutRadioBtn().isChecked());
    EXPECT_EQ(form.Value(), form.LangComboBox().currentData().toInt());
    EXPECT_NE(form.Value(), 0);

    QComboBox& combo = form.LangComboBox();
    combo.setCurrentIndex(combo.findData(kRussian));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit combo.activated(combo.currentIndex());
    EXPECT_EQ(form.Value(), kRussian);

    form.LayoutRadioBtn().click();
    // Back on the layout button the value is 0 again, whatever language was picked before.
    EXPECT_EQ(form.Value(), 0);
    EXPECT_FALSE(combo.isEnabled());
}

TEST_F(LanguageFormsTest, AnUnlistedDefaultLanguageGetsAnEntryOfItsOwn) {
    TDefLangForm form(Languages, 5000, nullptr);
    EXPECT_TRUE(form.LangRadioBtn().isChecked());
    EXPECT_EQ(form.LangComboBox().currentText(), "<Another language (ID: 5000)>");
    EXPECT_EQ(form.Value(), 5000);
}

TEST_F(LanguageFormsTest, TheTwoLayoutListsNeverHoldTheSameLayout) {
    const TLayoutManager layouts(std::vector<TConfiguredLayout>{{"us", ""}, {"ru", ""}, {"de", ""}});
    ASSERT_EQ(layouts.Count(), 3);
    // The pair holds the source row first and then the destination: here ru to us.
    TChooseKeyLayoutForm form(layouts, {1, 0}, nullptr);
    QListWidget& source = form.SourceLayoutListBox();
    QListWidget& destination = form.DestinationLayoutListBox();
    EXPECT_EQ(source.item(1)->text(), QString::fromStdString(layouts.GetLayouts(1).Name));
    EXPECT_EQ(form.Pair(), (TLayoutPair{1, 0}));
    destination.setCurrentRow(1);  // the source's layout: the source moves to the first other one
    EXPECT_EQ(form.Pair(), (TLayoutPair{0, 1}));
    // Row 2 does not clash with the destination, so only the source changes.
    source.setCurrentRow(2);
    EXPECT_EQ(form.Pair(), (TLayoutPair{2, 1}));
    // Now the source takes the destination's row 1, and the destination gives way to the first
    // other row, 0.
    source.setCurrentRow(1);
    EXPECT_EQ(form.Pair(), (TLayoutPair{1, 0}));
}

TEST(LayoutPairItems, EveryPairGroupedBySourceWithThePreferredOneMarked) {
    // A single layout has no other to convert to, so there are no pairs.
    EXPECT_TRUE(LayoutPairItems(TLayoutManager(std::vector<TConfiguredLayout>{{"us", ""}})).empty());
    TLayoutManager layouts(std::vector<TConfiguredLayout>{{"us", ""}, {"ru", ""}, {"de", ""}});
    // Makes ru the active layout with us as the one before it, which decides the preferred pair
    // checked below.
    layouts.Activate(1);
    const std::vector<TLayoutPairItem> items = LayoutPairItems(layouts);
    // Three sources with two destinations each.
    ASSERT_EQ(items.size(), 6u);
    const std::string us = layouts.GetLayouts(0).Name, ru = layouts.GetLayouts(1).Name;
    EXPECT_EQ(items[0].Caption, us + " >>> " + ru);
    std::vector<std::int32_t> tags;
    for (const TLayoutPairItem& item : items) {
        tags.push_back(item.Tag);
        EXPECT_EQ(item.Default, item.Tag == 0 + 256 * 1) << item.Caption;  // from the active one to the one before
        // A separator stands before the first item of each source but the first: tag 256 opens the
        // items of ru and tag 512 those of de.
        EXPECT_EQ(item.SeparatorBefore, item.Tag == 256 * 1 || item.Tag == 256 * 2) << item.Caption;
        EXPECT_TRUE(IsLayoutPairTag(layouts, item.Tag));
    }
    // A tag is the destination plus 256 times the source, so from layout 2 to layout 1 gives 2 *
    // 256 + 1 = 513. Within a source the destinations ascend and the source itself is left out.
    EXPECT_EQ(tags, (std::vector<std::int32_t>{1, 2, 256, 258, 512, 513}));
    EXPECT_EQ(LayoutPairOfTag(513), (TLayoutPair{2, 1}));
    // 0 and 257 name the same layout twice, 3 has a destination and 768 a source beyond the three
    // layouts, and -1 is negative.
    for (const std::int32_t bad : {0, 257, 3, 768, -1}) EXPECT_FALSE(IsLayoutPairTag(layouts, bad)) << bad;
}

// The commands on a document window of the main window, with a US and a Russian layout.
class LanguageCommandsTest : public LanguageFormsTest {
protected:
    // The members are built in the order of their declaration, so XDG_RUNTIME_DIR already points
    // to the temporary folder when the instance folder for Form is worked out. The base class has
    // made the application by then, which Form needs as a widget.
    LanguageCommandsTest()
        : Runtime("XDG_RUNTIME_DIR"), Codings(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()),
          Form("Solvanta", InstanceFolder("1.x Vessa"), lmNone) {
        auto entry = std::make_unique<TSimpleWindowOpenEntry>(Form, Codings);
        // Has to come before the move in the next step, which leaves entry null. The object itself
        // stays where it is, so the pointer given here is not affected by the change of owner.
        Form.SetFileDialogs(&entry->Dialogs());
        Form.SetOpenEntry(std::move(entry));
        Form.show();
        Form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }

    // "text" open in its window, all of it selected.
    TDocumentWindowLink& Open(const std::string& text) {
        const std::string path = Files.Path() + "/text.rtf";
        // The text goes into the RTF as it stands, so it must not contain braces or backslashes.
        std::ofstream(path) << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " << text << "\\par}";
        EXPECT_TRUE(Form.OpenDocumentFile(path));
        TDocumentWindowLink& link = *Form.ActiveLink();
        TDocument& doc = link.LinkedDocument();
        doc.Selection.Start = {.ParIndex = 0, .CharIndex = 0};
        // Counts bytes, which equals the number of characters only for plain ASCII text such as
        // the tests pass in.
        doc.Selection.End = {.ParIndex = 0, .CharIndex = static_cast<std::int32_t>(text.size())};
        EXPECT_FALSE(link.LinkedDocument().Selection.IsEmpty());
        return link;
    }

    static void ChooseInList(QDialog& dialog, std::int32_t language) {
        auto& list = *dialog.findChild<QListWidget*>("LanguageListBox");
        // The language must be in the list: RowOf gives -1 otherwise, and the dialog would be
        // accepted with no row selected.
        list.setCurrentRow(RowOf(list, language));
        dialog.accept();
    }

    // The first paragraph's characters read in the character set of its font.
    static std::string Text(TDocument& doc) {
        const TFlexibleString& plain = doc.GetParagraphs(0).PlainText();
        std::string bytes;
        // The last character, which closes the paragraph, is left out.
        for (std::int32_t i = 0; i + 1 < plain.Length(); ++i) bytes += static_cast<char>(plain[i]);
        // All the bytes are decoded with the one font found in the selection, so the result is
        // right only while the selection and the paragraph share a single font.
        const std::int32_t font = SelectionCharFormat(doc, doc.Selection)[caFont];
        return DecodeToUtf8(bytes, FontManager().GetRegisteredFonts(font).CharSet);
    }

    // Declared before Form, and so destroyed only after it.
    TTempEnvironmentFolder Runtime;
    TTempFolder Files;
    TCodingManager Codings;
    TMainForm Form;
};

TEST_F(LanguageCommandsTest, KeyboardLayoutRetypesTheSelectionInTheChosenLayoutAndSwitchesToIt) {
    // Has to be set before the layout manager reads the layouts; the assertion ends the test if it
    // holds any number other than two.
    setenv("XKB_DEFAULT_LAYOUT", "us,ru", 1);
    ASSERT_EQ(LayoutManager().Count(), 2);
    TDocumentWindowLink& link = Open("ghbdtn");
    WhenDialogShows([](QDialog& dialog) {
        auto* form = dynamic_cast<TChooseKeyLayoutForm*>(&dialog);
        ASSERT_NE(form, nullptr);
        // The dialog proposes the pair that starts from layout 0, US, and leads to Russian.
        EXPECT_EQ(form->Pair(), (TLayoutPair{0, 1}));
        dialog.accept();
    });
    Form.Commands().Execute(3960);
    TDocument& doc = link.LinkedDocument();
    // The keys that give "ghbdtn" on a US keyboard give "привет" on a Russian one: g is п, h is р
    // and so on.
    EXPECT_EQ(Text(doc), "привет");
    // The conversion does more than replace letters: the text is marked as Russian and the Russian
    // layout becomes the active one.
    EXPECT_EQ(SelectionCharFormat(doc, doc.Selection)[caLanguage], kRussian);
    EXPECT_EQ(LayoutManager().Active(), 1);
    // A single undo brings the typed letters back.
    link.Editing().History().Undo();
    EXPECT_EQ(Text(doc), "ghbdtn");

    // An item of the pairs menu names its pair by a tag: destination + 256 x source.
    doc.Selection.Start = {.ParIndex = 0, .CharIndex = 0};
    doc.Selection.End = {.ParIndex = 0, .CharIndex = 6};
    // Tag 258 means from layout 1 to layout 2, and only layouts 0 and 1 exist.
    Form.Commands().ExecuteWith(204000, std::int32_t{2 + 256});  // no third layout: nothing happens
    EXPECT_EQ(Text(doc), "ghbdtn");
    // Tag 1 means from layout 0 to layout 1, the same pair the dialog proposed, this time without
    // a dialog.
    Form.Commands().ExecuteWith(204000, std::int32_t{1});
    EXPECT_EQ(Text(doc), "привет");
}

TEST_F(LanguageCommandsTest, LanguageCodingSetsTheSelectionsLanguage) {
    TDocumentWindowLink& link = Open("Hello");
    // The reply is set up first because the command shows its dialog while it runs.
    WhenDialogShows([](QDialog& dialog) { ChooseInList(dialog, kRussian); });
    Form.Commands().Execute(12440);
    TDocument& doc = link.LinkedDocument();
    EXPECT_EQ(SelectionCharFormat(doc, doc.Selection)[caLanguage], kRussian);
}

TEST_F(LanguageCommandsTest, ChangeFontCharacterSetGivesTheFontsTheLanguagesSet) {
    TDocumentWindowLink& link = Open("Hello");
    WhenDialogShows([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Change Font Character Set");
        ChooseInList(dialog, kRussian);
    });
    Form.Commands().Execute(4060);
    TDocument& doc = link.LinkedDocument();
    TDocSelection all;
    // Covers the five letters of "Hello" explicitly, so the check does not depend on the selection
    // the command leaves behind.
    all.End = {.ParIndex = 0, .CharIndex = 5};
    const std::int32_t font = SelectionCharFormat(doc, all)[caFont];
    // A negative value is no index into the registered fonts, so the test must stop before using
    // it.
    ASSERT_GE(font, 0);
    EXPECT_EQ(FontManager().GetRegisteredFonts(font).CharSet, kCyrillicCharSet);
    // The font keeps its name; what changes is the character set registered with it.
    EXPECT_EQ(FontManager().GetFontName(font), "Arial");
}

TEST_F(LanguageCommandsTest, DefaultLanguageCodingIsOneUndoableChange) {
    TDocumentWindowLink& link = Open("Hello");
    WhenDialogShows([](QDialog& dialog) {
        // Casting to a reference throws if another dialog appears, so the steps below cannot run
        // on the wrong form.
        auto& form = dynamic_cast<TDefLangForm&>(dialog);
        form.LangRadioBtn().click();
        QComboBox& combo = form.LangComboBox();
        combo.setCurrentIndex(combo.findData(kRussian));
        emit combo.activated(combo.currentIndex());
        dialog.accept();
    });
    Form.Commands().Execute(12445);
    TDocument& doc = link.LinkedDocument();
    EXPECT_EQ(doc.Defaults.DefaultLanguageCoding, kRussian);
    // The text reports the new default as its own language too, not just the document's setting.
    EXPECT_EQ(SelectionCharFormat(doc, doc.Selection)[caLanguage], kRussian);
    // One undo step is enough to return the default to 0, the value that follows the keyboard
    // layout.
    link.Editing().History().Undo();
    EXPECT_EQ(doc.Defaults.DefaultLanguageCoding, 0);
}

}  // namespace
