#pragma once
// The picture of an embedded object, held either packed (bytes: metafile bits,
// a PNG stream or a JPEG or BMP file, metafiles possibly zlib-compressed) or live
// (ready to draw), so that documents with many pictures keep only the drawn
// ones decoded. A raster picture is decoded at the size it is drawn at, so a
// photo shown small costs the memory of what is shown.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/decoded_picture.h"
#include "platform/picture_format.h"
#include "platform/picture_resampling.h"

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
    // A JPEG or BMP file is kept as it is: nothing is decoded until it is
    // drawn, and a PNG of it is made only when one is asked for.
    void SetPictureFile(std::vector<std::uint8_t> file, TPictureFormat format);
    void SetJpegBytes(std::vector<std::uint8_t> jpeg) { SetPictureFile(std::move(jpeg), TPictureFormat::Jpeg); }
    // A live bitmap with no bytes yet; packing encodes it.
    void SetLiveBitmap(TDecodedPicture bitmap);

    TImageKind Kind() const { return Kind_; }
    bool IsPacked() const { return IsPacked_; }
    bool IsWinMetafile() const { return IsWinMetafile_; }
    bool IsCompressed() const { return IsCompressed_; }
    std::uint64_t UncompressedSize() const { return UncompressedSize_; }
    const TMetafilePict& MetafilePict() const { return MetafilePict_; }
    bool HasPackedBytes() const { return Packed_.has_value(); }
    std::span<const std::uint8_t> PackedBytes() const;
    std::int64_t PackedSize() const;
    // The packed bytes are a JPEG file.
    bool IsJpeg() const { return RasterFile_ == TPictureFormat::Jpeg; }
    // The JPEG file of a JPEG picture; empty for any other.
    std::span<const std::uint8_t> JpegData() const;

    // The picture as it came: the metafile bits expanded, the PNG stream or
    // the JPEG file; works in either state. Fails on a damaged compressed stream.
    std::vector<std::uint8_t> OriginalBytes() const;
    // A raster picture as a PNG stream: its own, or for a JPEG or BMP file (and
    // a live bitmap without bytes) one made on first asking and kept beside it.
    std::span<const std::uint8_t> PngBytes();

    // A raster picture's own size in pixels, read from the header of its bytes
    // (nothing is decoded); {0, 0} for a metafile. Bad data fail with an EGeneralError.
    TPixelSize PixelSize() const;
    // All of a raster picture's pixels, decoded from its bytes (or a copy of a
    // live bitmap at its full size); the live bitmap is left as it is.
    TDecodedPicture FullPixels() const;

    // Compresses packed, uncompressed metafile bytes; anything else is left alone.
    void CompressPackedMetafile();

    // A PNG rendering of a metafile picture at `width` x `height` pixels, kept
    // for writers that want a raster picture, until the picture changes; null
    // when none was kept at that size.
    const std::vector<std::uint8_t>* RenderedPng(int width, int height) const;
    void KeepRenderedPng(int width, int height, std::vector<std::uint8_t> png);

    // A live metafile as it was last drawn on the screen (on the page
    // background), kept so that the next paint at that size copies it instead
    // of playing the metafile again. Keeping it lets the expanded bits go (the
    // packed bytes hold them), so that the live size is that of the drawing:
    // a photo saved as a metafile then costs what a photo costs. Null when
    // none was kept at `size`; KeepDrawnMetafile does nothing while packed.
    const TDecodedPicture* DrawnMetafile(TPixelSize size) const;
    void KeepDrawnMetafile(TDecodedPicture drawn);
    // The bits of a live metafile, expanded again if a kept drawing let them
    // go; null while packed and for a bitmap. Fails as SetPacked does.
    const std::vector<std::uint8_t>* ExpandedMetafile();

    // The live forms; null while packed (and the metafile's bits while only
    // its drawing is kept).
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
    // Makes the image live for drawing `drawn` pixels large: a raster picture
    // is decoded at that size, or at its own where it is smaller (see
    // ShrunkSize); a live bitmap of another size is made again, from the live
    // pixels when they are larger, else from the bytes. A bitmap without bytes
    // stays as it is, and a metafile goes live as SetPacked does.
    bool SetLiveFor(TPixelSize drawn, bool force = false);

    std::int32_t UseCount = 0;
    TDocObject& Owner;

private:
    void Clear();
    void MakeLive(TPixelSize drawn);
    void ReplaceBitmap(TDecodedPicture bitmap);
    // Changes the live form through `change`, counting its new size in the budget.
    template <typename Change>
    void Recount(Change change);
    void MakePacked();
    std::vector<std::uint8_t> LiveMetafileBits() const;
    std::int64_t ComputeLiveSize() const;
    void CountIn(bool counting) const;

    TImageKind Kind_ = ikBitmap;
    bool IsPacked_ = true;
    bool IsWinMetafile_ = false;
    bool IsCompressed_ = false;
    TPictureFormat RasterFile_ = TPictureFormat::Png;  // what the packed bytes of a bitmap are
    std::uint64_t UncompressedSize_ = 0;
    TMetafilePict MetafilePict_;
    std::optional<std::vector<std::uint8_t>> Packed_;
    std::optional<std::vector<std::uint8_t>> MetafileBits_;
    std::optional<TDecodedPicture> Bitmap_;
    std::optional<TDecodedPicture> DrawnMetafile_;
    std::optional<std::vector<std::uint8_t>> PngBeside_;
    mutable std::optional<TPixelSize> PixelSize_;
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
