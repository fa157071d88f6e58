#pragma once
// What the open and save driver needs to know about document formats and text
// codings. The coding manager lives above this library and answers through an
// adapter of its own, so the driver only sees this interface.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The built-in formats; formats from kCatalogAnsiText on are text codings, up to
// the package formats, which follow the last coding.
inline constexpr int kCatalogRtf = 0;
inline constexpr int kCatalogWord = 1;
inline constexpr int kCatalogWrite = 2;
inline constexpr int kCatalogAnsiText = 3;

// Documents that come as a ZIP package of XML parts; opened, never saved.
enum class TPackageFormat { OfficeOpenXml, OpenDocumentText };
inline constexpr TPackageFormat kPackageFormats[] = {TPackageFormat::OfficeOpenXml, TPackageFormat::OpenDocumentText};

class TFormatCatalog {
public:
    virtual ~TFormatCatalog() = default;
    // Also the format index that means "detect".
    virtual int FormatCount() const = 0;
    virtual std::string Description(int format) const = 0;
    virtual std::string DefaultExtension(int format) const = 0;
    virtual bool IsUtf8Format(int format) const = 0;
    virtual bool IsUtf16Format(int) const { return false; }
    // The text format that fits the bytes best (format index, 3 and up).
    virtual int DetectTextFormat(std::span<const std::uint8_t> bytes) const = 0;
    // In place, between a single-byte coding format and the ANSI code page.
    virtual void ConvertToAnsi(int format, std::span<std::uint8_t> bytes) const = 0;
    virtual void ConvertFromAnsi(int format, std::span<std::uint8_t> bytes) const = 0;
    // The format index of a package format.
    virtual int PackageFormatIndex(TPackageFormat package) const = 0;

    std::optional<TPackageFormat> PackageFormatOf(int format) const {
        for (const TPackageFormat package : kPackageFormats)
            if (PackageFormatIndex(package) == format) return package;
        return std::nullopt;
    }
    bool CanSave(int format) const {
        return format != kCatalogWord && format != kCatalogWrite && !PackageFormatOf(format);
    }
    bool IsTextFormat(int format) const { return format >= kCatalogAnsiText && !PackageFormatOf(format); }
    // New documents of a text format start from the plain template.
    std::string TemplateNameForFormat(int format) const { return IsTextFormat(format) ? "Plain.rtf" : "Normal.rtf"; }
    // A single-byte coding other than ANSI: its bytes are converted on the way in and out.
    bool NeedsConversion(int format) const {
        return format > kCatalogAnsiText && IsTextFormat(format) && !IsUtf8Format(format) && !IsUtf16Format(format);
    }
};
