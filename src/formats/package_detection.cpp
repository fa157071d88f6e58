#include "formats/package_detection.h"

#include <algorithm>
#include <string_view>

#include "foundation/errors.h"

namespace {

constexpr std::string_view kOpenDocumentTextTypes[] = {"application/vnd.oasis.opendocument.text",
                                                       "application/vnd.oasis.opendocument.text-template"};

bool HoldsOpenDocumentText(const TZipArchive& archive) {
    if (!archive.HasEntry("mimetype")) return false;
    const std::vector<std::uint8_t> bytes = archive.ReadEntry("mimetype", 256);
    std::string_view type(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!type.empty() && (type.back() == '\n' || type.back() == '\r' || type.back() == ' ')) type.remove_suffix(1);
    for (const std::string_view known : kOpenDocumentTextTypes)
        if (type == known) return true;
    return false;
}

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

// A package whose archive cannot be opened (cut short, say) is still known by
// the entries its first bytes hold, so that its reader can say what is wrong
// rather than the file opening as text. Entries may be written before their
// sizes are known, so the headers are found by their signature.
std::optional<TPackageFormat> PackageFormatOfHead(std::span<const std::uint8_t> head) {
    constexpr std::size_t kHeaderSize = 30;
    for (std::size_t at = 0; at + kHeaderSize <= head.size(); ++at) {
        if (LittleEndian(head, at, 4) != 0x04034b50) continue;
        const std::size_t nameLength = LittleEndian(head, at + 26, 2);
        const std::size_t extraLength = LittleEndian(head, at + 28, 2);
        if (at + kHeaderSize + nameLength > head.size()) break;
        const std::string_view name(reinterpret_cast<const char*>(head.data() + at + kHeaderSize), nameLength);
        const std::size_t data = at + kHeaderSize + nameLength + extraLength;
        if (name == "[Content_Types].xml" || name.starts_with("word/")) return TPackageFormat::OfficeOpenXml;
        if (name == "mimetype" && data <= head.size()) {
            const std::string_view type(reinterpret_cast<const char*>(head.data() + data), head.size() - data);
            if (type.starts_with(kOpenDocumentTextTypes[0])) return TPackageFormat::OpenDocumentText;
        }
    }
    return std::nullopt;
}

// A word-processing package that lost its main part is still one, so that its
// reader can say which part is missing.
bool HoldsWordParts(const TZipArchive& archive) {
    if (!archive.HasEntry("[Content_Types].xml")) return false;
    for (const char* part : {"word/styles.xml", "word/_rels/document.xml.rels", "word/settings.xml"})
        if (archive.HasEntry(part)) return true;
    return false;
}

}  // namespace

std::unique_ptr<TZipArchive> OpenPackage(const TReadWindow& window) {
    if (window.IsMemory()) return TZipArchive::OpenMemory(window.Contents());
    return TZipArchive::OpenFile(window.FileDescriptor());
}

std::optional<TPackageFormat> PackageFormatOfArchive(const TZipArchive& archive) {
    if (archive.HasEntry("word/document.xml") || HoldsWordParts(archive)) return TPackageFormat::OfficeOpenXml;
    if (HoldsOpenDocumentText(archive)) return TPackageFormat::OpenDocumentText;
    return std::nullopt;
}

std::optional<TPackageFormat> DetectPackageFormat(const TReadWindow& window) {
    if (!LooksLikeZip(window.Contents())) return std::nullopt;
    std::unique_ptr<TZipArchive> archive;
    try {
        archive = OpenPackage(window);
    } catch (const EGeneralError&) {
        return PackageFormatOfHead(window.Contents());
    }
    return PackageFormatOfArchive(*archive);
}
