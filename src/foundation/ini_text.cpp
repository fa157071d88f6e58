/*
 * Reads ini text into an ordered list of sections and entries, answers lookups on it and writes it
 * back as text. Parse splits the text into lines, cuts each setting at its first unescaped '=' and
 * stores it through Set, so a repeated section or name merges into the earlier one and the last
 * value wins. Format escapes what Parse unescapes in names and values; comments and unrecognised
 * lines are not kept.
 */
#include "foundation/ini_text.h"

#include "foundation/settings_storage.h"

#include <algorithm>
#include <cctype>

bool SameSettingName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower needs a value in the unsigned char range; passing a negative char
               // would be undefined.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

namespace {
void EscapeCommon(std::string& out, char c) {
    switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
    }
}

// Finds the '=' that ends a name, skipping escaped characters.
std::size_t FindNameEnd(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Stepping over the character after a backslash keeps an escaped '=' inside the name: for
        // "a\=b=c" the result is 4, not 2.
        if (line[i] == '\\') ++i;
        else if (line[i] == '=') return i;
    }
    return std::string::npos;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}
}  // namespace

std::string TIniText::EscapeName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        // A leading ';' would turn the line into a comment and a leading '[' could turn it into a
        // section header; further on, both are harmless.
        if (c == '=' || (i == 0 && (c == '[' || c == ';'))) {
            out += '\\';
            out += c;
        } else {
            EscapeCommon(out, c);
        }
    }
    return out;
}

std::string TIniText::EscapeValue(const std::string& value) {
    std::string out;
    for (char c : value) EscapeCommon(out, c);
    return out;
}

std::string TIniText::Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        // Any other escaped character stands for itself, which covers the backslash, '=', '[' and
        // ';'.
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

TIniText TIniText::Parse(const std::string& text) {
    TIniText ini;
    TSection* current = nullptr;
    for (const std::string& line : SplitLines(text)) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[' && line.back() == ']') {
            current = &ini.SectionNamed(line.substr(1, line.size() - 2));
            continue;
        }
        std::size_t nameEnd = FindNameEnd(line);
        if (current == nullptr || nameEnd == std::string::npos) continue;
        // Set finds the section that current points to and so adds none; growing Sections_ here
        // would leave current dangling.
        ini.Set(current->Name, Unescape(line.substr(0, nameEnd)), Unescape(line.substr(nameEnd + 1)));
    }
    return ini;
}

std::string TIniText::Format() const {
    std::string out;
    for (const TSection& section : Sections_) {
        if (!out.empty()) out += '\n';
        out += "[" + section.Name + "]\n";
        for (const TEntry& entry : section.Entries)
            out += EscapeName(entry.Name) + "=" + EscapeValue(entry.Value) + "\n";
    }
    return out;
}

// A missing section is added at the end, which may move the others, so a reference returned
// earlier must not be used after that.
TIniText::TSection& TIniText::SectionNamed(const std::string& section) {
    for (TSection& s : Sections_)
        if (SameSettingName(s.Name, section)) return s;
    Sections_.push_back({section, {}});
    return Sections_.back();
}

std::optional<std::string> TIniText::Find(const std::string& section, const std::string& name) const {
    for (const TSection& s : Sections_) {
        if (!SameSettingName(s.Name, section)) continue;
        for (const TEntry& e : s.Entries)
            if (SameSettingName(e.Name, name)) return e.Value;
    }
    return std::nullopt;
}

void TIniText::Set(const std::string& section, const std::string& name, const std::string& value) {
    TSection& s = SectionNamed(section);
    for (TEntry& e : s.Entries) {
        if (SameSettingName(e.Name, name)) {
            e.Value = value;
            return;
        }
    }
    s.Entries.push_back({name, value});
}

std::optional<std::int32_t> TIniText::FindInteger(const std::string& section, const std::string& name) const {
    auto text = Find(section, name);
    std::int32_t value = 0;
    if (!text || !ParseSettingInteger(*text, value)) return std::nullopt;
    return value;
}
