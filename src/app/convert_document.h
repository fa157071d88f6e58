#pragma once
// What the converter does with one input: open it through the open and save
// driver into a hidden document, then describe it or write it in the target format.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "formats/document_file.h"
#include "formats/open_save_shell.h"
#include "model/document.h"

// The formats and codings every input of one run is read with.
class TConversionFormats {
public:
    TConversionFormats();
    const TCodingManager& Manager() const { return Manager_; }
    const TFormatCatalog& Catalog() const { return Catalog_; }
    // The format whose short or coding name is `name`, ignoring case; -1 when none.
    int FormatNamed(const std::string& name) const;
    // "RTF", "ANSI text", or the coding's name ("DOS Text", "KOI8-R", "UTF-8 text").
    std::string NameOf(int format) const;

private:
    TCodingManager Manager_;
    TCodingFormatCatalog Catalog_;
};

struct TConvertedInput {
    std::unique_ptr<TDocument> Document;
    std::unique_ptr<THeadlessOpenSaveShell> Shell;
    std::unique_ptr<TDocumentFile> File;
    std::int32_t CharCount = 0;
};

// Raises EGeneralError with the reason when the file cannot be read.
TConvertedInput ReadInput(const TConversionFormats& formats, const std::string& path);

// Writes the whole document into `path` in `format` (a text coding or RTF) through
// the driver, which replaces the file only once it is complete; with `backup` the
// existing file is kept as its backup first.
void WriteDocumentAs(TConvertedInput& input, const std::string& path, int format, bool backup);

// The pages of `pages` (from 0; empty for all) that the document has, paginated to its end.
std::vector<std::int32_t> ChosenPages(TDocument& document, const std::vector<std::int32_t>& pages);
// Every page of `pages` (from 0; empty for all) as one PDF, drawn as printing
// draws, with pictures at `imageDpi` (see pdf_picture_rule.h).
void WritePdf(TDocument& document, const std::string& path, const std::vector<std::int32_t>& pages, int imageDpi);
// Each page of `pages` as a PNG at `zoom` percent, named by `nameOfPage` (page from 0).
void WritePngPages(TDocument& document, const std::vector<std::int32_t>& pages, std::int32_t zoom,
                   const std::function<std::string(std::int32_t)>& nameOfPage);

// One JSON object on one line: file, format, paragraphs, characters, pictures, words,
// lines, pages (the document paginated to its end), data_lost.
std::string DescribeInput(const TConversionFormats& formats, const std::string& path, const TConvertedInput& input);
