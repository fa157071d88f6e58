/*
 * Reads source files into numbered lines and supplies the checked conversions applied to them.
 * Bytes go from ReadFileBytes to SourceFromText, which strips the byte order mark and line
 * endings; single lines can then be split at a TAB, parsed as numbers or turned into Windows-1252.
 * Faults are thrown as ESourceError, those tied to a line through Refuse, so results need no error
 * check. The two ICU converters are opened once and shared by later calls.
 */
#include "source_text.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

TBytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ESourceError(path.string() + ": cannot be read");
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TSourceFile SourceFromText(std::string name, std::string_view text) {
    TSourceFile file{std::move(name), {}};
    // Editors that mark UTF-8 with a byte order mark would otherwise put it into the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        file.Lines.push_back({++number, std::string(line)});
        // Text without a final newline ends here; with one, the loop condition ends it, so "a\n"
        // gives one line and no empty second.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return file;
}

TSourceFile ReadSourceFile(const std::filesystem::path& path) {
    const TBytes bytes = ReadFileBytes(path);
    return SourceFromText(path.string(),
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Refuse(const TSourceFile& file, int line, const std::string& why) {
    throw ESourceError(file.Name + ":" + std::to_string(line) + ": " + why);
}

bool IsCommentOrBlank(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

namespace {

struct TConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

TConverter OpenStrictConverter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw ESourceError(std::string("ICU has no converter for ") + name);
    // By default ICU substitutes what it cannot convert and still reports success; stopping turns
    // that into a failure status the caller can refuse.
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Fallback mappings could store a merely similar character without any error.
    ucnv_setFallback(converter.get(), false);
    return converter;
}

// Why `utf8` cannot be converted, naming the first character at fault.
std::string WhyUnconvertible(UConverter* toAnsi, std::string_view utf8) {
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(utf8.size());
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(utf8.data(), i, length, c);
        if (c < 0) return "is not valid UTF-8";
        UChar units[2];
        std::int32_t count = 0;
        U16_APPEND_UNSAFE(units, count, c);
        char out[8];
        UErrorCode status = U_ZERO_ERROR;
        // Converting one character at a time makes the first failure the culprit: for U+4E2D the
        // message says "holds U+4E2D".
        ucnv_fromUChars(toAnsi, out, sizeof out, units, count, &status);
        if (U_FAILURE(status)) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
            return std::string("holds ") + name + ", which Windows-1252 cannot store";
        }
    }
    return "cannot be stored in Windows-1252";
}

}  // namespace

std::string ToWindows1252(const TSourceFile& file, int line, std::string_view utf8) {
    static const TConverter fromUtf8 = OpenStrictConverter("UTF-8");
    static const TConverter toAnsi = OpenStrictConverter("windows-1252");
    // One byte per character at most, so the output never needs more than the input.
    std::string out(utf8.size(), '\0');
    char* target = out.data();
    const char* source = utf8.data();
    UErrorCode status = U_ZERO_ERROR;
    // With null pivot arguments ICU uses its own UTF-16 buffer, which requires the last flag,
    // flush, to be true. The flag before it resets the shared converters, clearing state left by
    // an earlier refusal.
    ucnv_convertEx(toAnsi.get(), fromUtf8.get(), &target, out.data() + out.size(), &source,
                   utf8.data() + utf8.size(), nullptr, nullptr, nullptr, nullptr, true, true, &status);
    if (U_FAILURE(status)) {
        Refuse(file, line, "\"" + std::string(utf8) + "\" " + WhyUnconvertible(toAnsi.get(), utf8));
    }
    // A euro sign takes three bytes in and one out, so the buffer is cut to what was written.
    out.resize(static_cast<std::size_t>(target - out.data()));
    return out;
}

std::int32_t ParseInt32(const TSourceFile& file, int line, std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign but no plus or leading space, and it stops at the first
    // non-digit, so "12 " is caught by the end check.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        Refuse(file, line, "\"" + std::string(text) + "\" is not a 32-bit decimal number");
    return value;
}

// Rest is a view into line.Text, so the line must outlive the result. Only the first TAB splits;
// later ones stay in Rest.
TKeyedLine SplitKeyedLine(const TSourceFile& file, const TSourceLine& line) {
    const auto tab = line.Text.find('\t');
    if (tab == std::string::npos) Refuse(file, line.Number, "expected <number><TAB><text>");
    const std::string_view text = line.Text;
    return {ParseInt32(file, line.Number, text.substr(0, tab)), text.substr(tab + 1)};
}

void AppendUInt32(TBytes& out, std::uint32_t value) {
    // Least significant byte first on any host: 258 gives 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendInt32(TBytes& out, std::int32_t value) { AppendUInt32(out, static_cast<std::uint32_t>(value)); }
