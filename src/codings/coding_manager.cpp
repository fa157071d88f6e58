/*
 * Builds two linked lists, document formats and text codings, and answers from them: conversion,
 * detection of a text's coding, dialog filters, file extensions and File New entries. The
 * constructor fills the lists in a fixed order on which the rest relies: a format's index is its
 * place in Formats_, and coding c is format c + 3. Without a description file the codings are
 * ANSI, DOS, UTF-8 and UTF-16, so formats 3 to 6, and the package formats take 7 and 8. Byte
 * conversion goes through ANSI, which as coding 0 needs no table.
 */
#include "codings/coding_manager.h"

#include <algorithm>
#include <cctype>

#include "codings/coding_description_file.h"
#include "codings/oem_coding.h"
#include "codings/utf8_detection.h"
#include "foundation/atomic_file.h"
#include "foundation/careful_registry.h"
#include "foundation/errors.h"
#include "foundation/resources.h"
#include "foundation/string_table.h"

namespace {
constexpr int kRtfDescription = 2820;
constexpr int kAnsiDescription = 2824;
constexpr int kAnsiCodingName = 7400;
constexpr int kDosTextName = 2840;
constexpr int kDosTextFilterName = 2920;
constexpr int kUtf8Name = 2841;
constexpr int kUtf8FilterName = 2921;
constexpr int kUtf16Name = 2842;
constexpr int kUtf16FilterName = 2922;
constexpr int kFirstOpenFilter = 2900;
constexpr int kTextFilesFilter = 2904;
constexpr int kAllFilesFilter = 2860;
constexpr int kOfficeOpenXmlDescription = 2826;
constexpr int kOfficeOpenXmlFilter = 2906;

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, so each char is passed as unsigned.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// UTF-8 or UTF-16: the text reader and writer do the coding, the tables stay the identity.
TCoding UnicodeCoding(bool utf16) {
    TCoding coding;
    coding.Name = GetStr(utf16 ? kUtf16Name : kUtf8Name);
    coding.FilterName = GetStr(utf16 ? kUtf16FilterName : kUtf8FilterName);
    coding.Filter = "*.txt";
    coding.IsUtf8 = !utf16;
    coding.IsUtf16 = utf16;
    return coding;
}

bool StartsWithUtf16Mark(const std::uint8_t* bytes, std::size_t length) {
    // The length is tested first, so an input of 0 or 1 bytes is not read past its end. FF FE
    // marks little-endian text, FE FF big-endian.
    return length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}
}  // namespace

TCodingManager::TCodingManager(const std::optional<std::string>& descriptionFile, int ansiCodePage) {
    const char* builtIn[][3] = {{"RTF", "rtf", nullptr}, {"MS Word", "doc", nullptr}, {"Windows Write", "wri", nullptr}};
    for (int i = 0; i < 3; ++i)
        Formats_.push_back({i, GetStr(kRtfDescription + i), builtIn[i][0], builtIn[i][1]});
    TCoding ansi;
    ansi.Name = GetStr(kAnsiCodingName);
    std::vector<TDescribedCoding> described;
    if (descriptionFile) {
        TCodingDescriptionFile file(*descriptionFile);
        ansi.Weights = file.AnsiWeights();
        described = file.Codings();
    }
    // ANSI has to go in first, as coding 0: AddCoding numbers a format from CodingCount(), so the
    // next coding gets 1 + 3 = 4, the place right after ANSI text.
    Codings_.push_back(std::move(ansi));
    Formats_.push_back({kFormatAnsiText, GetStr(kAnsiDescription), "ANSI text", "txt"});
    for (TDescribedCoding& d : described) AddCoding(std::move(d.Coding), {}, d.DefaultExtension);
    // A description file that lists no codings also ends up here, while its ANSI weights stay in
    // use.
    if (described.empty()) AddCoding(MakeOemCoding(ansiCodePage, GetStr(kDosTextName), GetStr(kDosTextFilterName)), {}, "txt");
    Utf8Coding_ = CodingCount();
    AddCoding(UnicodeCoding(false), "UTF-8", "txt");
    Utf16Coding_ = CodingCount();
    AddCoding(UnicodeCoding(true), "UTF-16", "txt");
    // Must stay last: FirstPackageFormat() is computed from the number of codings, so a coding
    // added afterwards would take a package's number.
    AddPackageFormats();
}

// Their short names are what the converter's --info names them.
void TCodingManager::AddPackageFormats() {
    const char* packages[kPackageFormatCount][2] = {{"Office Open XML document", "docx"}, {"OpenDocument text", "odt"}};
    for (int i = 0; i < kPackageFormatCount; ++i)
        Formats_.push_back({FormatCount(), GetStr(kOfficeOpenXmlDescription + i), packages[i][0], packages[i][1]});
}

void TCodingManager::AddCoding(TCoding coding, const std::string& shortName, const std::string& extension) {
    int format = CodingToFormat(CodingCount());
    // The name has to be read here, before the coding is moved into its list below.
    Formats_.push_back({format, coding.Name, shortName.empty() ? coding.Name : shortName, extension});
    Codings_.push_back(std::move(coding));
}

const TDocFormatDescription& TCodingManager::GetDocFormatDescriptions(int index) const {
    CheckIndex(index, FormatCount(), "Document format", "TCodingManager", "GetDocFormatDescriptions");
    return Formats_[static_cast<std::size_t>(index)];
}

const TCoding& TCodingManager::GetCodings(int index) const {
    CheckIndex(index, CodingCount(), "Coding", "TCodingManager", "GetCodings");
    return Codings_[static_cast<std::size_t>(index)];
}

// Save entries count from 1 and leave out Word and Write. Format 0 gives 1; format 3 has two
// unsavable formats below it, so 3 + 1 - 2 = 2; format 4 gives 3.
int TCodingManager::FormatToSaveFilterIndex(int format) {
    int unsavableBelow = 0;
    for (int f = 0; f < format; ++f) unsavableBelow += IsSavableBuiltIn(f) ? 0 : 1;
    return format + 1 - unsavableBelow;
}

int TCodingManager::SaveFilterIndexToFormat(int index) {
    int format = 0;
    // Steps through the formats until `index` savable ones have been seen. For index 2, format 0
    // counts one, 1 and 2 add nothing and 3 makes two, so the result is 3.
    for (int seen = IsSavableBuiltIn(0) ? 1 : 0; seen < index;) seen += IsSavableBuiltIn(++format) ? 1 : 0;
    return format;
}

std::uint8_t TCodingManager::ConvertChar(std::uint8_t byte, int from, int to) const {
    if (from != 0) byte = GetCodings(from).ToAnsi[byte];
    if (to != 0) byte = GetCodings(to).FromAnsi[byte];
    return byte;
}

// Takes the target before the source, the reverse of ConvertChar. A null table pointer stands for
// coding 0, whose step is skipped; fetching the tables up front keeps the index checks out of the
// loop.
void TCodingManager::ConvertBuffer(std::uint8_t* bytes, std::size_t length, int to, int from) const {
    const TByteTable* toAnsi = from != 0 ? &GetCodings(from).ToAnsi : nullptr;
    const TByteTable* fromAnsi = to != 0 ? &GetCodings(to).FromAnsi : nullptr;
    for (std::size_t i = length; i-- > 0;) {
        if (toAnsi) bytes[i] = (*toAnsi)[bytes[i]];
        if (fromAnsi) bytes[i] = (*fromAnsi)[bytes[i]];
    }
}

// Tries the UTF-16 mark, then UTF-8 validity, and only then the weights: each coding adds up its
// weights of all the bytes, and the highest sum wins.
int TCodingManager::DetectCoding(const std::uint8_t* bytes, std::size_t length, int preferred) const {
    if (StartsWithUtf16Mark(bytes, length)) return Utf16Coding_;
    if (LooksLikeUtf8(bytes, length)) return Utf8Coding_;
    std::vector<std::uint64_t> scores(Codings_.size(), 0);
    for (std::size_t i = 0; i < length; ++i)
        for (std::size_t c = 0; c < Codings_.size(); ++c) scores[c] += Codings_[c].Weights[bytes[i]];
    int result = 0;
    for (int c = 1; c < CodingCount(); ++c) {
        std::uint64_t score = scores[static_cast<std::size_t>(c)];
        std::uint64_t best = scores[static_cast<std::size_t>(result)];
        // On equal scores the lower index stays, unless the later one is `preferred`. With no
        // bytes all sums are 0, so a valid preferred coding is returned, otherwise 0.
        if (score > best || (score == best && c == preferred)) result = c;
    }
    return result;
}

std::string TCodingManager::FixFileExtension(const std::string& name, int saveFilterIndex) const {
    // A final dot asks for no extension: "notes." becomes "notes".
    if (!name.empty() && name.back() == '.') return name.substr(0, name.size() - 1);
    std::size_t slash = name.rfind('/');
    std::size_t dot = name.rfind('.');
    // A dot in a folder name does not count as an extension: "/a.b/letter" with save entry 2
    // becomes "/a.b/letter.txt".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return name;
    return name + "." + Lower(GetDocFormatDescriptions(SaveFilterIndexToFormat(saveFilterIndex)).DefaultExtension);
}

std::string TCodingManager::CodingFilterEntries() const {
    std::string entries;
    for (int c = 1; c < CodingCount(); ++c) entries += GetCodings(c).FilterName + "|" + GetCodings(c).Filter + "|";
    return entries;
}

std::string TCodingManager::OpenFilter() const {
    std::string filter;
    for (int id = kFirstOpenFilter; id <= kFirstOpenFilter + 2; ++id) filter += GetStr(id) + "|";
    filter += GetStr(kTextFilesFilter) + "|" + CodingFilterEntries();
    for (int i = 0; i < kPackageFormatCount; ++i) filter += GetStr(kOfficeOpenXmlFilter + i) + "|";
    return filter + GetStr(kAllFilesFilter);
}

std::string TCodingManager::SaveFilter() const {
    std::string filter = GetStr(kFirstOpenFilter) + "|" + GetStr(kTextFilesFilter) + "|" + CodingFilterEntries();
    return filter.substr(0, filter.size() - 1);
}

std::vector<TFileNewItem> TCodingManager::FileNewItems() const {
    std::vector<TFileNewItem> items;
    for (const TDocFormatDescription& format : Formats_)
        if (CanSave(format.Index)) items.push_back({format.Description, 1000 + format.Index});
    return items;
}

namespace {
std::string UserCodingsFile() { return TCarefullRegistry::SettingsFolder() + "/Codings.acc"; }
}  // namespace

std::optional<std::string> LoadCodingsDescription(int ansiCodePage) {
    std::string bytes;
    // The user's file replaces the shipped one as a whole; the two are not merged.
    if (ReadWholeFile(UserCodingsFile(), bytes)) return bytes;
    auto shipped = LoadResourceData("CODINGS" + std::to_string(ansiCodePage), "CODINGS");
    if (shipped.empty()) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(shipped.data()), shipped.size());
}
