/*
 * Runs XML text through the parser with handlers that record or throw, and compares the outcome
 * with expected strings. Recorded events become one line of text, and parse errors become text
 * too, so accepted and refused input can both be checked from tables. The remaining tests cover an
 * exception leaving a handler and input that arrives in small pieces.
 */
#include "platform/xml_stream.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

namespace {

// A name's namespace is reported as its position here, so reordering the entries changes the
// numbers expected below.
constexpr std::string_view kSpaces[] = {"urn:a", "urn:b"};

// Writes every event as text: "<0:p 1:x=v>", "text", "</0:p>".
class TRecorder final : public TXmlHandler {
public:
    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override {
        Log += "<" + Name(name);
        for (const TXmlAttribute& a : attributes) Log += " " + Name(a.Name) + "=" + std::string(a.Value);
        Log += ">";
    }
    void EndElement(const TXmlName& name) override { Log += "</" + Name(name) + ">"; }
    void Text(std::string_view text) override { Log += text; }
    // Space may be negative: the cases below expect -1 for a name in no namespace and -2 for a
    // namespace that is not in kSpaces.
    static std::string Name(const TXmlName& n) { return std::to_string(n.Space) + ":" + std::string(n.Local); }
    std::string Log;
};

// The span borrows the characters, so the text must outlive it.
std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// On an error the events recorded so far are dropped and just the message is returned, prefixed so
// that it cannot pass for a log, which would start with an angle bracket.
std::string Parse(std::string_view xml, TXmlLimits limits = {}) {
    TRecorder recorder;
    try {
        ParseXmlBytes(Bytes(xml), kSpaces, recorder, limits);
    } catch (const EGeneralError& e) {
        return std::string("error: ") + e.what();
    }
    return recorder.Log;
}

// A stream that hands out its text a few bytes at a time.
class TTrickle final : public TInputStream {
public:
    explicit TTrickle(std::string text) : Text_(std::move(text)) {}
    // Hands out at most three bytes whatever room the caller offers, and returns 0 once At_
    // reaches the end, which marks the end of the stream.
    std::size_t Read(std::span<std::uint8_t> into) override {
        const std::size_t n = std::min({into.size(), std::size_t(3), Text_.size() - At_});
        std::copy_n(Text_.data() + At_, n, into.data());
        At_ += n;
        return n;
    }

private:
    std::string Text_;
    std::size_t At_ = 0;
};

}  // namespace

TEST(XmlStream, NamesComeWithTheIndexOfTheirNamespaceWhateverThePrefix) {
    struct Case {
        const char* Xml;
        const char* Events;
    };
    // An attribute without a prefix stays in no namespace even when its element has one, hence -1
    // for w. Text arrives as UTF-8 whatever the declared encoding: the single byte E9 in
    // ISO-8859-1 becomes C3 A9.
    const Case cases[] = {
        {"<x:p xmlns:x='urn:a' x:v='1' w='2'>t&amp;u</x:p>", "<0:p 0:v=1 -1:w=2>t&u</0:p>"},
        {"<p xmlns='urn:b'><q xmlns='urn:c'/></p>", "<1:p><-2:q></-2:q></1:p>"},
        {"<?xml version='1.0' encoding='UTF-8'?><p>&#x416;</p>", "<-1:p>\xD0\x96</-1:p>"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?><p>\xE9</p>", "<-1:p>\xC3\xA9</-1:p>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.Xml), c.Events) << c.Xml;
}

TEST(XmlStream, RefusesMalformedXmlDeclarationsAndDeepNesting) {
    struct Case {
        std::string Xml;
        const char* Error;
    };
    std::string deep;
    // The tags are left open, so the depth limit has to act before the missing end tags are
    // noticed.
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    const Case cases[] = {
        {"<p><q></p>", "error: XML error at line 1: mismatched tag"},
        {"<p>", "error: XML error at line 1: no element found"},
        {"", "error: XML error at line 1: no element found"},
        {"<!DOCTYPE p [<!ENTITY e 'x'>]><p>&e;</p>", "document type declaration is not accepted"},
        {"<?xml version='1.0'?>\n<!DOCTYPE p SYSTEM 'file:///etc/passwd'><p/>", "line 2: a document type declaration"},
        {deep, "elements are nested too deeply"},
    };
    for (const Case& c : cases) EXPECT_NE(Parse(c.Xml).find(c.Error), std::string::npos) << c.Xml.substr(0, 60) << " gave " << Parse(c.Xml).substr(0, 100);
    // The limit is inclusive: three nested elements pass with 3, and the same text is refused with
    // 2.
    EXPECT_EQ(Parse("<a><a><a/></a></a>", {3}), "<-1:a><-1:a><-1:a></-1:a></-1:a></-1:a>");
    EXPECT_NE(Parse("<a><a><a/></a></a>", {2}).find("nested too deeply"), std::string::npos);
}

TEST(XmlStream, AHandlersErrorStopsTheParseAndReachesTheCaller) {
    struct TThrowing final : TXmlHandler {
        void StartElement(const TXmlName& name, std::span<const TXmlAttribute>) override {
            ++Starts;
            // The count goes up before the throw, so a and bad make 2; a parse that went on to c
            // and d would give 4.
            if (name.Local == "bad") throw EGeneralError("handler gave up");
        }
        void EndElement(const TXmlName&) override {}
        void Text(std::string_view) override {}
        int Starts = 0;
    } handler;
    try {
        ParseXmlBytes(Bytes("<a><bad/><c/><d/></a>"), kSpaces, handler);
        ADD_FAILURE() << "no error";
    } catch (const EGeneralError& e) {
        EXPECT_STREQ(e.what(), "handler gave up");
    }
    EXPECT_EQ(handler.Starts, 2);
}

TEST(XmlStream, AStreamMayComeInPiecesThatSplitCharacters) {
    // The opening tag takes 17 bytes, so the seventh read of three holds D0 96 E2 and the eighth
    // 82 AC z, which splits the three-byte character.
    TTrickle input("<p xmlns='urn:a'>a\xD0\x96\xE2\x82\xACz</p>");
    TRecorder recorder;
    ParseXmlStream(input, kSpaces, recorder);
    EXPECT_EQ(recorder.Log, "<0:p>a\xD0\x96\xE2\x82\xACz</0:p>");
}
