#pragma once
// How many decoded object images all open documents hold, and the two
// decisions that keep their memory in bounds: whether another image may be
// decoded, and whether an image just drawn may stay decoded.
#include <cstdint>
#include <vector>

#include "platform/picture_resampling.h"

class TDocObject;
class TObjectManager;

inline constexpr std::int32_t kMaxCachedImages = 96;
inline constexpr std::int64_t kMaxCachedImageBytes = 8388608;

class TImageBudget {
public:
    TImageBudget() = default;
    TImageBudget(const TImageBudget&) = delete;
    TImageBudget& operator=(const TImageBudget&) = delete;

    std::int32_t CachedImageCount() const { return CachedImageCount_; }
    std::int64_t CachedImageBytes() const { return CachedImageBytes_; }
    void CountLiveImage(std::int64_t liveSize);
    void UncountLiveImage(std::int64_t liveSize);

    // Too many live images, or too many bytes in them: no image may become live
    // unless drawing forces it, and a live image added to a document is packed.
    bool ImageCacheOverBudget() const;

    // Called after `object` was drawn and its use counted: true when it may stay
    // live (possibly because the least used image elsewhere was packed to make
    // room); false when the caller should pack `object`'s own image.
    bool ReleaseImageFor(TDocObject& object);

    const TDocObject* LastPaintedImage() const { return LastPaintedImage_; }
    void SetLastPaintedImage(const TDocObject* object) { LastPaintedImage_ = object; }
    // An object about to be freed is no longer remembered.
    void Forget(const TDocObject& object);

    // While an image is being rebuilt, no image is packed behind its back.
    bool ImageRebuilding = false;

    // Object managers in the order of their documents; each registers itself.
    void Register(TObjectManager& manager);
    void Unregister(TObjectManager& manager);

private:
    TDocObject* LeastUsedImageElsewhere(const TDocObject& except) const;

    std::int32_t CachedImageCount_ = 0;
    std::int64_t CachedImageBytes_ = 0;
    const TDocObject* LastPaintedImage_ = nullptr;
    std::vector<TObjectManager*> Managers_;
};

// The largest size of `drawn`'s shape whose live bitmap the budget can hold
// (at 3 bytes a pixel, the most a bitmap is counted at): a picture shown
// larger is decoded at this size and enlarged, so that it stays live between
// paints instead of being decoded again for each.
TPixelSize WithinImageBudget(TPixelSize drawn);

// The budget every document's object manager counts in.
TImageBudget& SharedImageBudget();
