#pragma once
// The text of an ini file: sections named in brackets, one "name=value" line per
// setting. Sections and names match ignoring case, as registry keys do. Names and
// values that could not otherwise be read back (line breaks, '=' or a leading '['
// in a name, backslashes) are written with backslash escapes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TIniText {
public:
    struct TEntry {
        std::string Name;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TEntry> Entries;
    };

    static TIniText Parse(const std::string& text);
    std::string Format() const;

    std::optional<std::string> Find(const std::string& section, const std::string& name) const;
    // The value as a 32-bit decimal number; nothing when missing or not a number.
    std::optional<std::int32_t> FindInteger(const std::string& section, const std::string& name) const;
    void Set(const std::string& section, const std::string& name, const std::string& value);
    TSection& SectionNamed(const std::string& section);
    const std::vector<TSection>& Sections() const { return Sections_; }

    static std::string EscapeName(const std::string& name);
    static std::string EscapeValue(const std::string& value);
    static std::string Unescape(const std::string& text);

private:
    std::vector<TSection> Sections_;
};

// Case-insensitive comparison of section and value names (ASCII letters).
bool SameSettingName(const std::string& a, const std::string& b);
