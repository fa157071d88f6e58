/*
 * Imports styles from one document's list into another and checks numbering, references, questions
 * and failure. TImportScene builds both documents, and each import takes source indexes and a
 * replace mode: 0 keeps destination styles of the same name, 1 replaces them. A style that is
 * added or replaced brings its base along, and its base, next style and tab table are translated
 * to destination indexes. Questions go to the headless interface, which gives scripted answers or
 * the default. Cancelling or failing must leave the destination list as it was.
 */
#include "model/style_list.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "model/document.h"
#include "model/tab_manager.h"
#include "scripted_ui.h"
#include "style_builder.h"

namespace {

// Source document: [Normal, Quote (base 0, next 0, tab table), Heading 1 (base 1, no next),
// Loop (next itself), Body (base 0, next itself)]; destination document: [Normal, Body, Extra].
struct TImportScene {
    TImportScene() {
        TStyleList& from = source.Styles();
        // Bold here and italic on Body are markers: the destination styles of the same names leave
        // them undefined, so a set value proves a replacement.
        AddStyle(from, "Normal", -1, 0).CharFormat[caBold] = 1;
        TTabTable other, stops;
        other.Add(TTabStop::Make(500));
        // Takes the first table index, so that Quote's table has a different index in the source
        // than it will get in the destination.
        source.TabTables().FindOrAdd(other);
        stops.Add(TTabStop::Make(2000, tkRight));
        AddStyle(from, "Quote", 0, 0).ParFormat[paTabTable] = source.TabTables().FindOrAdd(stops);
        AddStyle(from, "Heading 1", 1, -1);
        AddStyle(from, "Loop", -1, 3);
        AddStyle(from, "Body", 0, 4).CharFormat[caItalic] = 1;

        TStyleList& to = destination.Styles();
        AddStyle(to, "Normal", -1, 0);
        AddStyle(to, "Body", 0, 1);
        AddStyle(to, "Extra", 1, 0);
        // Marks the destination styles, to tell whether a replaced style keeps its own tag and an
        // added one starts without.
        for (std::int32_t i = 0; i < to.Count(); ++i) to.GetStyles(i).EditTag = 100 + i;
        // Points into source, which therefore has to live as long as info is used.
        info.Source = &from;
    }

    // Returns false when the user cancels; info then lists nothing as added or replaced.
    bool Import(std::vector<std::int32_t> toImport, std::int32_t replaceMode, bool prompt = true) {
        info.ToImport = std::move(toImport);
        info.ReplaceMode = replaceMode;
        return destination.Styles().Import(info, prompt);
    }

    TDocument source{TDocumentMode::Hidden};
    TDocument destination{TDocumentMode::Hidden};
    TImportStylesInfo info;
};

class StyleImport : public ScriptedUi {
protected:
    bool Import(std::vector<std::int32_t> toImport, std::int32_t replaceMode, bool prompt = true) {
        return scene.Import(std::move(toImport), replaceMode, prompt);
    }
    // Declared before the two references below, which bind to its members. It is built with the
    // fixture, before SetUp installs the interface.
    TImportScene scene;
    TDocument& destination = scene.destination;
    TImportStylesInfo& info = scene.info;
};

const TMsgButtons kFiveButtons = Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel,
                                          TMsgButton::NoToAll, TMsgButton::YesToAll});

}  // namespace

TEST_F(StyleImport, AddsWithBasesAndNextStyles) {
    // Heading 1 is requested and takes index 3, then its base Quote takes 4, so a base may stand
    // after the style that uses it. Source index 0 translates to the Normal already there.
    ASSERT_TRUE(Import({2}, 0));
    // Heading 1 brings Quote (its base); Quote's base and next are the existing Normal.
    EXPECT_EQ(Rows(destination.Styles()), (std::vector<TStyleRow>{
                                              {"Normal", -1, 0}, {"Body", 0, 1}, {"Extra", 1, 0},
                                              {"Heading 1", 4, -1}, {"Quote", 0, 0}}));
    EXPECT_EQ(info.Added, (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(info.Replaced.empty());
    EXPECT_TRUE(headless->Asked().empty());
    // The builder sets no predefined number, so the import has matched the new style against the
    // predefined ones.
    EXPECT_EQ(destination.Styles().GetStyles(3).PredefinedNumber, 1);
    EXPECT_EQ(destination.Styles().GetStyles(0).EditTag, 100);
    EXPECT_EQ(destination.Styles().GetStyles(3).EditTag, -1);
    EXPECT_EQ(destination.Styles().GetStyles(0).CharFormat[caBold], kUndefinedAttribute);  // not replaced
}

TEST_F(StyleImport, TabTablesMoveToTheDestination) {
    ASSERT_TRUE(Import({1}, 0));
    const TStyle& quote = destination.Styles().GetStyles(3);
    // Index 1 in the source becomes 0 here, because only the table in use is carried over; copying
    // the number would point at nothing.
    ASSERT_EQ(quote.ParFormat[paTabTable], 0);
    EXPECT_EQ(destination.TabTables().GetTabTables(0).GetTabStops(0).Value, TTabStop::Make(2000, tkRight).Value);
}

TEST_F(StyleImport, NextStyleOfItself) {
    // Loop has no namesake in the destination, so mode 1 adds it without a question. Its next
    // style is itself, so its new index must be known when the reference is translated.
    ASSERT_TRUE(Import({3}, 1));
    const TStyle& loop = destination.Styles().GetStyles(3);
    EXPECT_EQ(loop.Name, "Loop");
    EXPECT_EQ(loop.NextStyle, 3);
    EXPECT_EQ(loop.BaseStyle, -1);
}

TEST_F(StyleImport, ReplacementsAsked) {
    struct Case {
        const char* what;
        std::vector<TMsgButton> answers;
        std::size_t questions;
        std::vector<std::int32_t> replaced;
    };
    // Importing Body, then Loop: a replaced Body brings its base Normal, which is asked about too.
    const Case cases[] = {
        {"no skips the style and its references", {TMsgButton::No}, 1, {}},
        {"yes, then no", {TMsgButton::Yes, TMsgButton::No}, 2, {1}},
        {"yes to all asks once", {TMsgButton::YesToAll}, 1, {1, 0}},
        {"no to all asks once", {TMsgButton::NoToAll}, 1, {}},
        {"unattended the default is yes", {}, 2, {1, 0}},
    };
    for (const auto& c : cases) {
        // A fresh pair of documents for each row, since an import changes the destination.
        TImportScene fresh;
        headless->ClearAsked();
        for (const TMsgButton b : c.answers) headless->Script(b);
        ASSERT_TRUE(fresh.Import({4, 3}, 1)) << c.what;
        EXPECT_EQ(fresh.info.Replaced, c.replaced) << c.what;
        EXPECT_EQ(fresh.info.Added, (std::vector<std::int32_t>{3})) << c.what;  // Loop
        // An answer left over would mean fewer questions than scripted, and would leak into the
        // next row.
        EXPECT_EQ(headless->PendingAnswers(), 0u) << c.what;
        ASSERT_EQ(headless->Asked().size(), c.questions) << c.what;
        EXPECT_EQ(headless->Asked()[0].Text, FmtStr(2200, std::string("Body")));
        EXPECT_EQ(headless->Asked()[0].Buttons, kFiveButtons);
        EXPECT_EQ(headless->Asked()[0].Kind, TMessageKind::Confirmation);
        if (c.questions > 1) {
            EXPECT_EQ(headless->Asked()[1].Text, FmtStr(2200, std::string("Normal")));
        }
        const TStyleList& to = fresh.destination.Styles();
        const bool bodyReplaced = !c.replaced.empty();
        EXPECT_EQ(to.GetStyles(1).CharFormat[caItalic], bodyReplaced ? 1 : kUndefinedAttribute) << c.what;
        // The source's next style 4 is Body itself, which is 1 here; a refused Body already had 1.
        EXPECT_EQ(to.GetStyles(1).NextStyle, 1) << c.what;
        // Replacing takes over the formatting but keeps the destination's tag and index.
        EXPECT_EQ(to.GetStyles(1).EditTag, 101) << c.what;
        EXPECT_EQ(to.GetStyles(1).ParFormat[paStyle], 1);
        EXPECT_EQ(to.GetStyles(0).CharFormat[caBold], c.replaced.size() == 2 ? 1 : kUndefinedAttribute) << c.what;
    }
}

TEST_F(StyleImport, CancelChangesNothing) {
    // Loop needs no question, Body is accepted and the cancel comes at Normal. By then two styles
    // are decided, so decisions have to be collected before the list is touched.
    headless->Script({TMsgButton::Yes, TMsgButton::Cancel});
    const std::vector<TStyleRow> before = Rows(destination.Styles());
    EXPECT_FALSE(Import({3, 4}, 1));
    EXPECT_EQ(Rows(destination.Styles()), before);
    EXPECT_EQ(destination.Styles().GetStyles(1).CharFormat[caItalic], kUndefinedAttribute);
    EXPECT_TRUE(info.Added.empty());
    EXPECT_TRUE(info.Replaced.empty());
}

TEST_F(StyleImport, WithoutPromptOrReplacing) {
    ASSERT_TRUE(Import({4}, 1, false));
    EXPECT_EQ(info.Replaced, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(headless->Asked().empty());
    TImportScene keep;
    // Mode 0 leaves the prompt without effect: both styles exist, so there is nothing to ask, add
    // or replace.
    ASSERT_TRUE(keep.Import({4, 0}, 0));
    EXPECT_TRUE(keep.info.Replaced.empty());
    EXPECT_TRUE(keep.info.Added.empty());
    EXPECT_TRUE(headless->Asked().empty());
}

TEST_F(StyleImport, ErrorLeavesTheListAlone) {
    const std::vector<TStyleRow> before = Rows(destination.Styles());
    // The source has styles 0..4. Index 3 is valid and comes first, yet it must not have been
    // added when 9 throws.
    EXPECT_THROW(Import({3, 9}, 0), EGeneralError);
    EXPECT_EQ(Rows(destination.Styles()), before);
    EXPECT_TRUE(info.Added.empty());
}
