/*
 * Parses ini-style bytes into one flat list of section, key and value, then answers lookups by
 * scanning it from the front. The codings are put together from such lookups, with defaults for
 * what is absent, and their tables are filled by the helpers of the coding module. Parsing reports
 * no errors: lines it cannot use are dropped.
 */
#include "codings/coding_description_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
bool SameAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

TCodingDescriptionFile::TCodingDescriptionFile(std::string_view bytes) {
    std::string section;
    while (!bytes.empty()) {
        // Either character ends a line, so CR LF yields an extra empty line, which the next test
        // skips. A last line without an ending is taken whole.
        std::size_t end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // A semicolon starts a comment only in the first column.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name. In "[Coding1]" the
            // bracket is at 8, so 7 characters are taken from position 1.
            section = std::string(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // Split at the first equals sign, so a value may contain more of them. Only the key is
        // trimmed; the value keeps its spaces.
        Values_.push_back({section, std::string(TrimSpaces(line.substr(0, equals))), std::string(line.substr(equals + 1))});
    }
}

std::string TCodingDescriptionFile::Value(std::string_view section, std::string_view key,
                                          std::string_view defaultValue) const {
    // The first of several equal keys wins. A key that is present with nothing after the equals
    // sign gives an empty string, not the default.
    for (const TValue& v : Values_)
        if (SameAscii(v.Section, section) && SameAscii(v.Key, key)) return v.Value;
    return std::string(defaultValue);
}

int TCodingDescriptionFile::IntegerValue(std::string_view section, std::string_view key, int defaultValue) const {
    std::string text(TrimSpaces(Value(section, key)));
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be a number that fits an int: " 12 " gives 12, while "12x", "+5"
    // and an empty value give the default.
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : defaultValue;
}

TByteTable TCodingDescriptionFile::AnsiWeights() const {
    return WeightsFromProbabilitySequence(Value("Header", "ANSI_ProbabilitySequence"));
}

TDescribedCoding TCodingDescriptionFile::ReadCoding(const std::string& section) const {
    TDescribedCoding described;
    TCoding& coding = described.Coding;
    coding.Name = Value(section, "CodingName");
    coding.FilterName = Value(section, "OpenSaveFilterName");
    coding.Filter = Value(section, "OpenSaveFilter", "*.*");
    coding.Weights = WeightsFromProbabilitySequence(Value(section, "ProbabilitySequence"));
    described.DefaultExtension = Value(section, "DefaultExtension", "txt");
    std::string toAnsi = Value(section, "ToAnsi_TransformationTable");
    // Without this table both directions stay the identity, and a FromAnsi table in the section is
    // not read.
    if (toAnsi.empty()) return described;
    FillTransformationTable(coding.ToAnsi, toAnsi);
    std::string fromAnsi = Value(section, "FromAnsi_TransformationTable");
    // Inverts only the bytes the string covered; those below them keep their identity entries.
    if (fromAnsi.empty()) InvertTransformationTable(coding.FromAnsi, coding.ToAnsi, CoveredByTableString(toAnsi.size()));
    else FillTransformationTable(coding.FromAnsi, fromAnsi);
    return described;
}

std::vector<TDescribedCoding> TCodingDescriptionFile::Codings() const {
    std::vector<TDescribedCoding> codings;
    int count = IntegerValue("Header", "CodingCount", 0);
    // Skipped sections leave no gap: if Coding2 has no name, Coding3 lands at index 1. A count of
    // zero or less gives an empty list.
    for (int i = 1; i <= count; ++i) {
        TDescribedCoding coding = ReadCoding("Coding" + std::to_string(i));
        if (!coding.Coding.Name.empty()) codings.push_back(std::move(coding));
    }
    return codings;
}
