/*
 * Opens an input file into a hidden document, then describes it as JSON or writes it out.
 * ReadInput comes first and returns the document, its shell and its driver together; the other
 * functions work on that set. Text and RTF go back through the driver, while PDF and PNG are drawn
 * from pages that ChosenPages lays out and selects. Failures leave as EGeneralError, and for the
 * driver's own failures the reason is the last message it gave the headless user interface.
 */
#include "app/convert_document.h"

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include "formats/picture_document.h"
#include "foundation/ansi_case.h"
#include "foundation/atomic_file.h"
#include "foundation/user_interface.h"
#include "platform/code_pages.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "layout/document_statistics.h"
#include "layout/page_export.h"
#include "layout/pagination.h"
#include "model/paragraph_tags.h"

namespace {
// What the driver last told the user: the reason a file could not be read or written.
std::string LastMessage(const std::string& otherwise) {
    // With another kind of user interface installed the cast gives null, and the caller's general
    // text is used.
    auto* ui = dynamic_cast<THeadlessUserInterface*>(&UserInterface());
    if (ui == nullptr || ui->Asked().empty()) return otherwise;
    const THeadlessUserInterface::TQuestion& last = ui->Asked().back();
    // A copy, because the reference points into the list that ClearAsked empties below.
    std::string text = last.Text;
    // A question declined for want of someone to ask: what it says before asking is the reason.
    if (last.Result == kMrNo) text = text.substr(0, text.find("\r\n"));
    // Emptied so that a later file's failure cannot be given this file's reason.
    ui->ClearAsked();
    // Joins the lines into one, as errors are printed one to a line: "a\r\nb" becomes "a b".
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
    return text;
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

}  // namespace

// Manager_ must stay declared before Catalog_, since members are built in that order and the
// catalog is given the manager.
TConversionFormats::TConversionFormats()
    : Manager_(LoadCodingsDescription(AnsiCodePage()), AnsiCodePage()), Catalog_(Manager_) {}

int TConversionFormats::FormatNamed(const std::string& name) const {
    // The lowest format number wins when names coincide. Formats that can be read but not saved
    // are skipped, so asking for one by name gives -1.
    for (int format = 0; format < Manager_.FormatCount(); ++format) {
        if (!Manager_.CanSave(format)) continue;
        if (SameTextAnsi(Manager_.GetDocFormatDescriptions(format).ShortName, name) || SameTextAnsi(NameOf(format), name))
            return format;
    }
    return -1;
}

std::string TConversionFormats::NameOf(int format) const {
    // Only the remaining formats are turned into a coding number, to be named by their coding.
    if (format <= kFormatAnsiText || Manager_.IsPackageFormat(format))
        return Manager_.GetDocFormatDescriptions(format).ShortName;
    return Manager_.GetCodings(TCodingManager::FormatToCoding(format)).Name;
}

namespace {
// A picture file becomes a new RTF document holding the picture, as the word
// processor opens one.
void ReadPicture(TConvertedInput& input, const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw EGeneralError(FmtStr(kStrCannotOpenFile, path));
    // A view into `bytes`, not a copy, so `bytes` has to outlive the loading.
    const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    MakePictureDocument(*input.Document, LoadPictureFile(data, path, *input.Document));
    // The driver's Open is not run for a picture, so the format and the count that DescribeInput
    // reports are set by hand; the picture counts as one character.
    input.Document->Format = kFormatRtf;
    input.CharCount = 1;
}
}  // namespace

TConvertedInput ReadInput(const TConversionFormats& formats, const std::string& path) {
    TConvertedInput input;
    input.Document = std::make_unique<TDocument>(TDocumentMode::Hidden);
    // Hidden, but opened for its own sake as a window opens it: the reader's last
    // paragraph gets its end and counts, as the document's own.
    input.Document->DocState.Include(dsWholeDocument);
    input.Shell = std::make_unique<THeadlessOpenSaveShell>();
    // Built last because it is given the document and the shell. All three are held by pointer, so
    // they keep their addresses when the result is moved to the caller.
    input.File = std::make_unique<TDocumentFile>(*input.Document, formats.Catalog(), *input.Shell);
    // Decided by the file's name alone, before any content is read.
    if (IsPictureFileName(path)) {
        ReadPicture(input, path);
        return input;
    }
    TDocOpeningOptions options;
    options.FileName = path;
    options.Format = formats.Catalog().FormatCount();  // detect
    if (!input.File->Open(options)) throw EGeneralError(LastMessage("the file could not be read"));
    input.CharCount = options.CharCount;
    return input;
}

void WriteDocumentAs(TConvertedInput& input, const std::string& path, int format, bool backup) {
    input.Shell->Settings.CreateBackup = backup;
    // The backup is tried only when it is wanted and a file is there to keep. A failure throws
    // before the new text is written.
    if (backup && ::access(path.c_str(), F_OK) == 0 && !input.File->MakeBackup(path))
        throw EGeneralError(LastMessage("the backup could not be made"));
    // A copy in the document's own format: the document is written whole and keeps its state.
    input.Document->Format = format;
    // The target format stays set on the document, so DescribeInput called after this would name
    // it instead of the format read.
    if (input.File->SaveCopyAs(path) != kSaveDone) throw EGeneralError(LastMessage("writing failed"));
}

namespace {
void Replace(const std::string& path, const std::function<void(const std::string&)>& write) {
    TAtomicWriteResult written = ReplaceFileByWriting(path, write);
    if (!written.Ok) throw EGeneralError(written.Error);
}

std::vector<std::int32_t> NonEmptyChoice(TDocument& document, const std::vector<std::int32_t>& pages) {
    // Both writers choose their pages before calling Replace, so a choice that matches nothing
    // throws before an output is begun.
    std::vector<std::int32_t> chosen = ChosenPages(document, pages);
    if (chosen.empty()) throw EGeneralError("the document has none of the pages asked for");
    return chosen;
}
}  // namespace

std::vector<std::int32_t> ChosenPages(TDocument& document, const std::vector<std::int32_t>& pages) {
    // The page count is complete only after this.
    PaginateAll(document);
    std::vector<std::int32_t> existing;
    // Walks the document's pages, not the request, so the result is ascending, without duplicates
    // and within range: 6, 0, 0, 2 asked of a three-page document gives 0, 2.
    for (std::int32_t page = 0; page < document.PageCount(); ++page)
        if (pages.empty() || std::find(pages.begin(), pages.end(), page) != pages.end()) existing.push_back(page);
    return existing;
}

void WritePdf(TDocument& document, const std::string& path, const std::vector<std::int32_t>& pages, int imageDpi) {
    const std::vector<std::int32_t> chosen = NonEmptyChoice(document, pages);
    Replace(path, [&](const std::string& temporary) { ExportPdf(document, temporary, chosen, imageDpi); });
}

void WritePngPages(TDocument& document, const std::vector<std::int32_t>& pages, std::int32_t zoom,
                   const std::function<std::string(std::int32_t)>& nameOfPage) {
    const std::vector<std::int32_t> chosen = NonEmptyChoice(document, pages);
    // Pages are rendered and replaced one at a time, so those already written stay when a later
    // one fails. nameOfPage must give distinct names when several pages are chosen, or they
    // overwrite each other.
    for (std::int32_t page : chosen) {
        std::unique_ptr<TImageCanvas> image = RenderPageImage(document, page, zoom);
        Replace(nameOfPage(page), [&](const std::string& temporary) { image->WritePng(temporary); });
    }
}

std::string DescribeInput(const TConversionFormats& formats, const std::string& path, const TConvertedInput& input) {
    // The input is const but its document is not, since unique_ptr does not pass constness on; the
    // statistics need it laid out.
    TDocument& document = *input.Document;
    const TDocumentStatistics statistics = DocumentStatistics(document);
    // An empty version leaves its key out of the object altogether.
    const std::string& version = input.File->FormatVersion();
    return "{\"file\":" + JsonString(path) + ",\"format\":" + JsonString(formats.NameOf(document.Format)) +
           (version.empty() ? std::string() : ",\"version\":" + JsonString(version)) +
           ",\"paragraphs\":" + std::to_string(document.ParagraphCount()) +
           ",\"characters\":" + std::to_string(input.CharCount) +
           ",\"pictures\":" + std::to_string(statistics.Pictures) + ",\"words\":" + std::to_string(statistics.Words) +
           ",\"lines\":" + std::to_string(statistics.Lines) + ",\"pages\":" + std::to_string(statistics.Pages) +
           ",\"data_lost\":" + (document.HasDocState(dsDataLost) ? "true" : "false") + "}";
}
