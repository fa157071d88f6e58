#pragma once
// A windowed document with a view that records what it is asked to repaint,
// edits made the way the editing steps make them, and fingerprints of a
// document's whole layout and pagination for comparing with a fresh one.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "layout/layout_summary.h"
#include "layout/line_layout.h"
#include "layout/page.h"
#include "layout/pagination.h"
#include "layout/par_reformating_manager.h"
#include "layout_fixture.h"

inline constexpr std::int32_t kAllPages = std::numeric_limits<std::int32_t>::max();

class TRecordingDeskView : public TDocumentView {
public:
    explicit TRecordingDeskView(std::vector<TRect>& log, const TRect& visible) : Log_(log), Visible_(visible) {}
    void ShowModifiedState(bool) override {}
    void ReleaseView(bool) override { delete this; }  // a test view owns itself, as a window does
    TRect VisibleDeskRect() const override { return Visible_; }
    void InvalidateDeskRect(const TRect& rect) override { Log_.push_back(rect); }

private:
    std::vector<TRect>& Log_;
    const TRect& Visible_;
};

class TRecordingDeskViews : public TDocumentViewFactory {
public:
    TDocumentView* CreateView(TDocument&) override { return new TRecordingDeskView(Invalidated, Visible); }
    std::vector<TRect> Invalidated;
    TRect Visible{0, 0, 100000, 1000000};
};

class TRecordedLines : public TLineRepaintSink {
public:
    void AddLineRepaintInfo(std::int32_t par, std::int32_t line) override {
        const std::pair<std::int32_t, std::int32_t> entry{par, line};
        for (const auto& e : Lines)
            if (e == entry) return;
        Lines.push_back(entry);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> Lines;
};

// Distinct words of varied lengths, so that lines break at different places.
inline std::string Prose(int words, int seed = 0) {
    static const char* const kWords[] = {"layout", "of", "lines", "and", "pages", "keeps", "typing", "quick",
                                         "while", "the", "paragraph", "waits", "for", "a", "pause", "to", "settle"};
    std::string s;
    for (int i = 0; i < words; ++i) {
        if (i > 0) s += ' ';
        s += kWords[(i * 7 + seed * 3 + i / 5) % 17];
    }
    return s;
}

// One line as layout and pagination left it.
using TLineFingerprint = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                    std::int32_t, std::int32_t, std::vector<std::int32_t>>;

inline std::vector<std::vector<TLineFingerprint>> LineFingerprints(const TDocument& doc) {
    std::vector<std::vector<TLineFingerprint>> all;
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        const TParagraph& p = doc.GetParagraphs(i);
        auto& lines = all.emplace_back();
        for (const auto& l : p.Lines)
            lines.emplace_back(l->ByteStart, l->ByteLength, l->CharStart, l->Count, l->Height, l->Top,
                               l->Page ? l->Page->PageIndex : -1, l->Positions);
    }
    return all;
}

// Per page: used height, closed, the records and the line list.
inline std::vector<std::vector<std::int32_t>> PageFingerprints(TDocument& doc) {
    std::vector<std::vector<std::int32_t>> all;
    for (std::int32_t i = 0; i < doc.PageCount(); ++i) {
        const TPage& page = doc.GetPages(i);
        auto& f = all.emplace_back(std::vector<std::int32_t>{page.UsedHeight, page.Closed});
        for (std::int32_t r = 0; r < page.ParInfoCount(); ++r) {
            const TPageParInfo& info = page.GetPParagraphInfos(r);
            f.insert(f.end(), {-1, info.Paragraph->ParIndex, doc.IndexOfParagraph(*info.Paragraph), info.FirstLine,
                               info.LastLine, info.TotalHeight});
        }
        for (std::int32_t l = 0; l < page.LineCount(); ++l) {
            const TParLine& line = page.GetPageLines(l);
            f.insert(f.end(), {-2, doc.IndexOfParagraph(*line.Paragraph), line.Index, line.Top});
        }
    }
    return all;
}

// The same paragraphs in a new hidden document, laid out and paginated from nothing.
inline void ExpectSameAsFreshLayout(TDocument& doc) {
    TDocument fresh(TDocumentMode::Hidden);
    fresh.SetPageParams(doc.PageParams(), true);
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TParagraph& p = i == 0 ? fresh.GetParagraphs(0) : fresh.AddParagraph(fresh.GetParagraphs(i - 1));
        p.SetContent(doc.GetParagraphs(i).Content());
        p.ParFormat = doc.GetParagraphs(i).ParFormat;
    }
    PaginateAll(doc);
    PaginateAll(fresh);
    EXPECT_EQ(LineFingerprints(doc), LineFingerprints(fresh));
    EXPECT_EQ(PageFingerprints(doc), PageFingerprints(fresh));
}

class ReformatTest : public LayoutTest {
protected:
    ReformatTest() { win.SetPageParams(doc.PageParams(), true); }

    // Paragraph `par` of `d` gets `text` (a single line of plain text).
    static TParagraph& SetText(TDocument& d, std::int32_t par, const std::string& text) {
        while (d.ParagraphCount() <= par) d.AddParagraph(d.GetParagraphs(d.ParagraphCount() - 1));
        TParagraph& p = d.GetParagraphs(par);
        p.SetContent(TContentBuilder().Text(text).End().Bytes());
        return p;
    }
    // The editing steps change the content first and tell layout afterwards.
    static void InsertChar(TParagraph& p, std::int32_t at, char c) {
        TFlexibleString content = p.Content();
        content.Insert(&c, 1, p.CharIndexToByteOffset(at));
        p.SetContent(content);
    }
    static void RemoveChar(TParagraph& p, std::int32_t at) {
        TFlexibleString content = p.Content();
        content.Delete(p.CharIndexToByteOffset(at), 1);
        p.SetContent(content);
    }
    // Character index of the middle of line `line`.
    static std::int32_t MiddleOf(const TParagraph& p, std::int32_t line) {
        const TParLine& l = p.GetLines(line);
        return l.CharStart + l.Count / 2;
    }

    TRecordingDeskViews views;
    TDocument win{TDocumentMode::Windowed, &views};
    TParReformatingManager manager{win};
    TRecordedLines lines;
};
