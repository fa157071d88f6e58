/*
 * Keeps one image either packed, as file bytes, or live, as a decoded bitmap or metafile data, and
 * moves it between the two. The setters clear the old state first, SetLiveFor and MakeLive unpack,
 * and MakePacked drops the live data, encoding it first when no packed bytes remain. Packed bytes
 * may stay beside a live bitmap, which can then be a shrunk copy of the full picture they hold.
 * While the image is live and its owner has a manager, LiveSize_ is counted in that manager's
 * budget, so changes to live data must keep that count in step.
 */
#include "model/doc_object_image.h"

#include <utility>

#include "foundation/errors.h"
#include "model/doc_object.h"
#include "model/image_budget.h"
#include "model/object_manager.h"
#include "platform/compression.h"
#include "platform/picture_format.h"
#include "platform/png_codec.h"

// Small or palette pictures get level 3, larger ones of other depths level 2. At 24 bits, 50 x 50
// is exactly 2500 pixels and still takes 3, while 51 x 50 takes 2.
int PngPackingLevel(const TDecodedPicture& bitmap) {
    const int depth = bitmap.SourceBitsPerPixel;
    const bool palette = depth == 1 || depth == 4 || depth == 8;
    return std::int64_t{bitmap.Width} * bitmap.Height > 2500 && !palette ? 2 : 3;
}

// The size follows the depth of the source, not the decoded pixels that MemorySize counts at 4
// bytes each. 100 x 100 gives 1250 at 1 bit, 10000 at 8 and 30000 at 24 or 32.
std::int64_t BitmapLiveSize(const TDecodedPicture& bitmap) {
    const std::int64_t pixels = std::int64_t{bitmap.Width} * bitmap.Height;
    switch (bitmap.SourceBitsPerPixel) {
    case 1: return pixels / 8;
    case 4: return pixels / 2;
    case 8: return pixels;
    case 16: return pixels * 2;
    default: return pixels * 3;
    }
}

void TDocObjectImage::CountIn(bool counting) const {
    TObjectManager* manager = Owner.Manager();
    // A packed image counts nothing, so callers must uncount before they set IsPacked_ and count
    // only after they clear it.
    if (manager == nullptr || IsPacked_) return;
    if (counting)
        manager->Budget().CountLiveImage(LiveSize_);
    else
        manager->Budget().UncountLiveImage(LiveSize_);
}

void TDocObjectImage::Clear() {
    // Must come first, while IsPacked_ and LiveSize_ still describe what was counted. Kind_ is
    // left for the setters to change.
    CountIn(false);
    IsPacked_ = true;
    IsWinMetafile_ = false;
    IsCompressed_ = false;
    RasterFile_ = TPictureFormat::Png;
    UncompressedSize_ = 0;
    MetafilePict_ = {};
    Packed_.reset();
    MetafileBits_.reset();
    Bitmap_.reset();
    DrawnMetafile_.reset();
    PngBeside_.reset();
    PixelSize_.reset();
    RenderedPng_.reset();
    LiveSize_ = 0;
}

void TDocObjectImage::SetMetafileBytes(std::vector<std::uint8_t> bytes, bool isWinMetafile,
                                       const TMetafilePict& pict, std::uint64_t compressedFrom) {
    Clear();
    Kind_ = ikMetafile;
    IsWinMetafile_ = isWinMetafile;
    MetafilePict_ = pict;
    IsCompressed_ = compressedFrom > 0;
    UncompressedSize_ = compressedFrom;
    Packed_ = std::move(bytes);
}

void TDocObjectImage::SetPngBytes(std::vector<std::uint8_t> png) {
    Clear();
    Kind_ = ikBitmap;
    Packed_ = std::move(png);
}

void TDocObjectImage::SetPictureFile(std::vector<std::uint8_t> file, TPictureFormat format) {
    Clear();
    Kind_ = ikBitmap;
    RasterFile_ = format;
    Packed_ = std::move(file);
}

void TDocObjectImage::SetLiveBitmap(TDecodedPicture bitmap) {
    Clear();
    Kind_ = ikBitmap;
    Bitmap_ = std::move(bitmap);
    IsPacked_ = false;
    LiveSize_ = ComputeLiveSize();
    CountIn(true);
}

std::span<const std::uint8_t> TDocObjectImage::PackedBytes() const {
    if (!Packed_) return {};
    return *Packed_;
}

std::int64_t TDocObjectImage::PackedSize() const { return Packed_ ? std::int64_t(Packed_->size()) : 0; }

std::span<const std::uint8_t> TDocObjectImage::JpegData() const {
    if (!IsJpeg() || !Packed_) return {};
    return *Packed_;
}

std::vector<std::uint8_t> TDocObjectImage::OriginalBytes() const {
    // Packed bytes win over the bitmap, which may be a shrunk copy. A PNG is encoded only when
    // nothing else is held.
    if (Packed_) return IsCompressed_ ? DecompressBytes(*Packed_, UncompressedSize_) : *Packed_;
    if (MetafileBits_) return *MetafileBits_;
    if (PngBeside_) return *PngBeside_;
    if (Bitmap_) return EncodePng(*Bitmap_, PngPackingLevel(*Bitmap_));
    return {};
}

std::span<const std::uint8_t> TDocObjectImage::PngBytes() {
    if (Kind_ != ikBitmap) return {};
    if (Packed_ && RasterFile_ == TPictureFormat::Png) return *Packed_;
    if (!PngBeside_) {
        // A picture packed in another format is decoded at full size once, and its PNG is kept for
        // later calls. The returned span points into a member, so it must not be used after the
        // image is cleared or replaced.
        const TDecodedPicture pixels = FullPixels();
        PngBeside_ = EncodePng(pixels, PngPackingLevel(pixels));
    }
    return *PngBeside_;
}

TPixelSize TDocObjectImage::PixelSize() const {
    if (Kind_ != ikBitmap) return {};
    if (!PixelSize_) {
        // The packed bytes are asked first because a live bitmap beside them may be smaller than
        // the picture.
        if (Packed_)
            PixelSize_ = ReadPictureSize(*Packed_);
        else if (Bitmap_)
            PixelSize_ = TPixelSize{Bitmap_->Width, Bitmap_->Height};
        else
            return {};
    }
    return *PixelSize_;
}

TDecodedPicture TDocObjectImage::FullPixels() const {
    if (Kind_ != ikBitmap) RaisePictureError("Picture", "a metafile has no pixels of its own");
    if (Bitmap_ && (!Packed_ || TPixelSize{Bitmap_->Width, Bitmap_->Height} == PixelSize())) return *Bitmap_;
    if (!Packed_) RaisePictureError("Picture", "the picture holds no data");
    return DecodePicture(*Packed_);
}

void TDocObjectImage::CompressPackedMetafile() {
    if (Kind_ != ikMetafile || !Packed_ || IsCompressed_) return;
    std::vector<std::uint8_t> compressed = CompressBytes(*Packed_, kPictureCompressionLevel);
    // The size has to be taken before the bytes are replaced, since DecompressBytes is given it
    // later.
    UncompressedSize_ = Packed_->size();
    Packed_ = std::move(compressed);
    IsCompressed_ = true;
}

const std::vector<std::uint8_t>* TDocObjectImage::RenderedPng(int width, int height) const {
    if (!RenderedPng_ || RenderedPng_->Width != width || RenderedPng_->Height != height) return nullptr;
    return &RenderedPng_->Png;
}

void TDocObjectImage::KeepRenderedPng(int width, int height, std::vector<std::uint8_t> png) {
    RenderedPng_ = TRenderedPng{width, height, std::move(png)};
}

std::int64_t TDocObjectImage::ComputeLiveSize() const {
    if (Kind_ == ikMetafile) {
        const std::int64_t drawn = DrawnMetafile_ ? BitmapLiveSize(*DrawnMetafile_) : 0;
        return (MetafileBits_ ? std::int64_t(MetafileBits_->size()) : 0) + drawn;
    }
    if (Bitmap_) return BitmapLiveSize(*Bitmap_);
    return 0;
}

std::int64_t TDocObjectImage::MemorySize() const {
    std::int64_t size = std::int64_t(sizeof(*this)) + PackedSize();
    if (PngBeside_) size += std::int64_t(PngBeside_->size());
    if (RenderedPng_) size += std::int64_t(RenderedPng_->Png.size());
    if (MetafileBits_) size += std::int64_t(MetafileBits_->size());
    if (Bitmap_) size += std::int64_t(Bitmap_->Pixels.size() * sizeof(std::uint32_t));
    if (DrawnMetafile_) size += std::int64_t(DrawnMetafile_->Pixels.size() * sizeof(std::uint32_t));
    return size;
}

bool TDocObjectImage::SetPacked(bool packed, bool force) {
    if (packed == IsPacked_) return true;
    if (packed) {
        MakePacked();
        return true;
    }
    return SetLiveFor({}, force);
}

bool TDocObjectImage::SetLiveFor(TPixelSize drawn, bool force) {
    if (!IsPacked_) {
        // Without packed bytes the bitmap is the only copy, so it is not shrunk here.
        if (Kind_ != ikBitmap || !Packed_) return true;
        const TPixelSize wanted = ShrunkSize(PixelSize(), drawn);
        const TPixelSize live{Bitmap_->Width, Bitmap_->Height};
        if (live == wanted) return true;
        // A live 800 x 600 bitmap is shrunk directly to 400 x 300, but 1600 x 1200 is decoded
        // again from the packed bytes, since the live copy lacks the detail.
        if (live.Width >= wanted.Width && live.Height >= wanted.Height) {
            ReplaceBitmap(ShrinkPicture(*Bitmap_, wanted));
        } else {
            ReplaceBitmap(DecodePictureAtSize(*Packed_, wanted));
        }
        return true;
    }
    TObjectManager* manager = Owner.Manager();
    // Only unpacking can be refused for the budget, and then nothing has changed; refitting a
    // bitmap that is already live is not checked.
    if (!force && manager != nullptr && manager->Budget().ImageCacheOverBudget()) return false;
    MakeLive(drawn);
    return true;
}

// The old size is uncounted before `change` and the new one counted after it. An exception in
// between would leave the image uncounted, so callers decode or decompress beforehand.
template <typename Change>
void TDocObjectImage::Recount(Change change) {
    CountIn(false);
    change();
    LiveSize_ = ComputeLiveSize();
    CountIn(true);
}

void TDocObjectImage::ReplaceBitmap(TDecodedPicture bitmap) {
    Recount([&] { Bitmap_ = std::move(bitmap); });
}

const TDecodedPicture* TDocObjectImage::DrawnMetafile(TPixelSize size) const {
    if (!DrawnMetafile_ || TPixelSize{DrawnMetafile_->Width, DrawnMetafile_->Height} != size) return nullptr;
    return &*DrawnMetafile_;
}

void TDocObjectImage::KeepDrawnMetafile(TDecodedPicture drawn) {
    if (!MetafileBits_) return;
    Recount([&] {
        DrawnMetafile_ = std::move(drawn);
        // Packed_ is empty here only for an uncompressed metafile, so IsCompressed_ is already
        // false and fits the bits moved in. The reset after it is needed because a moved-from
        // optional still holds a value.
        if (!Packed_) Packed_ = std::move(MetafileBits_);
        MetafileBits_.reset();
    });
}

// A live metafile may lack its bits, because KeepDrawnMetafile gives them up for the drawing; this
// call rebuilds them from the packed bytes.
const std::vector<std::uint8_t>* TDocObjectImage::ExpandedMetafile() {
    if (IsPacked_ || Kind_ != ikMetafile) return nullptr;
    if (!MetafileBits_) {
        std::vector<std::uint8_t> bits = LiveMetafileBits();
        Recount([&] {
            MetafileBits_ = std::move(bits);
            // Uncompressed packed bytes would only be a second copy.
            if (!IsCompressed_) Packed_.reset();
        });
    }
    return &*MetafileBits_;
}

// The metafile bits to go live with, checked to be a metafile of the kind the
// image says, since nothing else would notice until drawing.
std::vector<std::uint8_t> TDocObjectImage::LiveMetafileBits() const {
    std::vector<std::uint8_t> bits = IsCompressed_ ? DecompressBytes(*Packed_, UncompressedSize_) : *Packed_;
    const TPictureFormat expected = IsWinMetafile_ ? TPictureFormat::WinMetafile : TPictureFormat::EnhMetafile;
    if (SniffPictureFormat(bits) != expected)
        RaisePictureError("Picture", IsWinMetafile_ ? "the data is not a Windows metafile"
                                                    : "the data is not an enhanced metafile");
    return bits;
}

void TDocObjectImage::MakeLive(TPixelSize drawn) {
    if (!Packed_) RaisePictureError("Picture", "the picture holds no data");
    if (Kind_ == ikMetafile) {
        MetafileBits_ = LiveMetafileBits();
        // Uncompressed bytes now live in the metafile; compressed ones stay so
        // that packing again needs no new compression.
        if (!IsCompressed_) Packed_.reset();
    } else {
        const TPixelSize wanted = ShrunkSize(PixelSize(), drawn);
        Bitmap_ = DecodePictureAtSize(*Packed_, wanted);
    }
    // Cleared only after decoding has succeeded, so a failure leaves the image packed, and before
    // CountIn, which ignores packed images.
    IsPacked_ = false;
    LiveSize_ = ComputeLiveSize();
    CountIn(true);
}

void TDocObjectImage::MakePacked() {
    if (!Packed_) {
        if (Kind_ == ikMetafile) {
            // The bits are kept as they are, Windows metafile or enhanced, so
            // that the picture is written back as it came.
            Packed_ = CompressBytes(*MetafileBits_, kPictureCompressionLevel);
            UncompressedSize_ = MetafileBits_->size();
            IsCompressed_ = true;
        } else if (PngBeside_) {
            // Only SetLiveBitmap leaves a bitmap without packed bytes, and its Clear set
            // RasterFile_ to PNG, which is what this branch and the next store.
            Packed_ = std::move(PngBeside_);
            PngBeside_.reset();
        } else {
            Packed_ = EncodePng(*Bitmap_, PngPackingLevel(*Bitmap_));
        }
    }
    // Uncounts while IsPacked_ is still false and LiveSize_ still holds the counted value; done
    // later, the budget would keep the old amount.
    CountIn(false);
    MetafileBits_.reset();
    Bitmap_.reset();
    DrawnMetafile_.reset();
    IsPacked_ = true;
    LiveSize_ = 0;
}
