/*
 * Tells whether bytes are a Word document and of which generation, with the cheap tests first.
 * LooksLikeWordInput checks the storage signature on the head and then hands the complete input to
 * WordVersionOf, which opens the storage and passes the start of its main stream to
 * WordVersionOfFib. An EGeneralError raised while the storage is opened or read ends as None, so
 * detection can go on.
 */
#include "formats/word_detection.h"

#include "foundation/errors.h"
#include "platform/byte_reader.h"
#include "platform/compound_file.h"

namespace {

constexpr std::size_t kFibTestSize = 426;
constexpr std::uint16_t kWord6Ident = 0xA5DC;
constexpr std::uint16_t kWord97Ident = 0xA5EC;

}  // namespace

TWordVersion WordVersionOfFib(std::span<const std::uint8_t> wordDocument) {
    if (wordDocument.size() < kFibTestSize || PeekWord(wordDocument, 2) <= 100) return TWordVersion::None;
    switch (PeekWord(wordDocument, 0)) {
    case kWord6Ident: return TWordVersion::Word6;
    case kWord97Ident: return TWordVersion::Word97;
    default: return TWordVersion::None;
    }
}

TWordVersion WordVersionOf(std::span<const std::uint8_t> whole) {
    if (!TCompoundFile::HasSignature(whole)) return TWordVersion::None;
    try {
        const auto stream = TCompoundFile(whole).ReadStreamStart("WordDocument", kFibTestSize);
        return stream ? WordVersionOfFib(*stream) : TWordVersion::None;
    } catch (const EGeneralError&) {
        return TWordVersion::None;
    }
}

bool LooksLikeWordInput(std::span<const std::uint8_t> head, std::int64_t inputSize, const TWholeInput& whole) {
    if (!TCompoundFile::HasSignature(head)) return false;
    if (whole) return WordVersionOf(whole()) != TWordVersion::None;
    // Without a way to fetch the rest, the head is judged only when it is the complete input,
    // because the main stream may lie beyond it.
    return std::int64_t(head.size()) == inputSize && WordVersionOf(head) != TWordVersion::None;
}

const char* WordVersionName(TWordVersion version) {
    switch (version) {
    case TWordVersion::Word6: return "6/95";
    case TWordVersion::Word97: return "97-2003";
    default: return "";
    }
}
