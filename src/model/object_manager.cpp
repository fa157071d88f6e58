/*
 * Owns a document's objects and keeps three views of them in step: the owning list, the id map and
 * the queue of pending repaints. Objects enter through AddObject and leave through TakeObject,
 * which also keep the shared image budget's totals right. Repaints wait in the queue until
 * TakeRepaints hands over those still matching the document's zoom.
 */
#include "model/object_manager.h"

#include <algorithm>
#include <limits>

#include "foundation/errors.h"
#include "model/document.h"
#include "model/image_budget.h"

TObjectManager::TObjectManager(TDocument& doc, TImageBudget& budget) : Doc_(doc), Budget_(budget) {
    Budget_.Register(*this);
}

// Objects leave one by one through RemoveObject so that their live images are taken off the shared
// totals; the budget must therefore outlive the manager.
TObjectManager::~TObjectManager() {
    while (!Objects_.empty()) RemoveObject(*Objects_.back());
    Budget_.Unregister(*this);
}

std::int32_t TObjectManager::AddObject(std::unique_ptr<TDocObject> object) {
    if (!object) throw EGeneralError("No object to add - TObjectManager.AddObject");
    if (object->Manager_ != nullptr) throw EGeneralError("Object belongs to a document - TObjectManager.AddObject");
    // Refusing here keeps the increment below from overflowing. All three checks come before any
    // change, and a refused object is freed with the parameter.
    if (NextId_ == std::numeric_limits<std::int32_t>::max())
        throw EGeneralError("Too many objects - TObjectManager.AddObject");
    TDocObject& added = *object;
    ById_.reserve(ById_.size() + 1);
    Objects_.push_back(std::move(object));
    added.Id_ = NextId_++;
    added.Doc_ = &Doc_;
    added.Manager_ = this;
    ById_.emplace(added.Id_, &added);
    TDocObjectImage& image = added.Image;
    if (!image.IsPacked()) {
        Budget_.CountLiveImage(image.LiveSize());
        // The new image is already counted, so it is packed if it takes the total over: 8000000
        // bytes plus 500000 exceeds 8388608.
        if (Budget_.ImageCacheOverBudget()) image.SetPacked(true);
    } else if (image.Kind() == ikMetafile && !image.IsCompressed() &&
               UncompressedMetafileBytes() > kUncompressedMetafileLimit) {
        // The sum already includes this object, and only the new metafile is compressed, not those
        // added earlier.
        image.CompressPackedMetafile();
    }
    return added.Id_;
}

// The returned pointer is discarded, which frees the object.
void TObjectManager::RemoveObject(TDocObject& object) { TakeObject(object); }

std::unique_ptr<TDocObject> TObjectManager::TakeObject(TDocObject& object) {
    const auto found = std::find_if(Objects_.begin(), Objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (found == Objects_.end()) throw EGeneralError("Object not in this document - TObjectManager.RemoveObject");
    if (!object.Image.IsPacked()) Budget_.UncountLiveImage(object.Image.LiveSize());
    // The budget and the repaint queue hold plain pointers to the object, which must not remain
    // once it leaves.
    Budget_.Forget(object);
    DropRepaintsOf(object);
    ById_.erase(object.Id_);
    // Detached first, so that freeing it counts nothing a second time.
    object.Manager_ = nullptr;
    object.Doc_ = nullptr;
    // Moved out before the erase, which would otherwise free the object.
    std::unique_ptr<TDocObject> taken = std::move(*found);
    Objects_.erase(found);
    return taken;
}

TDocObject* TObjectManager::ObjectById(std::int32_t id) const {
    const auto found = ById_.find(id);
    return found == ById_.end() ? nullptr : found->second;
}

TDocObject& TObjectManager::GetObjects(std::int32_t i) const {
    CheckIndex(i, ObjectCount(), "Object", "TObjectManager", "GetObjects");
    return *Objects_[std::size_t(i)];
}

std::int64_t TObjectManager::UncompressedMetafileBytes() const {
    std::int64_t total = 0;
    for (const auto& object : Objects_) {
        const TDocObjectImage& image = object->Image;
        if (image.Kind() == ikMetafile && image.HasPackedBytes() && !image.IsCompressed()) total += image.PackedSize();
    }
    return total;
}

TDocObject* TObjectManager::LeastUsedLiveImage(const TDocObject* except) const {
    TDocObject* least = nullptr;
    for (const auto& object : Objects_) {
        if (object.get() == except || object->Image.IsPacked()) continue;
        // The strict comparison keeps the earliest object on a tie, whereas the budget prefers the
        // later document.
        if (least == nullptr || object->Image.UseCount < least->Image.UseCount) least = object.get();
    }
    return least;
}

void TObjectManager::DropRepaintsOf(const TDocObject& object) {
    std::erase_if(RepaintQueue_, [&](const TObjectDrawRecord& r) { return r.Object == &object; });
}

void TObjectManager::QueueRepaint(const TObjectDrawRecord& record) {
    if (record.Object == nullptr || record.Object->Manager() != this)
        throw EGeneralError("Object not in this document - TObjectManager.QueueRepaint");
    // At most one record per object stays queued, and the newest goes to the end.
    DropRepaintsOf(*record.Object);
    RepaintQueue_.push_back(record);
    // Overwrites the caller's zoom, since TakeRepaints compares this value.
    RepaintQueue_.back().Zoom = Doc_.Zoom;
}

void TObjectManager::DropRepaintsFrom(std::int32_t parIndex) {
    // Records with the default ParIndex of -1 survive when parIndex is 0 or more.
    std::erase_if(RepaintQueue_, [&](const TObjectDrawRecord& r) { return r.ParIndex >= parIndex; });
}

void TObjectManager::DropRepaint(std::int32_t parIndex, std::int32_t lineIndex) {
    std::erase_if(RepaintQueue_,
                  [&](const TObjectDrawRecord& r) { return r.ParIndex == parIndex && r.LineIndex == lineIndex; });
}

std::vector<TObjectDrawRecord> TObjectManager::TakeRepaints() {
    std::vector<TObjectDrawRecord> current;
    for (const TObjectDrawRecord& r : RepaintQueue_)
        if (r.Zoom == Doc_.Zoom) current.push_back(r);
    RepaintQueue_.clear();
    return current;
}
