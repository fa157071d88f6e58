// Damaged and hostile packages: each open fails with a message saying what is
// wrong, and none crashes, hangs or takes memory without bound.
#include "package_test_support.h"

namespace {

// Name only labels the row in a failure message. Message is searched for inside the text shown, so
// it can be any stretch of the error's wording.
struct TBadCase {
    const char* Name;
    std::string Bytes;
    const char* Message;  // a part of the error shown
};

// All the openings come before all the closings, so depth 2 with "<a>" gives "<a><a></a></a>". The
// tags balance, which leaves the depth as the thing to refuse.
std::string Nested(const std::string& open, const std::string& close, int depth) {
    std::string all;
    for (int i = 0; i < depth; ++i) all += open;
    for (int i = 0; i < depth; ++i) all += close;
    return all;
}

// Takes the whole main part, root element included, where DocxPackage wraps a body in a correct
// root. Cases that break the root or put something before it need this one.
std::string DocxWithMain(const std::string& xml) {
    return TZipBuilder().Add("[Content_Types].xml", "<Types/>").Add("word/document.xml", xml).Build();
}

// A ZIP archive keeps its directory at the end, so the first half of the bytes has lost it.
std::string Truncated(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

std::vector<TBadCase> BadCases() {
    const std::string docx = DocxPackage("<w:p><w:r><w:t>" + std::string(4000, 'x') + "</w:t></w:r></w:p>");
    const std::string odt = OdtPackage("<text:p>" + std::string(4000, 'x') + "</text:p>");
    // 20 << 20 is 20,971,520 spaces between properly closed tags, so the limit on expansion has to
    // stop the load and not an XML error.
    const std::string bomb = "<w:document " + std::string(kWordNamespace) + "><w:body>" +
                             std::string(std::size_t(20) << 20, ' ') + "</w:body></w:document>";
    // The entity case would grow to only 40 characters (four times ten), so it is the declaration
    // itself that must be refused, not the size of the result.
    return {
        {"a damaged archive", Truncated(docx), "damaged"},
        {"a damaged OpenDocument archive", Truncated(odt), "damaged"},
        {"a missing main part",
         TZipBuilder().Add("[Content_Types].xml", "<Types/>").Add("word/styles.xml", "<x/>").Build(),
         "no part \"word/document.xml\""},
        {"a missing content part", TZipBuilder().Add("mimetype", "application/vnd.oasis.opendocument.text", false).Build(),
         "no part \"content.xml\""},
        {"malformed XML", DocxWithMain("<w:document><w:body><w:p></w:body>"), "XML error at line 1"},
        {"malformed OpenDocument XML", OdtPackage("<text:p><text:span></text:p>"), "XML error"},
        {"deep nesting", DocxWithMain(Nested("<a>", "</a>", 100000)), "nested too deeply"},
        {"deep OpenDocument nesting", OdtPackage(Nested("<text:section>", "</text:section>", 100000)),
         "nested too deeply"},
        {"a document type declaration",
         DocxWithMain("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                      "<d>&b;</d>"),
         "document type declaration"},
        {"a zip bomb", DocxWithMain(bomb), "expands too far"},
        {"an encrypted OpenDocument text",
         OdtPackage("<text:p>x</text:p>", "",
                    {{"META-INF/manifest.xml",
                      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
                      "<manifest:file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data/>"
                      "</manifest:file-entry></manifest:manifest>"}}),
         "protected by a password"},
    };
}

class PackageBadInput : public PackageTest {};

TEST_F(PackageBadInput, FailsWithAMessage) {
    for (const TBadCase& c : BadCases()) {
        // ShownError gives the first error on record, so without clearing, each case would be
        // compared with the message of the first one.
        Ui->ClearAsked();
        // The OpenDocument cases carry the .docx name too, which works because OpenBytes leaves
        // the format to be detected.
        EXPECT_FALSE(OpenBytes(c.Bytes, "bad.docx")) << c.Name;
        EXPECT_NE(ShownError().find(c.Message), std::string::npos) << c.Name << ": " << ShownError();
    }
}

// Detection goes by content: a package opens as itself whatever its name, and a
// ZIP archive that is no document of ours is refused rather than opened as text.
TEST_F(PackageBadInput, DetectionByContent) {
    ASSERT_TRUE(OpenBytes(DocxPackage("<w:p><w:r><w:t>x</w:t></w:r></w:p>"), "letter.txt"));
    EXPECT_EQ(Doc().Format, TTestCatalog::kDocx);
    ASSERT_TRUE(OpenBytes(OdtPackage("<text:p>x</text:p>"), "letter.rtf"));
    EXPECT_EQ(Doc().Format, TTestCatalog::kOdt);
    // The second archive has a mimetype entry as an OpenDocument text does, but it names a
    // spreadsheet; having the entry is not enough to be accepted.
    for (const std::string& other : {TZipBuilder().Add("readme.txt", "hello").Build(),
                                     TZipBuilder().Add("mimetype", "application/vnd.oasis.opendocument.spreadsheet", false).Build()}) {
        Ui->ClearAsked();
        EXPECT_FALSE(OpenBytes(other, "archive.zip"));
        EXPECT_NE(ShownError().find("ZIP archive"), std::string::npos) << ShownError();
    }
}

// Asking for a package format explicitly checks the file; with the quiet check a mismatch fails without a question.
TEST_F(PackageBadInput, AFileOfAnotherFormatIsNotValidAsAPackage) {
    WriteFileBytes(Folder.Path() + "/plain.docx", "just text");
    // The answer has to be in place before the open, which raises its question while it runs.
    Ui->Script(TMsgButton::No);
    // Passing kDocx skips detection, which OpenPath asks for only when the format is negative.
    EXPECT_FALSE(OpenPath(Folder.Path() + "/plain.docx", TTestCatalog::kDocx));
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Kind, TMessageKind::Warning);
}

}  // namespace
