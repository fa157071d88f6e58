#include "formats/refused_formats.h"

#include <algorithm>
#include <string_view>

#include "formats/format_detection.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {

constexpr std::size_t kBinaryProbe = 4096;

bool StartsWith(std::span<const std::uint8_t> head, std::string_view signature, std::size_t at = 0) {
    return head.size() >= at + signature.size() &&
           std::equal(signature.begin(), signature.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char s, std::uint8_t b) { return static_cast<std::uint8_t>(s) == b; });
}

struct TSignature {
    std::string_view Bytes;
    int Message;
};

// Formats told by their first bytes alone.
constexpr TSignature kSignatures[] = {
    {"%PDF-", kStrRefusedPdf},
    {"%!PS", kStrRefusedPostScript},
    {"\xC5\xD0\xD3\xC6", kStrRefusedPostScript},  // encapsulated PostScript with a preview
    {"\xFFWPC", kStrRefusedWordPerfect},
    {"\x7F" "ELF", kStrRefusedProgram},
    {"\xCF\xFA\xED\xFE", kStrRefusedProgram},  // Mach-O, 64 bits
    {"\xCE\xFA\xED\xFE", kStrRefusedProgram},  // Mach-O, 32 bits
    {std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), kStrRefusedCompoundFile},
};

// A ZIP archive says what it packs in its first entry: an OpenDocument file stores
// its "mimetype" first and uncompressed, a Word document names its parts.
// A Windows or DOS program: "MZ", and the new header that it points to is a PE header.
bool LooksLikeWindowsProgram(std::span<const std::uint8_t> head) {
    if (!StartsWith(head, "MZ") || head.size() < 0x40) return false;
    const std::uint32_t offset = head[0x3C] | head[0x3D] << 8 | head[0x3E] << 16 | std::uint32_t(head[0x3F]) << 24;
    return offset <= head.size() - 4 && StartsWith(head, std::string_view("PE\0\0", 4), offset);
}

bool IsUtf16WithMark(std::span<const std::uint8_t> head) {
    return StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF");
}

}  // namespace

int RefusedFormatMessage(std::span<const std::uint8_t> head, std::int64_t inputSize) {
    for (const TSignature& signature : kSignatures)
        if (StartsWith(head, signature.Bytes)) return signature.Message;
    if (StartsWith(head, "PK\x03\x04") || StartsWith(head, "PK\x05\x06")) return kStrRefusedZip;
    if (LooksLikeWindowsProgram(head)) return kStrRefusedProgram;
    if (LooksLikeWrite(head, inputSize)) return kStrRefusedWrite;
    return 0;
}

bool LooksBinary(std::span<const std::uint8_t> head) {
    if (IsUtf16WithMark(head)) return false;
    const auto probe = head.first(std::min(head.size(), kBinaryProbe));
    return std::find(probe.begin(), probe.end(), 0) != probe.end();
}

TTextAdmission AdmitAsText(const std::string& name, std::span<const std::uint8_t> head, std::int64_t inputSize) {
    if (const int message = RefusedFormatMessage(head, inputSize)) {
        ShowError(FmtStr(message, name));
        return TTextAdmission::Refuse;
    }
    if (!LooksBinary(head)) return TTextAdmission::Open;
    const int answer = ShowMessageBox(FmtStr(kStrBinaryAsText, name), TMessageKind::Warning,
                                      Buttons({TMsgButton::Yes, TMsgButton::No}) | kNoIsDefault);
    return answer == kMrYes ? TTextAdmission::OpenReadOnly : TTextAdmission::Refuse;
}
