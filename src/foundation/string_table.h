#pragma once
// The program's messages: one table of Windows-1252 texts looked up by id.
#include "foundation/text_format.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct TResString {
    std::int32_t Id = 0;
    std::string Text;
};

// Reads the entries of one "ANSISTRINGTABLE" resource: 16-bit id, text, 0, back to back.
std::vector<TResString> ScanStringTable(std::span<const std::uint8_t> data);

class TAnsiStrResManager {
public:
    // Loads each named table of type "ANSISTRINGTABLE"; a missing or empty one is fatal.
    explicit TAnsiStrResManager(const std::vector<std::string>& tableNames);
    // The same from the tables' bytes themselves.
    explicit TAnsiStrResManager(const std::vector<std::span<const std::uint8_t>>& tables);

    std::string GetResStringByID(int id) const;
    const std::vector<TResString>& Strings() const { return Strings_; }

private:
    void LoadStringTable(std::span<const std::uint8_t> data);
    void SortStrings();

    std::vector<TResString> Strings_;  // sorted by Id
};

void InstallStringTable(std::unique_ptr<TAnsiStrResManager> manager);
void ReleaseStringTable();

// Looked up in the installed table; without one, "StrMsg" is installed on first use.
std::string GetStr(int id);

// The text of `id` with its %s, %d, %f (two decimals), %g and %% filled from `args`.
template <class... Args>
std::string FmtStr(int id, const Args&... args) {
    const TFormatArg packed[] = {TFormatArg(args)..., TFormatArg(0)};
    return FormatResourceText(GetStr(id), std::span<const TFormatArg>(packed, sizeof...(Args)));
}
