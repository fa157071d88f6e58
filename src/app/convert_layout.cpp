/*
 * Writes a document's layout as JSON text built by hand: first the pages with the paragraphs on
 * them, then the lines of the whole document. DescribeLayout paginates first, because the helpers
 * only read finished pages and lines.
 */
#include "app/convert_layout.h"

#include "layout/page.h"
#include "layout/pagination.h"
#include "layout/par_line.h"
#include "model/document.h"

namespace {
// The name is not escaped, so it must be a plain literal.
std::string Field(const char* name, std::int64_t value) { return std::string("\"") + name + "\":" + std::to_string(value); }

std::string DescribePage(const TDocument& document, const TPage& page) {
    // The size comes from the document's page settings, so it is the same for every page.
    std::string out = "{" + Field("page", page.PageIndex) + "," + Field("width", document.PageParams().PageWidth) + "," +
                      Field("height", document.PageParams().PageHeight) + "," + Field("lines", page.LineCount()) +
                      ",\"paragraphs\":[";
    for (std::int32_t i = 0; i < page.ParInfoCount(); ++i) {
        const TPageParInfo& info = page.GetPParagraphInfos(i);
        if (i > 0) out += ",";
        out += "{" + Field("paragraph", info.Paragraph->ParIndex) + "," + Field("first_line", info.FirstLine) + "," +
               Field("last_line", info.LastLine) + "}";
    }
    return out + "]}";
}

std::string DescribeLine(std::int32_t paragraph, const TParLine& line) {
    std::string out = "{" + Field("paragraph", paragraph) + "," + Field("line", line.Index) + "," +
                      Field("first_char", line.CharStart) + "," + Field("count", line.Count) + "," +
                      Field("height", line.Height) + "," + Field("ascent", line.Ascent) + ",\"boundaries\":[";
    // Runs up to and including Count, since a line of 3 characters has 4 boundaries; an empty line
    // still gives one.
    for (std::int32_t k = 0; k <= line.Count; ++k) {
        if (k > 0) out += ",";
        out += std::to_string(line.GetPreciseCharPositions(k));
    }
    return out + "]}";
}
}  // namespace

std::string DescribeLayout(TDocument& document) {
    PaginateAll(document);
    std::string out = "{\"pages\":[";
    for (std::int32_t p = 0; p < document.PageCount(); ++p) {
        if (p > 0) out += ",\n";
        out += DescribePage(document, document.GetPages(p));
    }
    out += "],\n\"lines\":[";
    // One flag serves both loops: a paragraph may have no lines, so neither index tells whether a
    // line was already written and a comma is due.
    bool first = true;
    for (std::int32_t p = 0; p < document.ParagraphCount(); ++p) {
        const TParagraph& paragraph = document.GetParagraphs(p);
        for (std::int32_t l = 0; l < paragraph.LineCount(); ++l) {
            out += first ? "" : ",\n";
            first = false;
            out += DescribeLine(p, paragraph.GetLines(l));
        }
    }
    return out + "]}\n";
}
