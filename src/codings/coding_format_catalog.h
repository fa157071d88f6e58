/*
 * Adapts a TCodingManager to the TFormatCatalog interface: both use the same format numbers, so
 * the inline answers pass them through unchanged.
 */
#pragma once
// The coding manager as the open and save driver sees it.
#include "codings/coding_manager.h"
#include "formats/format_catalog.h"

class TCodingFormatCatalog final : public TFormatCatalog {
public:
    explicit TCodingFormatCatalog(const TCodingManager& manager) : Manager_(manager) {}

    int FormatCount() const override { return Manager_.FormatCount(); }
    std::string Description(int format) const override;
    std::string DefaultExtension(int format) const override;
    bool IsUtf8Format(int format) const override { return format == Manager_.Utf8Format(); }
    bool IsUtf16Format(int format) const override { return format == Manager_.Utf16Format(); }
    int DetectTextFormat(std::span<const std::uint8_t> bytes) const override;
    void ConvertToAnsi(int format, std::span<std::uint8_t> bytes) const override;
    void ConvertFromAnsi(int format, std::span<std::uint8_t> bytes) const override;
    int PackageFormatIndex(TPackageFormat package) const override {
        // Office Open XML is the first package format, and any other value gets the second. With
        // four codings these are formats 7 and 8.
        return Manager_.FirstPackageFormat() + (package == TPackageFormat::OfficeOpenXml ? 0 : 1);
    }

private:
    // A reference, not a copy: the manager has to outlive the catalog.
    const TCodingManager& Manager_;
};
