/*
 * Keeps a count and a byte total of live images for the registered object managers, and when
 * either passes its limit decides whether the image just drawn or a less used one gives way. The
 * totals follow the callers: an image counted in must be counted out again with the same size, or
 * the budget drifts for all documents. To find an image to pack, it asks the managers in the order
 * they registered.
 */
#include "model/image_budget.h"

#include <algorithm>
#include <cmath>

#include "model/doc_object.h"
#include "model/object_manager.h"

void TImageBudget::CountLiveImage(std::int64_t liveSize) {
    ++CachedImageCount_;
    CachedImageBytes_ += liveSize;
}

void TImageBudget::UncountLiveImage(std::int64_t liveSize) {
    --CachedImageCount_;
    CachedImageBytes_ -= liveSize;
}

bool TImageBudget::ImageCacheOverBudget() const {
    return CachedImageCount_ > kMaxCachedImages || CachedImageBytes_ > kMaxCachedImageBytes;
}

void TImageBudget::Forget(const TDocObject& object) {
    if (LastPaintedImage_ == &object) LastPaintedImage_ = nullptr;
}

void TImageBudget::Register(TObjectManager& manager) { Managers_.push_back(&manager); }

void TImageBudget::Unregister(TObjectManager& manager) { std::erase(Managers_, &manager); }

// Each document's least used live image; of those the least used overall, the
// later document winning a tie.
TDocObject* TImageBudget::LeastUsedImageElsewhere(const TDocObject& except) const {
    TDocObject* least = nullptr;
    for (const TObjectManager* manager : Managers_) {
        TDocObject* candidate = manager->LeastUsedLiveImage(&except);
        if (candidate != nullptr && (least == nullptr || candidate->Image.UseCount <= least->Image.UseCount))
            least = candidate;
    }
    return least;
}

bool TImageBudget::ReleaseImageFor(TDocObject& object) {
    if (ImageRebuilding || !ImageCacheOverBudget()) return true;
    TDocObject* least = LeastUsedImageElsewhere(object);
    // An image drawn twice running may displace the least used one whatever the counts. Otherwise
    // only a strictly smaller count gives way: at 3 against 3 the drawn image is packed.
    if (least != nullptr && (&object == LastPaintedImage_ || least->Image.UseCount < object.Image.UseCount)) {
        least->Image.SetPacked(true);
        return true;
    }
    return false;
}

TPixelSize WithinImageBudget(TPixelSize drawn) {
    constexpr std::int64_t kMaxPixels = kMaxCachedImageBytes / 3;
    const std::int64_t pixels = std::int64_t(drawn.Width) * drawn.Height;
    if (pixels <= kMaxPixels) return drawn;
    // The area shrinks by the ratio, so each side shrinks by its root: 4000 x 3000 against 2796202
    // pixels gives about 0.4827, hence 1930 x 1448. Truncating keeps the product within the limit.
    const double factor = std::sqrt(double(kMaxPixels) / double(pixels));
    return {std::max(1, int(drawn.Width * factor)), std::max(1, int(drawn.Height * factor))};
}

TImageBudget& SharedImageBudget() {
    static TImageBudget budget;
    return budget;
}
