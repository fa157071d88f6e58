#pragma once
// Every embedded object of one document, found by its 32-bit id, and the
// pictures queued for drawing at idle time.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/doc_object.h"
#include "model/object_draw_record.h"

class TDocument;
class TImageBudget;

// Packed, uncompressed metafile bytes a document may hold before new ones are compressed.
inline constexpr std::int64_t kUncompressedMetafileLimit = 4194304;

class TObjectManager {
public:
    TObjectManager(TDocument& doc, TImageBudget& budget);
    ~TObjectManager();
    TObjectManager(const TObjectManager&) = delete;
    TObjectManager& operator=(const TObjectManager&) = delete;

    TDocument& Doc() const { return Doc_; }
    TImageBudget& Budget() const { return Budget_; }

    // Takes the object and gives it a new id, which is returned; ids are never
    // reused, so a stale tag cannot name another object. A live image is
    // counted, and packed at once when the budget is exceeded; a packed
    // metafile is compressed when the document holds too many uncompressed bytes.
    std::int32_t AddObject(std::unique_ptr<TDocObject> object);
    // Uncounts a live image, drops the object's queued repaints and frees it.
    void RemoveObject(TDocObject& object);
    // The same without freeing it: the object leaves for another document's manager.
    std::unique_ptr<TDocObject> TakeObject(TDocObject& object);

    // The object with this id, or null (ids come from tags, i.e. from files).
    TDocObject* ObjectById(std::int32_t id) const;
    std::int32_t ObjectCount() const { return std::int32_t(Objects_.size()); }
    TDocObject& GetObjects(std::int32_t i) const;

    // The live image with the smallest use count, other than `except`'s; null when none.
    TDocObject* LeastUsedLiveImage(const TDocObject* except) const;

    // Replaces any command queued for the same object by this one, stamped with the document's zoom.
    void QueueRepaint(const TObjectDrawRecord& record);
    const std::vector<TObjectDrawRecord>& RepaintQueue() const { return RepaintQueue_; }
    void DropRepaintsFrom(std::int32_t parIndex);
    void DropRepaint(std::int32_t parIndex, std::int32_t lineIndex);
    void ClearRepaintQueue() { RepaintQueue_.clear(); }
    // Empties the queue, giving back the commands still valid at the document's
    // zoom; those of an older zoom are obsolete and dropped.
    std::vector<TObjectDrawRecord> TakeRepaints();

private:
    std::int64_t UncompressedMetafileBytes() const;
    void DropRepaintsOf(const TDocObject& object);

    TDocument& Doc_;
    TImageBudget& Budget_;
    std::vector<std::unique_ptr<TDocObject>> Objects_;
    std::unordered_map<std::int32_t, TDocObject*> ById_;
    std::int32_t NextId_ = 1;
    std::vector<TObjectDrawRecord> RepaintQueue_;
};
