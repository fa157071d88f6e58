#pragma once
// The document properties office packages keep in their metadata part, in the
// Dublin Core terms both formats share.
#include <string>

#include "platform/xml_stream.h"

class TDocument;

struct TPackageProperties {
    std::string Title, Subject, Author, Keywords, Comment, LastAuthor;
    std::string Created;  // W3C date and time, "2026-12-18T10:30:00Z"
};

// Gives the document the properties, converted from UTF-8 to the ANSI code page.
void ApplyPackageProperties(TDocument& doc, const TPackageProperties& properties);

// Seconds since the Unix epoch of a W3C date and time; 0 when it is none.
std::int64_t ParseW3cDateTime(const std::string& text);
