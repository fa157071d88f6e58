/*
 * Counts pages, lines, paragraphs and text over the selection or the whole document.
 * DocumentStatistics paginates first, then walks the paragraphs and adds each one's share through
 * CountText, which in turn counts sentences.
 */
#include "layout/document_statistics.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include "foundation/char_classes.h"
#include "layout/doc_positions.h"
#include "layout/line_layout.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "model/paragraph_text.h"
#include "model/text_boundaries.h"

namespace {

void CountSentences(const TParagraphText& text, std::int32_t from, std::int32_t to, TDocumentStatistics& stats) {
    std::int32_t i = from;
    while (i < to) {
        const TCharRange sentence = SentenceAt(text, i);
        if (sentence.From >= to) break;
        // A sentence that began before `from` or runs past `to` still counts once. The check
        // against i guarantees progress; otherwise the scan moves on by one character.
        if (!sentence.IsEmpty() && sentence.To > i) {
            ++stats.Sentences;
            i = sentence.To;
        } else {
            ++i;
        }
    }
}

std::int64_t FileSizeOf(const TDocument& doc) {
    if (doc.FileName.empty()) return 0;
    std::error_code error;
    // The error_code overload does not throw for a missing file; the size is then 0, as for a
    // document without a name.
    const auto size = std::filesystem::file_size(doc.FileName, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace

void CountText(const TParagraphText& text, std::int32_t from, std::int32_t to, TDocumentStatistics& stats) {
    // The separator table is the one IsSeparator reads, looked up once for the whole range.
    const std::array<bool, 256>& separators = CharClasses().WordSeparators;
    // Starting outside a word makes a range that begins in mid-word count the remainder as a word.
    // "ab cd" gives 2 words, 5 characters with spaces and 4 without.
    bool inWord = false;
    for (std::int32_t i = from; i < to; ++i) {
        const std::uint8_t c = text[i];
        const bool separator = separators[c];
        if (!separator && !inWord) ++stats.Words;
        inWord = !separator;
        const bool counted = (c >= 8 && c <= 11) || c >= 32;
        if (counted) ++stats.CharsWithSpaces;
        if (counted && c != ' ' && c != scNonbreakingSpace) ++stats.CharsWithoutSpaces;
        if (c == scPicture) ++stats.Pictures;
    }
    CountSentences(text, from, to, stats);
}

TDocumentStatistics DocumentStatistics(TDocument& doc) {
    PaginateAll(doc);
    const TDocSelection range = doc.Selection.IsEmpty() ? WholeDocumentRange(doc) : doc.Selection;
    TDocumentStatistics stats;
    for (std::int32_t p = range.Start.ParIndex; p <= range.End.ParIndex; ++p) {
        TParagraph& paragraph = doc.GetParagraphs(p);
        EnsureLaidOut(doc, paragraph);
        const std::int32_t from = p == range.Start.ParIndex ? range.Start.CharIndex : 0;
        const std::int32_t to = p == range.End.ParIndex ? range.End.CharIndex : paragraph.PlainLength();
        ++stats.Paragraphs;
        const std::int32_t firstLine = LineIndexOfChar(paragraph, from, kNeverPreviousLine, false);
        // `to` is exclusive, so the last character is to - 1; the max keeps an empty range on the
        // line of `from`, which then counts as one line.
        const std::int32_t lastLine = LineIndexOfChar(paragraph, std::max(from, to - 1), kNeverPreviousLine, false);
        stats.Lines += lastLine - firstLine + 1;
        CountText(TParagraphText(paragraph), from, to, stats);
    }
    if (doc.Selection.IsEmpty()) {
        stats.Pages = doc.PageCount();
    } else {
        // Locating works on copies, so the selection itself is not altered. The end asks for the
        // previous line where a boundary belongs to two lines. Pages count inclusively: from page
        // 2 to page 4 is 3.
        TDocPosition start = doc.Selection.Start, end = doc.Selection.End;
        Locate(doc, start, false);
        Locate(doc, end, true);
        stats.Pages = end.PageIndex - start.PageIndex + 1;
    }
    stats.FileSize = FileSizeOf(doc);
    stats.Format = doc.Format;
    return stats;
}
