/*
 * Builds a document picture from the description stored at an offset of a Word stream.
 * ReadWordPicture reads the size and scale, then lets the mapping mode decide how the data after
 * the header is taken: as a metafile, as a bitmap or, in Word 97, as drawing records. For records,
 * TakeDrawing finds the first blip store entry and TakeBlip moves the picture inside it into the
 * model. Damage is raised as an EGeneralError, while a picture of an unsupported kind gives null.
 */
#include "formats/word_pictures.h"

#include <optional>

#include "foundation/errors.h"
#include "platform/bmp_decoder.h"
#include "platform/byte_reader.h"
#include "platform/jpeg_decoder.h"
#include "platform/png_codec.h"

namespace {

constexpr std::int32_t kLostMappingMode = 98;
constexpr std::int32_t kBitmapMappingMode = 99;
constexpr std::int32_t kLinkedShapeMappingMode = 102;
constexpr std::size_t kPicfSize = 0x44;
constexpr std::uint16_t kContainerVersion = 0x0F;
constexpr std::uint16_t kBlipStoreEntry = 0xF007;
constexpr std::size_t kBlipStoreEntrySize = 36;
constexpr std::uint16_t kEmfBlip = 0xF01A, kWmfBlip = 0xF01B, kJpegBlip = 0xF01D, kPngBlip = 0xF01E,
                        kDibBlip = 0xF01F, kCmykJpegBlip = 0xF02A;
constexpr std::size_t kMetafileBlipHeader = 34;
constexpr std::uint8_t kDeflate = 0;
// Nesting of drawing records beyond this is taken as damage.
constexpr int kMaxRecordDepth = 32;

struct TRecord {
    std::uint16_t Version = 0, Instance = 0, Type = 0;
    std::span<const std::uint8_t> Body;
};

// A record is an 8-byte head and a body. The length is compared with what remains after the head,
// a subtraction that can't wrap because of the first test; adding a huge length to `at` might. The
// result views the caller's bytes and copies nothing.
std::optional<TRecord> RecordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (at + 8 > bytes.size()) return std::nullopt;
    const std::uint16_t head = PeekWord(bytes, at);
    const std::uint32_t length = PeekDWord(bytes, at + 4);
    if (length > bytes.size() - at - 8) return std::nullopt;
    return TRecord{std::uint16_t(head & 0x0F), std::uint16_t(head >> 4), PeekWord(bytes, at + 2),
                   bytes.subspan(at + 8, length)};
}

// The first blip store entry among the records, containers searched depth first.
std::optional<TRecord> FindBlipStoreEntry(std::span<const std::uint8_t> bytes, int depth) {
    if (depth > kMaxRecordDepth) throw EGeneralError("the drawing records nest too deeply");
    // The walk ends where no complete record fits. Each step moves on by at least the 8 bytes of a
    // head, so even empty records can't hold it in place.
    for (std::size_t at = 0;;) {
        const auto record = RecordAt(bytes, at);
        if (!record) return std::nullopt;
        if (record->Type == kBlipStoreEntry) return record;
        if (record->Version == kContainerVersion)
            if (auto found = FindBlipStoreEntry(record->Body, depth + 1)) return found;
        at += 8 + record->Body.size();
    }
}

// Blip instances with an odd low bit carry a second 16-byte identifier.
std::size_t IdentifierBytes(std::uint16_t instance) { return (instance & 1) != 0 ? 32 : 16; }

std::vector<std::uint8_t> ToVector(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

void SetBitmap(TDocPicture& picture, const TDecodedPicture& bitmap) { picture.Image.SetPngBytes(EncodePng(bitmap)); }

// False when the blip is of a kind the model cannot hold.
bool TakeBlip(const TRecord& blip, TDocPicture& picture) {
    const std::size_t skip = IdentifierBytes(blip.Instance);
    switch (blip.Type) {
        case kEmfBlip:
        case kWmfBlip: {
            TByteReader reader(blip.Body, "Word picture");
            reader.Skip(skip);
            // After the identifiers come the unpacked size, 24 bytes not needed here, the stored
            // size, the compression and one more byte. The data is passed on as stored, and the
            // unpacked size goes with it only when it is deflated; otherwise 0 is given.
            const std::uint32_t size = reader.DWord();
            reader.Skip(24);
            const std::uint32_t saved = reader.DWord();
            const std::uint8_t compression = reader.Byte();
            reader.Skip(1);
            const auto data = ToVector(reader.Bytes(saved));
            picture.Image.SetMetafileBytes(data, blip.Type == kWmfBlip, {}, compression == kDeflate ? size : 0);
            return true;
        }
        case kJpegBlip:
        case kCmykJpegBlip:
        case kPngBlip:
        case kDibBlip: {
            if (blip.Body.size() < skip + 1) throw EGeneralError("Word picture: a blip is cut short");
            // One byte stands between the identifiers and the image, so with a single identifier
            // the data starts at 16 + 1 = 17.
            const auto data = blip.Body.subspan(skip + 1);
            if (blip.Type == kPngBlip) {
                picture.Image.SetPngBytes(ToVector(data));
            } else if (blip.Type == kDibBlip) {
                // The model is given PNG here, so a DIB is decoded and encoded anew, while PNG and
                // JPEG bytes are kept as they are.
                SetBitmap(picture, DecodeDib(data));
            } else {
                // Only the header is read now: the picture is decoded when it is drawn.
                ReadJpegInfo(data);
                picture.Image.SetJpegBytes(ToVector(data));
            }
            return true;
        }
        default: return false;
    }
}

bool TakeDrawing(std::span<const std::uint8_t> records, TDocPicture& picture) {
    const auto entry = FindBlipStoreEntry(records, 0);
    if (!entry || entry->Body.size() < kBlipStoreEntrySize) return false;
    // The blip is a record of its own after the 36 fixed bytes and the entry's name, whose length
    // is byte 33. With no name its head is at 36 and its body at 44. An entry with no complete
    // record there yields no picture.
    const std::size_t nameLength = entry->Body[33];
    const auto blip = RecordAt(entry->Body, kBlipStoreEntrySize + nameLength);
    return blip && TakeBlip(*blip, picture);
}

}  // namespace

std::unique_ptr<TDocPicture> ReadWordPicture(TWordVersion version, std::span<const std::uint8_t> stream,
                                             std::uint32_t at) {
    if (at > stream.size()) throw EGeneralError("a picture lies outside its stream");
    TByteReader picf(stream.subspan(at), "Word picture");
    const std::uint32_t total = picf.DWord();
    const std::uint16_t headerSize = picf.Word();
    const std::int16_t mappingMode = std::int16_t(picf.Word());
    const std::int16_t xExt = std::int16_t(picf.Word()), yExt = std::int16_t(picf.Word());
    picf.Seek(28);
    const std::int16_t width = std::int16_t(picf.Word()), height = std::int16_t(picf.Word());
    const std::uint16_t scaleX = picf.Word(), scaleY = picf.Word();
    // This must precede the subtraction below, which would wrap if the total were smaller than the
    // header. The header may be longer than kPicfSize, so the data is sought by the stated size.
    if (headerSize < kPicfSize || total < headerSize) throw EGeneralError("Word picture: the description is damaged");
    picf.Seek(headerSize);
    auto data = picf.Bytes(total - headerSize);

    auto picture = std::make_unique<TDocPicture>();
    picture->Width = std::max<std::int32_t>(width, 0);
    picture->Height = std::max<std::int32_t>(height, 0);
    // The file gives tenths of a percent: 1000 becomes 100 and 255 becomes 25. Values below 10
    // would become 0 and are taken as full size.
    picture->ScaleX = scaleX >= 10 ? scaleX / 10 : 100;
    picture->ScaleY = scaleY >= 10 ? scaleY / 10 : 100;
    // Modes 1 to 8 are the Windows mapping modes, so the data is a metafile, and the mode and
    // extents are kept with it.
    if (mappingMode >= 1 && mappingMode <= 8) {
        picture->Image.SetMetafileBytes(ToVector(data), true, TMetafilePict{mappingMode, xExt, yExt});
        return picture;
    }
    if (mappingMode == kLostMappingMode) return nullptr;
    if (mappingMode == kBitmapMappingMode) {
        SetBitmap(*picture, DecodeDib(data));
        return picture;
    }
    if (version != TWordVersion::Word97) return nullptr;
    // A linked picture's drawing follows the name of its file.
    if (mappingMode == kLinkedShapeMappingMode && !data.empty())
        data = data.subspan(std::min(data.size(), 1 + std::size_t(data[0])));
    return TakeDrawing(data, *picture) ? std::move(picture) : nullptr;
}
