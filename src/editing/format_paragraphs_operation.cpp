/*
 * Keeps paragraph format changes as packed 32-bit words and exchanges them with the document's
 * values. The constructor only records the new values; the first Toggle puts them in the
 * paragraphs and leaves the old ones in the same words, and the next Toggle reverses that.
 * Paragraphs are found by index, so a toggle needs the paragraph order that held when the step was
 * made.
 */
#include "editing/format_paragraphs_operation.h"

#include <algorithm>
#include <cstring>

#include "foundation/errors.h"
#include "model/document.h"

namespace {

constexpr std::uint32_t kLow24 = 0xFFFFFF;

// Copied with memcpy because the byte buffer promises no alignment for a direct 32-bit read.
std::uint32_t ReadWord(const TFlexibleString& s, std::int32_t at) {
    std::uint32_t word = 0;
    std::memcpy(&word, s.Data() + at, 4);
    return word;
}

void WriteWord(TFlexibleString& s, std::int32_t at, std::uint32_t word) { std::memcpy(s.Data() + at, &word, 4); }

// Clamping comes before masking, so a value out of range becomes the nearest limit instead of
// wrapping. Field 3 with value -2 packs to 0x03FFFFFE.
std::uint32_t PackPair(int field, std::int32_t value) {
    return static_cast<std::uint32_t>(field) << 24 | (static_cast<std::uint32_t>(ClampTo24Bits(value)) & kLow24);
}

// Restores the sign lost in the mask: 0xFFFFFE is 16777214, above kMaxPacked24, so 16777216 is
// taken off and -2 comes back.
std::int32_t UnpackValue(std::uint32_t word) {
    const std::int32_t low = static_cast<std::int32_t>(word & kLow24);
    return low > kMaxPacked24 ? low - (1 << 24) : low;
}

}  // namespace

std::int32_t ClampTo24Bits(std::int32_t value) { return std::clamp(value, kMinPacked24, kMaxPacked24); }

TFormatParagraphsOperation::TFormatParagraphsOperation(TEditContext& context, std::int32_t first, std::int32_t last,
                                                       const TParFormatingState& changes)
    : TSubOperation(context) {
    std::uint32_t pairs = 0;
    for (int field = 0; field < kParAttributeCount; ++field)
        if (changes.IsDefined(field)) ++pairs;
    // With no defined field the record stays empty, and Toggle then reports no changed paragraphs.
    if (pairs == 0) return;
    // The index shares its word with the pair count, so one above 24 bits would spill into the
    // count.
    if (first < 0 || last > static_cast<std::int32_t>(kLow24))
        throw EGeneralError("Paragraph index out of range - TFormatParagraphsOperation.Create");
    for (std::int32_t par = first; par <= last; ++par) {
        // Two defined fields for paragraph 5 give the header 0x02000005, followed by two pair
        // words.
        Changes_.AppendDWord(static_cast<std::int32_t>(pairs << 24 | static_cast<std::uint32_t>(par)));
        for (int field = 0; field < kParAttributeCount; ++field)
            if (changes.IsDefined(field)) Changes_.AppendDWord(static_cast<std::int32_t>(PackPair(field, changes[field])));
    }
}

std::int64_t TFormatParagraphsOperation::GetSize() const {
    return static_cast<std::int64_t>(sizeof(*this)) + Changes_.Capacity();
}

void TFormatParagraphsOperation::Toggle(TChangeSummary& summary) {
    summary = TChangeSummary{};
    if (Changes_.Length() == 0) return;
    TDocument& doc = Context_.Doc;
    std::int32_t first = kNone, last = kNone;
    for (std::int32_t at = 0; at < Changes_.Length();) {
        const std::uint32_t header = ReadWord(Changes_, at);
        const auto par = static_cast<std::int32_t>(header & kLow24);
        const auto count = static_cast<std::int32_t>(header >> 24);
        TParFormatingState& format = doc.GetParagraphs(par).ParFormat;
        at += 4;
        for (std::int32_t i = 0; i < count; ++i, at += 4) {
            const std::uint32_t pair = ReadWord(Changes_, at);
            const int field = static_cast<int>(pair >> 24);
            const std::int32_t stored = UnpackValue(pair);
            // The stored value has been read already, so its word can take the current value
            // before the field is overwritten. The word keeps its place and size, which leaves the
            // record layout intact.
            WriteWord(Changes_, at, PackPair(field, format[field]));
            format[field] = stored;
        }
        // Records were written in ascending paragraph order, so the first and last headers bound
        // the range to report.
        if (first == kNone) first = par;
        last = par;
    }
    Context_.Applier.ParagraphsChanged(first, last, summary);
}
