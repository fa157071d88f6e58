/*
 * Open builds the whole chain for a test: application, fonts, document, window and undo history,
 * in that order. The document asks the factory for its view, and the factory remembers the window
 * so that Form() can reach it. Tests then turn character positions into client points, send mouse
 * or key events there and compare the text, the selection or the saved RTF. Form() and the helpers
 * that read the document may be used only after Open.
 */
#pragma once
// A real document window offscreen over a document read from RTF, with its
// undo history, and helpers to point at characters and read the result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>

#include "editing/document_editing.h"
#include "formats/byte_source.h"
#include "formats/output_buffer.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "formats/save_context.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/layout_fixture.h"
#include "model/document.h"
#include "support/qt_application.h"
#include "view/doc_hit_test.h"
#include "view/document_form.h"

class TTestFormFactory : public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument& document) override {
        Form = new TDocumentForm(document);
        return Form;
    }
    // Not owned here: the window is handed to the caller of CreateView, and this pointer just
    // gives the tests access to it.
    TDocumentForm* Form = nullptr;
};

class DocumentFormTest : public ::testing::Test {
protected:
    // Without `placeCaret` the window finds the caret as the document was read, as the program opens it.
    void Open(const std::string& rtf, int width = 700, int height = 500, bool placeCaret = true) {
        EnsureApplication();
        InstallTestFonts();
        Doc = std::make_unique<TDocument>(TDocumentMode::Windowed, &Views);
        // The source is given a view of the string's bytes, so the string has to live until the
        // reading is done.
        TMemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
        TRtfOpenContext context{*Doc, source};
        // A failed ASSERT leaves only Open, not the test that called it.
        ASSERT_TRUE(OpenRTF(context));
        Editing = std::make_unique<TDocumentEditing>(*Doc);
        Form().AttachEditing(Editing.get());
        Form().resize(width, height);
        Form().show();
        Form().activateWindow();
        Form().setFocus();
        // Key events and the caret depend on the focus, so the test waits until the window is
        // really active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
        if (placeCaret) SetCaretAt(*Doc, 0, 0, 0, kNeverPreviousLine);
        // Rendering the window once settles its size and layout before a test asks for points in
        // it.
        Form().grab();
    }
    ~DocumentFormTest() override {
        // The editing object was made for the document, so it goes first.
        Editing.reset();
        Doc.reset();
        // Qt carries out deferred deletes from an event loop, and none runs between tests, so they
        // are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TDocumentForm& Form() { return *Views.Form; }

    // The client point in the middle of the character `offset` of paragraph `par`.
    QPoint At(std::int32_t par, std::int32_t offset) {
        const TRect left = BoundaryDeskRect(*Doc, LocatedPosition(*Doc, par, offset, kNeverPreviousLine));
        // The right boundary prefers the previous line. For the last character of a wrapped line
        // it would otherwise lie at the start of the next line, and the middle would be wrong.
        const TRect right = BoundaryDeskRect(*Doc, LocatedPosition(*Doc, par, offset + 1, kPreferPreviousLine));
        const TPoint client = Form().DocumentToClient({(left.Left + right.Left) / 2, left.Top + left.Height() / 2});
        return {client.X, client.Y};
    }

    // The plain texts without their end marks, joined by '|'.
    std::string Text() const {
        std::string text;
        for (std::int32_t p = 0; p < Doc->ParagraphCount(); ++p) {
            if (p > 0) text += '|';
            const TFlexibleString& plain = Doc->GetParagraphs(p).PlainText();
            text.append(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length() - 1));
        }
        return text;
    }

    std::string SelectedText() const {
        const TDocSelection& s = Doc->Selection;
        std::string text;
        for (std::int32_t p = s.Start.ParIndex; p <= s.End.ParIndex; ++p) {
            const TFlexibleString& plain = Doc->GetParagraphs(p).PlainText();
            const std::int32_t from = p == s.Start.ParIndex ? s.Start.CharIndex : 0;
            // Paragraphs between the first and the last are taken whole, with their end mark shown
            // as '|': a fully selected first line reads "Hello world|".
            const std::int32_t to = p == s.End.ParIndex ? s.End.CharIndex : plain.Length();
            for (std::int32_t i = from; i < to && i < plain.Length(); ++i)
                text += i == plain.Length() - 1 ? '|' : static_cast<char>(plain[i]);
        }
        return text;
    }

    std::string Rtf() {
        TDocSavingOptions saving;
        saving.ToMemory = 1;
        saving.EndPos.ParIndex = Doc->ParagraphCount() - 1;
        // The end position lies behind the last end mark, so the whole document is written.
        saving.EndPos.CharIndex = Doc->GetParagraphs(saving.EndPos.ParIndex).PlainLength();
        TOutputBuffer out(saving.Target);
        TSaveContext context{*Doc, saving, out};
        EXPECT_EQ(SaveRTF(context), 0) << context.ErrorMessage;
        return std::string(reinterpret_cast<const char*>(saving.Target.Data()), static_cast<std::size_t>(saving.Target.Length()));
    }

    // Declared before the document, which holds its address, and therefore destroyed after it.
    TTestFormFactory Views;
    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TDocumentEditing> Editing;
};

inline constexpr const char* kHello = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello world\\par Second line\\par}";

inline std::string ManyParagraphs(int count) {
    std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 0; i < count; ++i) rtf += "Paragraph number " + std::to_string(i) + " of the long test document\\par ";
    return rtf + "}";
}

inline void Press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(&w, key, modifiers);
}

inline QScrollBar* VerticalBar(QWidget& form) {
    // The form may have several bars, so the orientation decides; null if none is vertical.
    for (QScrollBar* bar : form.findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Vertical) return bar;
    return nullptr;
}

// A key whose text QTest cannot spell, as a keyboard layout of another script sends it.
inline void TypeCharacter(QWidget& w, const QString& text) {
    // The key code is 0, so the receiver has nothing but the text to go by.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &press);
}
