#pragma once
// Reads RTF snippets into hidden documents and spells out what they hold.
#include <memory>
#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "formats/rtf_reader.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/tab_table.h"

struct TRtfReadResult {
    std::unique_ptr<TDocument> Doc;
    std::unique_ptr<TMemoryByteSource> Source;
    std::unique_ptr<TRtfOpenContext> Context;
    bool Ok = false;
};

// `fromMemory` reads as a paste would; the default reads as a file.
TRtfReadResult ReadRtf(const std::string& rtf, bool fromMemory = false, bool restored = false);

// Paragraphs joined by "|"; text as it stands (bytes above 126 as \xNN),
// formatting tags as <name=value> (names: f fs b i st ul cf sc ex up k lang),
// special characters as <par> <line> <page> <tab> <nbsp> <nbhy> <em> <en> <opt>,
// pictures and objects as <pict N> and <obj N>.
std::string Describe(const TDocument& doc);
// The packed stops of a table, in order.
std::vector<std::uint32_t> StopsOf(const TTabTable& table);
// The object a tag of kind 13 or 14 names; fails the test when there is none.
const TDocObject& ObjectOfTag(const TDocument& doc, std::int32_t id);
std::string DescribeContent(const TFlexibleString& content);
