#pragma once
// What every resource source shares: reading it line by line, refusing it with
// a message naming the file and line, and turning its text into Windows-1252.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A refusal: the build stops and shows this message.
class ESourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TSourceLine {
    int Number = 0;     // 1-based
    std::string Text;   // UTF-8, without the line ending
};

// One source file: its name for messages and its lines.
struct TSourceFile {
    std::string Name;
    std::vector<TSourceLine> Lines;
};

using TBytes = std::vector<std::uint8_t>;

TSourceFile ReadSourceFile(const std::filesystem::path& path);
TSourceFile SourceFromText(std::string name, std::string_view text);
TBytes ReadFileBytes(const std::filesystem::path& path);

[[noreturn]] void Refuse(const TSourceFile& file, int line, const std::string& why);

// True for blank lines and lines whose first non-blank character is '#'.
bool IsCommentOrBlank(std::string_view line);

// UTF-8 to Windows-1252 through ICU's code-page table; any character the code
// page cannot hold (or malformed UTF-8) is refused.
std::string ToWindows1252(const TSourceFile& file, int line, std::string_view utf8);

// A decimal int32 filling the whole text, or a refusal.
std::int32_t ParseInt32(const TSourceFile& file, int line, std::string_view text);

// Splits "<number><TAB><rest>", refusing lines without a TAB.
struct TKeyedLine { std::int32_t Key; std::string_view Rest; };
TKeyedLine SplitKeyedLine(const TSourceFile& file, const TSourceLine& line);

void AppendInt32(TBytes& out, std::int32_t value);
void AppendUInt32(TBytes& out, std::uint32_t value);
