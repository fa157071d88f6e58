#pragma once
// The registry of document formats and text codings: the four built-in formats,
// then one format per coding. Coding 0 is the ANSI code page itself; the others
// come from the description file (or the built-in DOS coding), and UTF-8 and
// UTF-16 follow them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codings/coding.h"
#include "codings/doc_format_description.h"

// An entry of the File New menu: a savable format, chosen by its tag.
struct TFileNewItem {
    std::string Caption;
    int Tag = 0;  // 1000 + format index
};

class TCodingManager {
public:
    // `descriptionFile` holds the bytes of "Codings.acc", or nothing when there is none.
    TCodingManager(const std::optional<std::string>& descriptionFile, int ansiCodePage);

    int FormatCount() const { return static_cast<int>(Formats_.size()); }
    int CodingCount() const { return static_cast<int>(Codings_.size()); }
    const TDocFormatDescription& GetDocFormatDescriptions(int index) const;
    const TCoding& GetCodings(int index) const;
    int Utf8Format() const { return CodingToFormat(Utf8Coding_); }
    int Utf16Format() const { return CodingToFormat(Utf16Coding_); }
    // Office Open XML, then OpenDocument text, after the last coding.
    int FirstPackageFormat() const { return CodingToFormat(CodingCount()); }
    bool IsPackageFormat(int format) const {
        return format >= FirstPackageFormat() && format < FirstPackageFormat() + kPackageFormatCount;
    }

    bool CanSave(int format) const { return IsSavableBuiltIn(format) && !IsPackageFormat(format); }
    static int FormatToCoding(int format) { return format - kFirstCodingFormat; }
    static int CodingToFormat(int coding) { return coding + kFirstCodingFormat; }
    static int FormatToSaveFilterIndex(int format);
    static int SaveFilterIndexToFormat(int index);

    std::uint8_t ConvertChar(std::uint8_t byte, int from, int to) const;
    void ConvertBuffer(std::uint8_t* bytes, std::size_t length, int to, int from) const;
    int DetectCoding(const std::uint8_t* bytes, std::size_t length, int preferred) const;
    std::string FixFileExtension(const std::string& name, int saveFilterIndex) const;

    // The type lists of the open and save dialogs, entries separated by "|".
    std::string OpenFilter() const;
    std::string SaveFilter() const;
    std::vector<TFileNewItem> FileNewItems() const;

private:
    // The save dialog lists the savable formats, which all come before the package formats.
    static bool IsSavableBuiltIn(int format) { return format != kFormatWord && format != kFormatWrite; }
    void AddPackageFormats();
    void AddCoding(TCoding coding, const std::string& shortName, const std::string& extension);
    std::string CodingFilterEntries() const;

    std::vector<TDocFormatDescription> Formats_;
    std::vector<TCoding> Codings_;
    int Utf8Coding_ = 0;
    int Utf16Coding_ = 0;
};

// The description file in force: the user's own "Codings.acc" in the settings
// folder, else the one shipped for the ANSI code page, else none.
std::optional<std::string> LoadCodingsDescription(int ansiCodePage);
