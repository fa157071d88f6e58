#include "app/convert_document.h"

#include <algorithm>
#include <cstdio>

#include "formats/doc_options.h"
#include "formats/open_context.h"
#include "formats/output_buffer.h"
#include "formats/read_window.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "formats/save_context.h"
#include "formats/text_reader.h"
#include "formats/text_writer.h"
#include "foundation/atomic_file.h"
#include "foundation/errors.h"
#include "layout/document_statistics.h"
#include "layout/page_export.h"
#include "layout/pagination.h"
#include "model/paragraph_tags.h"

namespace {
constexpr std::int32_t kAnsiTextFormat = 3;

bool LooksLikeRtf(const std::string& bytes) {
    if (bytes.size() <= 5 || bytes[0] != '{' || bytes[1] != '\\') return false;
    std::string word = bytes.substr(2, 3);
    for (char& c : word) c = static_cast<char>(c | 0x20);
    return word == "rtf";
}

bool ReadRtf(TConvertedInput& input, const std::string& path, const std::string& bytes) {
    TMemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    TRtfOpenContext context{*input.Document, source};
    context.FileName = path;
    bool ok = OpenRTF(context);
    input.CharCount = context.CharCount;
    return ok;
}

bool ReadText(TConvertedInput& input, const std::string& bytes) {
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = kAnsiTextFormat;
    options.Buffer = reinterpret_cast<const std::uint8_t*>(bytes.data());
    options.BufferLength = static_cast<std::int32_t>(bytes.size());
    TReadWindow window;
    window.StartMemory(options.Block());
    TOpenContext context{*input.Document, options, window};
    bool ok = OpenText(context);
    input.CharCount = options.CharCount;
    return ok;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::int32_t CountPictures(const TDocument& document) {
    std::int32_t pictures = 0;
    for (std::int32_t p = 0; p < document.ParagraphCount(); ++p) {
        const TFlexibleString& plain = document.GetParagraphs(p).PlainText();
        for (std::int32_t i = 0; i < plain.Length(); ++i) pictures += plain[i] == scPicture ? 1 : 0;
    }
    return pictures;
}
}  // namespace

TConvertedInput ReadInput(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw EGeneralError("cannot read the file");
    if (bytes.size() > 0x7FFFFFFF) throw EGeneralError("the file is too large");
    TConvertedInput input;
    input.Document = std::make_unique<TDocument>(TDocumentMode::Hidden);
    bool rtf = LooksLikeRtf(bytes);
    input.FormatName = rtf ? "RTF" : "ANSI text";
    if (!(rtf ? ReadRtf(input, path, bytes) : ReadText(input, bytes)))
        throw EGeneralError("the file could not be read as " + input.FormatName);
    return input;
}

namespace {
TDocSavingOptions WholeDocumentToMemory(const TDocument& document, std::int32_t format) {
    TDocSavingOptions options;
    options.ToMemory = 1;
    options.Format = format;
    options.Flags = kSaveKeepState;
    options.EndPos.ParIndex = document.ParagraphCount() - 1;
    options.EndPos.CharIndex = document.GetParagraphs(options.EndPos.ParIndex).PlainLength();
    return options;
}

// Runs a writer into memory, then replaces the file with what it wrote.
template <class Writer>
void WriteWith(TDocument& document, const std::string& path, std::int32_t format, Writer writer) {
    TDocSavingOptions options = WholeDocumentToMemory(document, format);
    TOutputBuffer out(options.Target);
    TSaveContext context{document, options, out};
    if (writer(context) != 0) throw EGeneralError(context.ErrorMessage.empty() ? "writing failed" : context.ErrorMessage);
    std::string_view bytes(reinterpret_cast<const char*>(options.Target.Data()), static_cast<std::size_t>(options.Target.Length()));
    TAtomicWriteResult written = WriteFileAtomically(path, bytes);
    if (!written.Ok) throw EGeneralError(written.Error);
}
}  // namespace

void WriteText(TDocument& document, const std::string& path) {
    WriteWith(document, path, kAnsiTextFormat, [](TSaveContext& context) { return SaveText(context); });
}

void WriteRtf(TDocument& document, const std::string& path, const TRtfSaveOptions& rtfOptions) {
    WriteWith(document, path, 0, [&rtfOptions](TSaveContext& context) { return SaveRTF(context, rtfOptions); });
}

namespace {
void Replace(const std::string& path, const std::function<void(const std::string&)>& write) {
    TAtomicWriteResult written = ReplaceFileByWriting(path, write);
    if (!written.Ok) throw EGeneralError(written.Error);
}

std::vector<std::int32_t> ExistingPages(const TDocument& document, const std::vector<std::int32_t>& pages) {
    std::vector<std::int32_t> existing;
    for (std::int32_t page = 0; page < document.PageCount(); ++page)
        if (pages.empty() || std::find(pages.begin(), pages.end(), page) != pages.end()) existing.push_back(page);
    return existing;
}
}  // namespace

void WritePdf(TDocument& document, const std::string& path, const std::vector<std::int32_t>& pages) {
    PaginateAll(document);
    std::vector<std::int32_t> chosen = ExistingPages(document, pages);
    if (chosen.empty()) throw EGeneralError("the document has none of the pages asked for");
    Replace(path, [&](const std::string& temporary) { ExportPdf(document, temporary, chosen); });
}

void WritePngPages(TDocument& document, const std::vector<std::int32_t>& pages, std::int32_t zoom,
                   const std::function<std::string(std::int32_t)>& nameOfPage) {
    PaginateAll(document);
    std::vector<std::int32_t> chosen = ExistingPages(document, pages);
    if (chosen.empty()) throw EGeneralError("the document has none of the pages asked for");
    for (std::int32_t page : chosen) {
        std::unique_ptr<TImageCanvas> image = RenderPageImage(document, page, zoom);
        Replace(nameOfPage(page), [&](const std::string& temporary) { image->WritePng(temporary); });
    }
}

std::string DescribeInput(const std::string& path, const TConvertedInput& input) {
    TDocument& document = *input.Document;
    const TDocumentStatistics statistics = DocumentStatistics(document);
    return "{\"file\":" + JsonString(path) + ",\"format\":" + JsonString(input.FormatName) +
           ",\"paragraphs\":" + std::to_string(document.ParagraphCount()) +
           ",\"characters\":" + std::to_string(input.CharCount) +
           ",\"pictures\":" + std::to_string(CountPictures(document)) + ",\"words\":" + std::to_string(statistics.Words) +
           ",\"lines\":" + std::to_string(statistics.Lines) + ",\"pages\":" + std::to_string(statistics.Pages) +
           ",\"data_lost\":" + (document.HasDocState(dsDataLost) ? "true" : "false") + "}";
}
