/*
 * Sets up one document, its operation manager and a recording applier for editing tests. A test
 * fills Doc directly through SetTexts or SetParagraphs, which record no operation, then edits
 * through History and compares ImageOf snapshots from before and after. The snapshots hold
 * paragraph contents and formats only, so styles, defaults and page settings need checks of their
 * own.
 */
#pragma once
// A hidden document with a history and a recording applier, and helpers to
// fill it and to compare documents byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editing/operation_manager.h"
#include "editing/recording_applier.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

// Everything undo must restore: each paragraph's content and format, in order.
struct TDocumentImage {
    std::vector<std::string> Contents;
    std::vector<TParFormatingState> Formats;
    bool operator==(const TDocumentImage&) const = default;
};

// The length is passed explicitly, so zero bytes inside tags are kept instead of ending the
// string.
inline std::string Bytes(const TFlexibleString& s) {
    return std::string(reinterpret_cast<const char*>(s.Data()), static_cast<std::size_t>(s.Length()));
}

inline TDocumentImage ImageOf(const TDocument& doc) {
    TDocumentImage image;
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        image.Contents.push_back(Bytes(doc.GetParagraphs(p).Content()));
        image.Formats.push_back(doc.GetParagraphs(p).ParFormat);
    }
    return image;
}

// The plain texts without their end marks, joined by '|'.
inline std::string TextOf(const TDocument& doc) {
    std::string text;
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        if (p > 0) text += '|';
        const TFlexibleString& plain = doc.GetParagraphs(p).PlainText();
        // Length() counts the end mark: "one" is stored as 4 and yields 3. A plain text without
        // its mark would lose a real character here.
        text += std::string(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length() - 1));
    }
    return text;
}

inline TFlexibleString TextBytes(const std::string& text) {
    TFlexibleString s;
    s.AppendData(text.data(), static_cast<std::int32_t>(text.size()));
    return s;
}

class EditingTest : public ::testing::Test {
protected:
    EditingTest() : Applier(Doc), History(Doc, Applier) { Applier.Bind(History.Context()); }

    // Replaces the document's paragraphs; each content gets its end mark.
    void SetParagraphs(const std::vector<TFlexibleString>& contents) {
        while (Doc.ParagraphCount() > 1) Doc.RemoveParagraph(Doc.ParagraphCount() - 1);
        // The loop above stops at one paragraph, so paragraph 0 is overwritten in place and the
        // others are appended. With empty contents it keeps its old text.
        for (std::size_t i = 0; i < contents.size(); ++i) {
            TFlexibleString content = contents[i];
            content.AppendTag(tkSpecialChar, scParagraphEnd);
            TParFormatingState format = DefaultParFormat();
            // Left indents become 0, 100, 200 and so on, so an image comparison also notices
            // paragraphs that changed places. Tests that depend on indents set their own.
            format[paLeftIndent] = static_cast<std::int32_t>(100 * i);
            if (i == 0) {
                Doc.GetParagraphs(0).SetContent(content);
                Doc.GetParagraphs(0).ParFormat = format;
            } else {
                auto paragraph = std::make_unique<TParagraph>(TParagraph::Empty(format));
                paragraph->SetContent(content);
                Doc.InsertParagraph(Doc.ParagraphCount(), std::move(paragraph));
            }
        }
    }
    void SetTexts(const std::vector<std::string>& texts) {
        std::vector<TFlexibleString> contents;
        for (const auto& t : texts) contents.push_back(TextBytes(t));
        SetParagraphs(contents);
    }
    TEditContext& Context() { return History.Context(); }

    // Members are built in declaration order: Applier needs Doc, and History needs both.
    TDocument Doc{TDocumentMode::Hidden};
    TRecordingApplier Applier;
    TOperationManager History;
};
