#pragma once
// What the converter does with one input: read it into a hidden document, then
// describe it or write it in the target format.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/document.h"

struct TConvertedInput {
    std::unique_ptr<TDocument> Document;
    std::string FormatName;   // "RTF", "ANSI text"
    std::int32_t CharCount = 0;
};

// Raises EGeneralError with the reason when the file cannot be read.
TConvertedInput ReadInput(const std::string& path);

// Writes the document as text in the ANSI code page; the output file is replaced
// only once all of it is written, so a failure leaves an existing file as it was.
void WriteText(TDocument& document, const std::string& path);

struct TRtfSaveOptions;

// Writes the document as RTF with the given writer options, replaced as WriteText does.
void WriteRtf(TDocument& document, const std::string& path, const TRtfSaveOptions& options);

// Every page of `pages` (from 0; empty for all) as one PDF, drawn as printing draws.
void WritePdf(TDocument& document, const std::string& path, const std::vector<std::int32_t>& pages);
// Each page of `pages` as a PNG at `zoom` percent, named by `nameOfPage` (page from 0).
void WritePngPages(TDocument& document, const std::vector<std::int32_t>& pages, std::int32_t zoom,
                   const std::function<std::string(std::int32_t)>& nameOfPage);

// One JSON object on one line: file, format, paragraphs, characters, pictures, words,
// lines, pages (the document paginated to its end), data_lost.
std::string DescribeInput(const std::string& path, const TConvertedInput& input);
