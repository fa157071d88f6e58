#pragma once
// XML read as a stream of events, never held whole: elements and their
// attributes come with their namespace as an index into the caller's list, so
// that a reader compares small numbers instead of prefixes a file may choose
// freely. Office documents never need a document type declaration, and one
// could define entities that expand without bound, so a declaration is refused.
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/input_stream.h"

inline constexpr int kXmlNoNamespace = -1;     // an unprefixed attribute, or no default namespace
inline constexpr int kXmlOtherNamespace = -2;  // a namespace not in the caller's list

struct TXmlName {
    int Space = kXmlNoNamespace;
    std::string_view Local;
    bool Is(int space, std::string_view local) const { return Space == space && Local == local; }
};

struct TXmlAttribute {
    TXmlName Name;
    std::string_view Value;  // UTF-8
};

class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    virtual void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) = 0;
    virtual void EndElement(const TXmlName& name) = 0;
    // Character data in UTF-8, possibly in several pieces.
    virtual void Text(std::string_view text) = 0;
};

struct TXmlLimits {
    std::size_t MaxDepth = 256;
};

// Feeds the whole stream through `handler`. Malformed XML, a document type
// declaration or elements nested deeper than the limit raise an EGeneralError
// naming the line; so does anything the handler raises, unchanged.
void ParseXmlStream(TInputStream& input, std::span<const std::string_view> namespaces, TXmlHandler& handler,
                    const TXmlLimits& limits = {});

// The same for XML held in memory.
void ParseXmlBytes(std::span<const std::uint8_t> bytes, std::span<const std::string_view> namespaces,
                   TXmlHandler& handler, const TXmlLimits& limits = {});
