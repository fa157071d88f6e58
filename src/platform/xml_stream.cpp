/*
 * Turns XML text into handler calls by driving expat in chunks. Both entry points feed a parser
 * until the input ends, then make one closing call that lets expat report an unfinished document.
 * Expat calls static functions, which find the parser through the user data pointer, resolve names
 * to namespace indices and pass the event on. A failure inside a callback is stored and stops the
 * parse, and Feed raises it once expat has returned.
 */
#include "platform/xml_stream.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "foundation/errors.h"

namespace {

// Expat joins a namespace and a local name with this; no URI holds it, since
// attribute values have their line ends normalised to spaces.
constexpr char kNamespaceSeparator = '\n';
constexpr std::size_t kChunkSize = 65536;

// Holds the handler by reference and the namespaces as a span, so both must outlive it. Expat
// keeps the object's address, so it must not be copied.
class TXmlParser {
public:
    TXmlParser(std::span<const std::string_view> namespaces, TXmlHandler& handler, const TXmlLimits& limits)
        : Namespaces_(namespaces), Handler_(handler), Limits_(limits),
          Parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
        if (Parser_ == nullptr) throw EOutOfMemory();
        XML_SetUserData(Parser_, this);
        XML_SetElementHandler(Parser_, &TXmlParser::OnStart, &TXmlParser::OnEnd);
        XML_SetCharacterDataHandler(Parser_, &TXmlParser::OnText);
        XML_SetStartDoctypeDeclHandler(Parser_, &TXmlParser::OnDoctype);
        XML_SetEntityDeclHandler(Parser_, &TXmlParser::OnEntity);
        XML_SetParamEntityParsing(Parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    }
    ~TXmlParser() { XML_ParserFree(Parser_); }
    TXmlParser(const TXmlParser&) = delete;
    TXmlParser& operator=(const TXmlParser&) = delete;

    void Feed(const std::uint8_t* bytes, std::size_t count, bool last) {
        const XML_Status status = XML_Parse(Parser_, reinterpret_cast<const char*>(bytes), static_cast<int>(count),
                                            last ? XML_TRUE : XML_FALSE);
        // The stored failure comes first: a stopped parser also makes XML_Parse return an error,
        // whose text would say only that parsing was aborted.
        if (Failure_) std::rethrow_exception(Failure_);
        if (status != XML_STATUS_OK) Raise(XML_ErrorString(XML_GetErrorCode(Parser_)));
    }

private:
    [[noreturn]] void Raise(const std::string& what) const {
        throw EGeneralError("XML error at line " + std::to_string(XML_GetCurrentLineNumber(Parser_)) + ": " + what);
    }

    // Stops the parse with `failure`, to be raised once expat has returned: an
    // exception must not unwind through the C library's frames.
    void Stop(std::exception_ptr failure) {
        if (!Failure_) Failure_ = std::move(failure);
        XML_StopParser(Parser_, XML_FALSE);
    }

    void StopWith(const std::string& what) {
        // The error is thrown and caught at once so that its line number is read while expat still
        // stands at the offending place.
        try {
            Raise(what);
        } catch (...) {
            Stop(std::current_exception());
        }
    }

    // Expat gives the URI, the separator and the local name, or the local name alone. With the
    // list {"a", "b"}, URI "b" gives space 1 and URI "c" gives kXmlOtherNamespace; if a URI is
    // listed twice, the higher index is taken. The local part points into expat's string, so it
    // holds only during the callback.
    TXmlName NameOf(const char* expatName) const {
        const char* separator = std::strchr(expatName, kNamespaceSeparator);
        if (separator == nullptr) return {kXmlNoNamespace, expatName};
        const std::string_view uri(expatName, static_cast<std::size_t>(separator - expatName));
        int space = kXmlOtherNamespace;
        for (std::size_t i = 0; i < Namespaces_.size(); ++i)
            if (Namespaces_[i] == uri) space = static_cast<int>(i);
        return {space, separator + 1};
    }

    template <typename F>
    void Guarded(F&& f) {
        // Expat may still make some callbacks after a stop, such as the end of an empty element;
        // the handler must not see them.
        if (Failure_) return;
        try {
            f();
        } catch (...) {
            Stop(std::current_exception());
        }
    }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& self = *static_cast<TXmlParser*>(data);
        // The count includes this element: with a limit of 256, the 256th level passes and the
        // 257th stops the parse.
        if (++self.Depth_ > self.Limits_.MaxDepth) return self.StopWith("elements are nested too deeply");
        self.Guarded([&] {
            self.Attributes_.clear();
            // Expat passes names and values in turn, ended by a null name. The views last only for
            // this call, so a handler must copy text it wants to keep.
            for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
                self.Attributes_.push_back({self.NameOf(a[0]), a[1]});
            self.Handler_.StartElement(self.NameOf(name), self.Attributes_);
        });
    }

    static void XMLCALL OnEnd(void* data, const XML_Char* name) {
        auto& self = *static_cast<TXmlParser*>(data);
        --self.Depth_;
        self.Guarded([&] { self.Handler_.EndElement(self.NameOf(name)); });
    }

    static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
        auto& self = *static_cast<TXmlParser*>(data);
        self.Guarded([&] { self.Handler_.Text({text, static_cast<std::size_t>(length)}); });
    }

    static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<TXmlParser*>(data)->StopWith("a document type declaration is not accepted");
    }

    static void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                 const XML_Char*, const XML_Char*, const XML_Char*) {
        static_cast<TXmlParser*>(data)->StopWith("an entity declaration is not accepted");
    }

    std::span<const std::string_view> Namespaces_;
    TXmlHandler& Handler_;
    TXmlLimits Limits_;
    XML_Parser Parser_;
    std::vector<TXmlAttribute> Attributes_;
    std::size_t Depth_ = 0;
    std::exception_ptr Failure_;
};

}  // namespace

void ParseXmlStream(TInputStream& input, std::span<const std::string_view> namespaces, TXmlHandler& handler,
                    const TXmlLimits& limits) {
    TXmlParser parser(namespaces, handler, limits);
    std::vector<std::uint8_t> chunk(kChunkSize);
    for (;;) {
        const std::size_t got = input.Read(chunk);
        parser.Feed(chunk.data(), got, got == 0);
        if (got == 0) return;
    }
}

void ParseXmlBytes(std::span<const std::uint8_t> bytes, std::span<const std::string_view> namespaces,
                   TXmlHandler& handler, const TXmlLimits& limits) {
    TXmlParser parser(namespaces, handler, limits);
    // 150000 bytes go in as 65536, 65536 and 18928, then the empty closing call. An empty span
    // makes the closing call alone, which expat reports as an error.
    for (std::size_t at = 0; at < bytes.size(); at += kChunkSize)
        parser.Feed(bytes.data() + at, std::min(kChunkSize, bytes.size() - at), false);
    parser.Feed(nullptr, 0, true);
}
