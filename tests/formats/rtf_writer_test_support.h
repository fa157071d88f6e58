#pragma once
// Writing documents as RTF in memory, reading RTF back into documents and
// spelling out a whole document model for comparisons.
#include <memory>
#include <string>
#include <vector>

#include "formats/rtf_writer.h"
#include "model/document.h"

// The whole document, or [start, end) when given.
TDocSavingOptions WholeRange(const TDocument& doc);
std::string WriteRtf(TDocument& doc, const TRtfSaveOptions& options = {});
std::string WriteRtfRange(TDocument& doc, TDocPosition start, TDocPosition end, const TRtfSaveOptions& options = {});

// Null when the reader refused the input.
std::unique_ptr<TDocument> ReadRtfDocument(const std::string& rtf);

// Everything the model holds that RTF carries, one line per item; paragraph
// content normalised.
std::string DescribeModel(const TDocument& doc);

// Content built from a short notation: text as it stands, "<b=1>"-style tags
// with the attribute names of Describe, and <par> <line> <page> <tab> <nbsp>
// <nbhy> <em> <en> <opt> for the special characters.
TFlexibleString EncodeContent(const std::string& notation);

// Bytes as RTF picture data: two lowercase hexadecimal digits each, no breaks.
std::string HexBytes(const std::vector<std::uint8_t>& bytes);
