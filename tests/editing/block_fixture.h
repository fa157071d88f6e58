#pragma once
// A laid-out document in a fixed-pitch font whose paragraphs break into
// lines only at hard line breaks, so that a column of characters has the
// same x on every line; a clipboard and a calculator that record what they
// are given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/clipboard_sink.h"
#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "editing/expression_evaluator.h"
#include "editing/fragment_stream.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/layout_fixture.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "layout/screen_x.h"

class TRecordingClipboard : public TClipboardSink {
public:
    bool PutFragment(const TDocument& source, const TFlexibleString& stream, std::int32_t parBreaks,
                     int markers) override {
        Clear();
        if (Fails) return false;
        Source = &source;
        Stream = stream;
        ParBreaks = parBreaks;
        Markers = markers;
        return true;
    }
    bool PutText(std::string_view text, int markers) override {
        Clear();
        if (Fails) return false;
        Text = text;
        Markers = markers;
        return true;
    }
    void Clear() {
        Source = nullptr;
        Stream.SetLength(0);
        ParBreaks = -1;
        Text.clear();
        Markers = 0;
    }
    bool Fails = false;
    const TDocument* Source = nullptr;
    TFlexibleString Stream;
    std::int32_t ParBreaks = -1;
    std::string Text;
    int Markers = 0;
};

// Reads a number of digits and spaces; anything else is a fault from the
// first such character to the end.
class TDigitsEvaluator : public TExpressionEvaluator {
public:
    TEvaluation Evaluate(std::string_view expression) override {
        Evaluated.emplace_back(expression);
        TEvaluation result;
        for (std::size_t i = 0; i < expression.size(); ++i) {
            const char c = expression[i];
            if (c == ' ') continue;
            if (c < '0' || c > '9') {
                result.ErrorPos = static_cast<std::int32_t>(i);
                result.ErrorLength = static_cast<std::int32_t>(expression.size() - i);
                return result;
            }
            result.Value = result.Value * 10 + (c - '0');
        }
        result.Ok = true;
        return result;
    }
    std::string FormatResult(double value) override { return "=" + std::to_string(static_cast<long>(value)); }
    void ResultDelivered() override { ++Delivered; }

    std::vector<std::string> Evaluated;
    int Delivered = 0;
};

class BlockTest : public ::testing::Test {
protected:
    BlockTest() { InstallTestFonts(); }

    // One paragraph per entry, its lines separated by '/'.
    void Fill(const std::vector<std::string>& paragraphs) {
        const std::int32_t mono = FontManager().RegisterFont("Courier New", 0, false, 0x31);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            TContentBuilder content;
            content.Tag(caFont, mono);
            for (const char c : paragraphs[i]) {
                if (c == '/')
                    content.Tag(tkSpecialChar, scLineBreak);
                else
                    content.Text(std::string(1, c));
            }
            TParagraph& p = i == 0 ? Doc.GetParagraphs(0) : Doc.AddParagraph(Doc.GetParagraphs(Doc.ParagraphCount() - 1));
            p.SetContent(content.End().Bytes());
        }
        PaginateAll(Doc);
        SetCaretAt(Doc, 0, 0, 0, kNeverPreviousLine);
        Editing = std::make_unique<TDocumentEditing>(Doc);
        const TParLine& line = Doc.GetParagraphs(0).GetLines(0);
        ColumnWidth_ = line.GetPreciseCharPositions(1) - line.GetPreciseCharPositions(0);
        LineStart_ = line.GetPreciseCharPositions(0);
    }

    // Fill on a document emptied first, for the next case of a table.
    void Refill(const std::vector<std::string>& paragraphs) {
        // Raw, so that nothing lays out the old paragraphs again.
        Doc.Selection = {};
        Doc.Caret = {};
        Editing.reset();
        Doc.FreePages();
        while (Doc.ParagraphCount() > 1) Doc.RemoveParagraph(Doc.ParagraphCount() - 1);
        Fill(paragraphs);
    }

    // The page-relative x of the boundary before column `column` of any line.
    std::int32_t ColumnX(std::int32_t column) const {
        return Doc.PageParams().ScreenLeftMargin +
               BoundaryScreenX(LineStart_, LineStart_ + column * ColumnWidth_, Doc.MarginZoom);
    }
    TDocPosition At(std::int32_t par, std::int32_t offset) {
        return LocatedPosition(Doc, par, offset, kNeverPreviousLine);
    }
    TRectangularBlock Block(TDocPosition press, std::int32_t pressColumn, TDocPosition current,
                            std::int32_t currentColumn) {
        return {press, current, ColumnX(pressColumn), ColumnX(currentColumn)};
    }
    TEditArgs Args(const TRectangularBlock& block) {
        TEditArgs args;
        args.Block = block;
        args.Clipboard = &Clipboard;
        args.Evaluator = &Evaluator;
        return args;
    }
    bool Run(int code, const TEditArgs& args) { return ExecuteEdit(Editing->History(), code, args); }

    // Paragraph texts joined by '|', line breaks shown as '/'.
    std::string Text() const {
        std::string text = TextOf(Doc);
        for (char& c : text)
            if (c == scLineBreak) c = '/';
        return text;
    }

    TDocument Doc{TDocumentMode::Hidden};
    std::unique_ptr<TDocumentEditing> Editing;
    TRecordingClipboard Clipboard;
    TDigitsEvaluator Evaluator;

private:
    std::int32_t ColumnWidth_ = 0;
    std::int32_t LineStart_ = 0;
};

// The paragraphs of a fragment stream as plain text, joined by '|'.
inline std::string FragmentText(const TFlexibleString& stream) {
    std::string text;
    bool first = true;
    for (const TFragmentSegment& segment : ReadFragmentSegments(stream)) {
        if (!first) text += '|';
        first = false;
        TFlexibleString plain;
        BuildPlainText(stream.Data() + segment.Begin, segment.End - segment.Begin, plain);
        for (std::int32_t i = 0; i < plain.Length(); ++i)
            if (plain[i] != scParagraphEnd) text += static_cast<char>(plain[i]);
    }
    return text;
}
