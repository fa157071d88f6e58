#pragma once
// The picture of an embedded object, held either packed (bytes: metafile bits
// or a PNG stream, metafiles possibly zlib-compressed) or live (ready to draw),
// so that documents with many pictures keep only the drawn ones decoded.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/decoded_picture.h"

class TDocObject;

enum TImageKind : std::uint8_t { ikMetafile = 0, ikBitmap = 1 };

// How a Windows metafile without a placeable header is to be mapped.
struct TMetafilePict {
    std::int32_t MappingMode = 8;  // anisotropic
    std::int32_t XExt = 0;
    std::int32_t YExt = 0;
};

class TDocObjectImage {
public:
    explicit TDocObjectImage(TDocObject& owner) : Owner(owner) {}
    TDocObjectImage(const TDocObjectImage&) = delete;
    TDocObjectImage& operator=(const TDocObjectImage&) = delete;

    // Filling a new image; it is packed afterwards (but for SetLiveBitmap).
    // `compressedFrom` > 0: the bytes are a zlib stream of that many metafile bytes.
    void SetMetafileBytes(std::vector<std::uint8_t> bytes, bool isWinMetafile, const TMetafilePict& pict = {},
                          std::uint64_t compressedFrom = 0);
    void SetPngBytes(std::vector<std::uint8_t> png);
    // A live bitmap with no bytes yet; packing encodes it.
    void SetLiveBitmap(TDecodedPicture bitmap);
    // The JPEG file a bitmap came from, kept beside its PNG raster.
    void SetJpegData(std::vector<std::uint8_t> jpeg) { JpegData_ = std::move(jpeg); }

    TImageKind Kind() const { return Kind_; }
    bool IsPacked() const { return IsPacked_; }
    bool IsWinMetafile() const { return IsWinMetafile_; }
    bool IsCompressed() const { return IsCompressed_; }
    std::uint64_t UncompressedSize() const { return UncompressedSize_; }
    const TMetafilePict& MetafilePict() const { return MetafilePict_; }
    bool HasPackedBytes() const { return Packed_.has_value(); }
    std::span<const std::uint8_t> PackedBytes() const;
    std::int64_t PackedSize() const;
    const std::vector<std::uint8_t>& JpegData() const { return JpegData_; }

    // The picture as it came: the metafile bits expanded, or the PNG stream;
    // works in either state. Fails on a damaged compressed stream.
    std::vector<std::uint8_t> OriginalBytes() const;

    // Compresses packed, uncompressed metafile bytes; anything else is left alone.
    void CompressPackedMetafile();

    // A PNG rendering of a metafile picture at `width` x `height` pixels, kept
    // for writers that want a raster picture, until the picture changes; null
    // when none was kept at that size.
    const std::vector<std::uint8_t>* RenderedPng(int width, int height) const;
    void KeepRenderedPng(int width, int height, std::vector<std::uint8_t> png);

    // The live forms; null while packed.
    const std::vector<std::uint8_t>* Metafile() const { return MetafileBits_ ? &*MetafileBits_ : nullptr; }
    const TDecodedPicture* Bitmap() const { return Bitmap_ ? &*Bitmap_ : nullptr; }

    // Bytes of the live form, as the image budget counts them; 0 while packed.
    std::int64_t LiveSize() const { return LiveSize_; }
    std::int64_t MemorySize() const;

    // Makes the image packed or live; nothing happens when it already is. Going
    // live is refused (returns false) while the budget is exceeded, unless
    // `force`. Bad picture data fails with an EGeneralError and leaves the
    // state unchanged. True when the image is in the asked state afterwards.
    bool SetPacked(bool packed, bool force = false);

    std::int32_t UseCount = 0;
    TDocObject& Owner;

private:
    void Clear();
    void MakeLive();
    void MakePacked();
    std::vector<std::uint8_t> LiveMetafileBits() const;
    std::int64_t ComputeLiveSize() const;
    void CountIn(bool counting) const;

    TImageKind Kind_ = ikBitmap;
    bool IsPacked_ = true;
    bool IsWinMetafile_ = false;
    bool IsCompressed_ = false;
    std::uint64_t UncompressedSize_ = 0;
    TMetafilePict MetafilePict_;
    std::optional<std::vector<std::uint8_t>> Packed_;
    std::optional<std::vector<std::uint8_t>> MetafileBits_;
    std::optional<TDecodedPicture> Bitmap_;
    std::vector<std::uint8_t> JpegData_;
    struct TRenderedPng {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint8_t> Png;
    };
    std::optional<TRenderedPng> RenderedPng_;
    std::int64_t LiveSize_ = 0;
};

// zlib level used whenever the program compresses a picture itself.
inline constexpr int kPictureCompressionLevel = 1;

// The zlib level a bitmap is saved to PNG with when packed: deep pictures of
// more than 2500 pixels are saved faster, palette pictures smaller.
int PngPackingLevel(const TDecodedPicture& bitmap);

// Bytes a live bitmap stands for at its source depth (1 bit: /8, 4: /2, 8: *1, 16: *2, else *3).
std::int64_t BitmapLiveSize(const TDecodedPicture& bitmap);
