/*
 * Reads the fixed fields of the block that opens a Word main stream into a TWordFib. ReadWordFib
 * first has WordVersionOfFib name the version, since that decides where the text length and the
 * list of table places are found. The places are returned as read, so the code that uses one must
 * check it against the size of its stream.
 */
#include "formats/word_fib.h"

#include "foundation/errors.h"
#include "platform/byte_reader.h"

namespace {

constexpr std::uint16_t kComplexFlag = 0x0004;
constexpr std::uint16_t kEncryptedFlag = 0x0100;
constexpr std::uint16_t kTableStreamFlag = 0x0200;
constexpr std::uint16_t kObfuscatedFlag = 0x8000;

// The pairs of offset and length begin at 0x58 in Word 6 and at 0x9A in Word 97;
// the tables read keep the same order in both.
constexpr std::size_t kWord6Pairs = 0x58;
constexpr std::size_t kWord97Pairs = 0x9A;
constexpr std::size_t kStyleSheetPair = 1;
constexpr std::size_t kSectionsPair = 6;
constexpr std::size_t kCharBinsPair = 12;
constexpr std::size_t kParBinsPair = 13;
constexpr std::size_t kFontsPair = 15;
constexpr std::size_t kDopPair = 31;
constexpr std::size_t kAssocPair = 32;
constexpr std::size_t kClxPair = 33;
// The last pair read sets the minimum: 0x9A + 34 * 8 = 426 bytes. That also covers the Word 6 page
// fields, which end at 0x192 = 402.
constexpr std::size_t kMinFibSize = kWord97Pairs + (kClxPair + 1) * 8;
constexpr std::size_t kWord6CharPageFirst = 0x18A, kWord6ParPageFirst = 0x18C;
constexpr std::size_t kWord6CharPageCount = 0x18E, kWord6ParPageCount = 0x190;

}  // namespace

TWordFib ReadWordFib(std::span<const std::uint8_t> stream) {
    TWordFib fib;
    fib.Version = WordVersionOfFib(stream);
    if (fib.Version == TWordVersion::None || stream.size() < kMinFibSize)
        throw EGeneralError("the file information block is damaged");
    const std::uint16_t flags = PeekWord(stream, 0x0A);
    const bool word97 = fib.Version == TWordVersion::Word97;
    fib.Complex = (flags & kComplexFlag) != 0;
    fib.Encrypted = (flags & kEncryptedFlag) != 0;
    // This bit and the table stream bit count only in Word 97; for Word 6 both fields stay false
    // whatever the bits hold.
    fib.Obfuscated = word97 && (flags & kObfuscatedFlag) != 0;
    fib.TableStream1 = word97 && (flags & kTableStreamFlag) != 0;
    fib.FcMin = PeekDWord(stream, 0x18);
    fib.MainTextLength = PeekDWord(stream, word97 ? 0x4C : 0x34);
    const std::size_t pairs = word97 ? kWord97Pairs : kWord6Pairs;
    // A pair takes 8 bytes, offset first: pair 1 lies at 0x9A + 8 = 0xA2 in Word 97 and at 0x58 +
    // 8 = 0x60 in Word 6.
    const auto place = [&](std::size_t pair) {
        return TWordTablePlace{PeekDWord(stream, pairs + pair * 8), PeekDWord(stream, pairs + pair * 8 + 4)};
    };
    fib.StyleSheet = place(kStyleSheetPair);
    fib.Sections = place(kSectionsPair);
    fib.CharBins = place(kCharBinsPair);
    fib.ParBins = place(kParBinsPair);
    fib.Fonts = place(kFontsPair);
    fib.Dop = place(kDopPair);
    fib.AssocStrings = place(kAssocPair);
    fib.Clx = place(kClxPair);
    if (!word97) {
        fib.CharPages = {PeekWord(stream, kWord6CharPageFirst), PeekWord(stream, kWord6CharPageCount)};
        fib.ParPages = {PeekWord(stream, kWord6ParPageFirst), PeekWord(stream, kWord6ParPageCount)};
    }
    return fib;
}
