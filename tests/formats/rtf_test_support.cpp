/*
 * Feeds an RTF snippet held in memory to the reader and turns the document it fills into strings
 * that tests can compare. ReadRtf hands back one result that owns the document, the byte source
 * and the open context together. Describe walks the paragraphs and passes the content of each to
 * DescribeContent, which steps over single text bytes and fixed-size tags.
 */
#include "rtf_test_support.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "model/object_manager.h"
#include "model/paragraph_tags.h"

TRtfReadResult ReadRtf(const std::string& rtf, bool fromMemory, bool restored) {
    TRtfReadResult result;
    result.Doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    // The flag goes in before OpenRTF runs, so the reader sees it from the start.
    if (restored) result.Doc->DocState.Include(dsRestored);
    result.Source = std::make_unique<TMemoryByteSource>(
        std::span(reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()));
    // Document and source live on the heap, so their addresses stay the same when the result is
    // handed to the caller.
    result.Context.reset(new TRtfOpenContext{*result.Doc, *result.Source});
    result.Context->FromMemory = fromMemory;
    result.Context->FileName = "test.rtf";
    result.Ok = OpenRTF(*result.Context);
    return result;
}

namespace {

// Indexed by tag kind: the order must follow the kinds, and raising tkLastCharAttribute without
// adding a name would read past the end.
const char* const kAttributeNames[] = {"f", "fs", "b", "i", "st", "ul", "cf", "sc", "ex", "up", "k", "lang"};

const char* SpecialName(int code) {
    switch (code) {
        case scParagraphEnd: return "par";
        case scLineBreak: return "line";
        case scPageBreak: return "page";
        case scTab: return "tab";
        case scNonbreakingSpace: return "nbsp";
        case scNonbreakingHyphen: return "nbhy";
        case scLongDash: return "em";
        case scShortDash: return "en";
        case scOptionalHyphen: return "opt";
        default: return "?";
    }
}

}  // namespace

// A zero byte marks the start of a tag, and any other byte is one byte of text.
std::string DescribeContent(const TFlexibleString& content) {
    std::string out;
    char buffer[32];
    for (std::int32_t at = 0; at < content.Length();) {
        const std::uint8_t b = content[at];
        if (b != 0) {
            if (b >= 32 && b < 127) {
                out += char(b);
            } else {
                std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
                out += buffer;
            }
            ++at;
            continue;
        }
        // Without a whole tag here there is no length to skip by, so the description stops and
        // keeps what it has so far.
        if (!TagStartsAt(content.Data(), content.Length(), at)) return out + "<broken>";
        const TParTag tag = ReadTag(content.Data() + at);
        if (tag.Kind <= tkLastCharAttribute) {
            std::snprintf(buffer, sizeof buffer, "<%s=%d>", kAttributeNames[tag.Kind], tag.Value);
        } else if (tag.Kind == tkSpecialChar) {
            std::snprintf(buffer, sizeof buffer, "<%s>", SpecialName(tag.Value));
        } else if (tag.Kind == tkPicture) {
            std::snprintf(buffer, sizeof buffer, "<pict %d>", tag.Value);
        } else {
            std::snprintf(buffer, sizeof buffer, "<obj %d>", tag.Value);
        }
        out += buffer;
        at += kTagSize;
    }
    return out;
}

std::string Describe(const TDocument& doc) {
    std::string out;
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        if (i > 0) out += "|";
        const TParagraph& paragraph = doc.GetParagraphs(i);
        out += DescribeContent(paragraph.Content());
        // The reader builds the plain text alongside the content; it must be what the content gives.
        TFlexibleString plain;
        BuildPlainText(paragraph.Content().Data(), paragraph.Content().Length(), plain);
        const TFlexibleString& held = paragraph.PlainText();
        // The four-iterator form compares the lengths too, so a held text that is merely a prefix
        // also counts as different.
        if (!std::equal(plain.Data(), plain.Data() + plain.Length(), held.Data(), held.Data() + held.Length()))
            out += "<plain text differs>";
    }
    return out;
}

std::vector<std::uint32_t> StopsOf(const TTabTable& table) {
    std::vector<std::uint32_t> stops;
    for (std::int32_t i = 0; i < table.Count(); ++i) stops.push_back(table.GetTabStops(i).Value);
    return stops;
}

const TDocObject& ObjectOfTag(const TDocument& doc, std::int32_t id) {
    const TDocObject* object = doc.Objects().ObjectById(id);
    // An exception that leaves a test body is reported by GoogleTest as a failure, which lets this
    // function return a reference.
    if (object == nullptr) throw std::runtime_error("no object with id " + std::to_string(id));
    return *object;
}
