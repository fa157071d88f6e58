/*
 * Supplies a catalog of nine formats with simple byte rules, helpers that read, write and list
 * files, and a fixture that opens a document in a temporary folder. OpenFile resets Options, binds
 * a new TDocumentFile to the shared Doc, Catalog and Shell, and leaves the outcome in Opened and
 * Options for the test to check. The returned object is then used to save the same document. Tests
 * script the answers of Ui and Shell before the call that asks for them.
 */
#pragma once
// A small format catalog and a document with its driver, for the open and save tests.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/document_file.h"
#include "formats/format_catalog.h"

#include "../support/temp_folder.h"
#include "format_test_support.h"

// Formats 0-3 as always; 4 is a coding that writes 'Z' as byte 0xFE; 5 is UTF-8.
class TTestCatalog final : public TFormatCatalog {
public:
    static constexpr int kZCoding = 4;
    static constexpr int kUtf8 = 5;
    static constexpr int kUtf16 = 6;
    static constexpr int kDocx = 7;
    static constexpr int kOdt = 8;

    // Valid formats are 0 to 8. The count itself, 9, is what the fixture passes as a format to ask
    // for detection.
    int FormatCount() const override { return 9; }
    std::string Description(int format) const override { return "format " + std::to_string(format); }
    std::string DefaultExtension(int format) const override {
        static const char* const kExtensions[] = {"rtf", "doc", "wri", "txt", "z", "txt", "txt", "docx", "odt"};
        // The format indexes the table directly, so it has to be from 0 to 8.
        return kExtensions[format];
    }
    bool IsUtf8Format(int format) const override { return format == kUtf8; }
    bool IsUtf16Format(int format) const override { return format == kUtf16; }
    int DetectTextFormat(std::span<const std::uint8_t> bytes) const override {
        // This test comes before the search for 0xFE, because a byte order mark such as FF FE
        // contains that byte and would be taken for the Z coding.
        if (bytes.size() >= 2 && (bytes[0] == 0xFF || bytes[0] == 0xFE) && (bytes[1] == 0xFF || bytes[1] == 0xFE))
            return kUtf16;
        // One 0xFE anywhere decides for the Z coding, even if a byte of the UTF-8 test below is
        // present too.
        for (const std::uint8_t b : bytes)
            if (b == 0xFE) return kZCoding;
        for (const std::uint8_t b : bytes)
            if (b == 0xC3 || b == 0xD0 || b == 0xE4) return kUtf8;
        return kCatalogAnsiText;
    }
    void ConvertToAnsi(int, std::span<std::uint8_t> bytes) const override {
        for (std::uint8_t& b : bytes) b = b == 0xFE ? 'Z' : b;
    }
    void ConvertFromAnsi(int, std::span<std::uint8_t> bytes) const override {
        // Undoes ConvertToAnsi for text without a 'Z' of its own; a literal 'Z' also becomes 0xFE.
        // Both directions work in place and keep the length.
        for (std::uint8_t& b : bytes) b = b == 'Z' ? 0xFE : b;
    }
    int PackageFormatIndex(TPackageFormat package) const override {
        return package == TPackageFormat::OfficeOpenXml ? kDocx : kOdt;
    }
};

inline std::string ReadFileBytes(const std::string& path) {
    // Binary mode keeps "\r\n" and other bytes as they are on disk. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Names in a folder other than those given.
inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class OpenSaveTest : public HeadlessFormatTest {
protected:
    std::string PathOf(const std::string& name) const { return Folder.Path() + "/" + name; }

    std::unique_ptr<TDocumentFile> OpenFile(const std::string& path, int format = -1) {
        auto file = std::make_unique<TDocumentFile>(Doc, Catalog, Shell);
        Options = TDocOpeningOptions{};
        Options.FileName = path;
        // A negative format becomes the format count, which asks Open to detect the format.
        Options.Format = format < 0 ? Catalog.FormatCount() : format;
        Opened = file->Open(Options);
        return file;
    }

    // A file opened with detection comes back unchanged when it is saved.
    void ExpectSavedByteForByte(const std::string& content, int detected) {
        WriteFileBytes(PathOf("u.txt"), content);
        // A document of its own leaves Doc and Options untouched.
        TDocument document(TDocumentMode::Hidden);
        TDocumentFile file(document, Catalog, Shell);
        TDocOpeningOptions options;
        options.FileName = PathOf("u.txt");
        options.Format = Catalog.FormatCount();
        ASSERT_TRUE(file.Open(options));
        EXPECT_EQ(document.Format, detected);
        EXPECT_FALSE(document.HasDocState(dsDataLost));
        ASSERT_EQ(file.Save(), kSaveDone);
        EXPECT_EQ(ReadFileBytes(PathOf("u.txt")), content);
    }

    TTempFolder Folder;
    TTestCatalog Catalog;
    THeadlessOpenSaveShell Shell;
    TDocument Doc{TDocumentMode::Hidden};
    TDocOpeningOptions Options;
    bool Opened = false;
};
