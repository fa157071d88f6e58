/*
 * Builds small DOCX and ODT packages in memory, writes them to a temporary folder and opens them
 * through TDocumentFile as a user's file would be. A test opens something first and then asks
 * about the result, by paragraph index and by a piece of text in that paragraph. Document_ is null
 * until the first open, and each later open replaces it, so references taken from Doc() or Par()
 * must not be kept across opens. Messages shown to the user are not cleared by an open; a test
 * that opens several files clears them itself.
 */
#pragma once
// Office packages opened through the driver, from kept fixtures or from parts
// written by the test, and the plain text and formats of what they gave.
#include <string>
#include <utility>
#include <vector>

#include "../support/zip_builder.h"
#include "model/font_manager.h"
#include "model/style.h"
#include "model/style_list.h"
#include "model/tab_manager.h"
#include "model/tab_table.h"
#include "open_save_support.h"

// Fixtures are read from the source tree, so the tests do not depend on the directory they are run
// from.
inline std::string PackageFixture(const std::string& name) {
    return std::string(SOLVANTA_SOURCE_DIR) + "/tests/formats/fixtures/packages/" + name;
}

// A minimal Office Open XML package around a body and the other parts given.
inline std::string DocxPackage(const std::string& body, std::vector<std::pair<std::string, std::string>> parts = {}) {
    TZipBuilder zip;
    zip.Add("[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    // The body is pasted in as it stands and may use only the prefixes declared on this root. It
    // must be well formed unless the test wants an XML error.
    zip.Add("word/document.xml",
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
            " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
            " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
            " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
            " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
            " xmlns:v=\"urn:schemas-microsoft-com:vml\"><w:body>" +
                body + "</w:body></w:document>");
    for (const auto& [name, data] : parts) zip.Add(name, data);
    return zip.Build();
}

// For tests that write their own root element. It has no leading space, so the caller puts one
// after the element name.
inline constexpr const char* kWordNamespace = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// The first declaration has no leading space and the later ones do. A body using a prefix not
// listed here would be namespace-ill-formed, so new prefixes are added here.
inline constexpr const char* kOdfNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\"";

// A minimal OpenDocument text around a body, with automatic styles and the other parts given.
inline std::string OdtPackage(const std::string& body, const std::string& automaticStyles = "",
                              std::vector<std::pair<std::string, std::string>> parts = {}) {
    TZipBuilder zip;
    // OpenDocument wants the mimetype entry first in the archive and stored uncompressed, so it is
    // added before the other parts and, unlike them, with false.
    zip.Add("mimetype", "application/vnd.oasis.opendocument.text", false);
    zip.Add("content.xml", "<office:document-content " + std::string(kOdfNamespaces) +
                               "><office:automatic-styles>" + automaticStyles +
                               "</office:automatic-styles><office:body><office:text>" + body +
                               "</office:text></office:body></office:document-content>");
    for (const auto& [name, data] : parts) zip.Add(name, data);
    return zip.Build();
}

// Every open reads into a new document.
class PackageTest : public HeadlessFormatTest {
protected:
    // Writes the bytes to a file of the given name and opens it, its format detected.
    bool OpenBytes(const std::string& bytes, const std::string& name = "doc.bin") {
        // A later call with the same name writes to the same path in the test's folder.
        WriteFileBytes(Folder.Path() + "/" + name, bytes);
        return OpenPath(Folder.Path() + "/" + name);
    }
    bool OpenFixture(const std::string& name) { return OpenPath(PackageFixture(name)); }
    bool OpenPath(const std::string& path, int format = -1) {
        // File_ was built on the old document, so it goes before that document is replaced.
        File_.reset();
        Document_ = std::make_unique<TDocument>(TDocumentMode::Hidden);
        File_ = std::make_unique<TDocumentFile>(*Document_, Catalog, Shell);
        TDocOpeningOptions options;
        options.FileName = path;
        // A negative format means detection, which the options express as FormatCount(), one past
        // the last valid index.
        options.Format = format < 0 ? Catalog.FormatCount() : format;
        return File_->Open(options);
    }

    TDocument& Doc() { return *Document_; }
    std::vector<std::string> Rendered() const { return RenderAll(*Document_); }
    TParagraph& Par(std::int32_t i) { return Doc().GetParagraphs(i); }
    // The format of the first character of `text` in paragraph `i`.
    TCharFormatingState FormatOf(std::int32_t i, const std::string& text) {
        const TFlexibleString& plain = Par(i).PlainText();
        const std::string all(reinterpret_cast<const char*>(plain.Data()), std::size_t(plain.Length()));
        const std::size_t at = all.find(text);
        // ASSERT_ macros cannot be used in a function that returns a value, so a missing text is
        // recorded as a failure here and the test carries on.
        EXPECT_NE(at, std::string::npos) << text;
        // find counts from 0 and GetCharFormatAt from 1: "bold" in "Plain bold" is found at 6 and
        // asked for as 7.
        return Par(i).GetCharFormatAt(std::int32_t(at) + 1);
    }
    std::string FontOf(std::int32_t i, const std::string& text) {
        return FontManager().GetFontName(FormatOf(i, text)[caFont]);
    }
    const TStyle& StyleOf(std::int32_t i) { return Doc().Styles().GetStyles(Par(i).ParFormat[paStyle]); }
    std::vector<std::pair<std::int32_t, std::uint8_t>> TabsOf(std::int32_t i) {
        std::vector<std::pair<std::int32_t, std::uint8_t>> stops;
        const std::int32_t table = Par(i).ParFormat[paTabTable];
        // A negative index means the paragraph has no tab table, which is reported as an empty
        // list.
        if (table < 0) return stops;
        const TTabTable& tabs = Doc().TabTables().GetTabTables(table);
        for (std::int32_t s = 0; s < tabs.Count(); ++s)
            stops.emplace_back(tabs.GetTabStops(s).Position(), tabs.GetTabStops(s).Kind());
        return stops;
    }
    // The error the open showed, empty when none.
    std::string ShownError() const {
        // Warnings and questions are passed over, and the first error wins even if later ones
        // followed.
        for (const auto& asked : Ui->Asked())
            if (asked.Kind == TMessageKind::Error) return asked.Text;
        return "";
    }

    TTempFolder Folder;
    TTestCatalog Catalog;
    THeadlessOpenSaveShell Shell;
    std::unique_ptr<TDocument> Document_;
    // Declared after everything it was built on, so it is destroyed first, while the document,
    // catalog and shell still exist.
    std::unique_ptr<TDocumentFile> File_;
};
