/*
 * Checks how a document's object manager owns its objects, queues their repaints and keeps their
 * images within limits. Adding an object gives it an id and counts its image if live; removing it
 * undoes the count and drops its queued repaints. Queued commands carry the zoom they were made
 * at, which later decides whether they are still worth painting. Live images count toward a
 * budget, while metafile bytes have a separate limit that leads to compression.
 */
#include "model/object_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/errors.h"
#include "model/object_fixture.h"
#include "support/metafile_fixture.h"

namespace {

// Zoom is left unset because QueueRepaint fills it in from the document.
TObjectDrawRecord Record(TDocObject& object, std::int32_t par, std::int32_t line, std::int32_t left = 0) {
    TObjectDrawRecord r;
    r.Object = &object;
    r.ParIndex = par;
    r.LineIndex = line;
    r.Left = left;
    return r;
}

// Size is the total length wanted. It must be at least that of the bare metafile, since the
// subtraction is unsigned and would wrap round to a huge value.
std::unique_ptr<TDocPicture> MetafilePicture(std::size_t size) {
    auto picture = std::make_unique<TDocPicture>();
    picture->Image.SetMetafileBytes(BareWinMetafile(size - BareWinMetafile().size()), true);
    return picture;
}

}  // namespace

TEST_F(ObjectsTest, IdsAreUniqueResolvableAndNeverReused) {
    std::set<std::int32_t> ids;
    std::vector<TDocObject*> objects;
    for (int i = 0; i < 5; ++i) {
        // The cast gives both branches a common type; the two unique_ptr types would not convert
        // to each other.
        const std::int32_t id = Manager.AddObject(i % 2 ? std::unique_ptr<TDocObject>(PngPicture())
                                                        : std::make_unique<TDocOLEObject>());
        EXPECT_GT(id, 0);
        EXPECT_TRUE(ids.insert(id).second) << id;
        TDocObject* object = Manager.ObjectById(id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Id(), id);
        EXPECT_EQ(object->Doc(), &Doc);
        EXPECT_EQ(object->Manager(), &Manager);
        objects.push_back(object);
    }
    // Saved first, because the pointer in "objects" must not be used once the object is removed.
    const std::int32_t removed = objects[2]->Id();
    Manager.RemoveObject(*objects[2]);
    EXPECT_EQ(Manager.ObjectById(removed), nullptr);
    EXPECT_EQ(Manager.ObjectCount(), 4);
    // The set still holds the removed id, so this also shows that the id is not handed out again.
    EXPECT_FALSE(ids.count(Manager.AddObject(PngPicture())));
    EXPECT_EQ(Manager.ObjectById(0), nullptr);
    EXPECT_EQ(Manager.ObjectById(-1), nullptr);
    // Four objects were left and one was added, so the valid indexes are 0 to 4 and 5 is just past
    // the end.
    EXPECT_THROW(Manager.GetObjects(5), EGeneralError);
}

TEST_F(ObjectsTest, ForeignObjectsAreRefused) {
    TDocument other(TDocumentMode::Hidden);
    // This object has a valid id, but in another document's manager; belonging to this manager is
    // what counts.
    TDocObject& foreign = *other.Objects().ObjectById(other.Objects().AddObject(PngPicture()));
    EXPECT_THROW(Manager.RemoveObject(foreign), EGeneralError);
    EXPECT_THROW(Manager.QueueRepaint(Record(foreign, 0, 0)), EGeneralError);
    EXPECT_THROW(Manager.AddObject(nullptr), EGeneralError);
}

TEST_F(ObjectsTest, RemovingAnObjectDropsItsQueuedRepaints) {
    TDocObject& a = Add(PngPicture());
    TDocObject& b = Add(PngPicture());
    Manager.QueueRepaint(Record(a, 0, 0));
    Manager.QueueRepaint(Record(b, 1, 0));
    // Queued records hold plain pointers, so a record left behind would point to a removed object.
    Manager.RemoveObject(a);
    ASSERT_EQ(Manager.RepaintQueue().size(), 1u);
    EXPECT_EQ(Manager.RepaintQueue()[0].Object, &b);
}

TEST_F(ObjectsTest, RequeuingKeepsOnlyTheNewestCommand) {
    TDocObject& a = Add(PngPicture());
    TDocObject& b = Add(PngPicture());
    Doc.Zoom = 150;
    Manager.QueueRepaint(Record(a, 0, 0, 10));
    Manager.QueueRepaint(Record(b, 0, 1));
    // The older command for "a" is dropped and the new one joins the end, which moves "b" to the
    // front.
    Manager.QueueRepaint(Record(a, 0, 0, 20));
    ASSERT_EQ(Manager.RepaintQueue().size(), 2u);
    EXPECT_EQ(Manager.RepaintQueue()[1].Object, &a);
    EXPECT_EQ(Manager.RepaintQueue()[1].Left, 20);
    EXPECT_EQ(Manager.RepaintQueue()[1].Zoom, 150);
}

TEST_F(ObjectsTest, RepaintsOfAnOldZoomAreObsolete) {
    TDocObject& a = Add(PngPicture());
    TDocObject& b = Add(PngPicture());
    Manager.QueueRepaint(Record(a, 0, 0));
    Doc.Zoom = 200;
    Manager.QueueRepaint(Record(b, 1, 0));
    // Only commands made at the current zoom of 200 are returned, but the whole queue is emptied,
    // so the stale one for "a" is gone as well.
    const auto current = Manager.TakeRepaints();
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].Object, &b);
    EXPECT_TRUE(Manager.RepaintQueue().empty());
}

TEST_F(ObjectsTest, DroppingRepaintsByParagraphAndLine) {
    std::vector<TDocObject*> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(&Add(PngPicture()));
    const auto queueAll = [&] {
        Manager.ClearRepaintQueue();
        // The five records land on paragraph and line (0,0), (0,1), (1,0), (1,1) and (2,0).
        for (int i = 0; i < 5; ++i) Manager.QueueRepaint(Record(*objects[std::size_t(i)], i / 2, i % 2));
    };
    const auto pars = [&] {
        std::vector<std::pair<int, int>> left;
        for (const auto& r : Manager.RepaintQueue()) left.emplace_back(r.ParIndex, r.LineIndex);
        return left;
    };
    queueAll();
    // Drops paragraph 1 and everything after it, whereas DropRepaint below removes a single line
    // and keeps its neighbours.
    Manager.DropRepaintsFrom(1);
    EXPECT_EQ(pars(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));
    queueAll();
    Manager.DropRepaint(1, 0);
    EXPECT_EQ(pars(), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {2, 0}}));
    Manager.ClearRepaintQueue();
    EXPECT_TRUE(pars().empty());
}

TEST_F(ObjectsTest, LiveImagesAreCountedWhileInTheDocument) {
    TDocObject& live = Add(LivePicture(10, 10));
    EXPECT_EQ(Budget.CachedImageCount(), 1);
    // Three bytes a pixel with no row padding: 10 * 10 * 3 = 300. The second picture adds 20 * 10
    // * 3 = 600, but only once it is unpacked.
    EXPECT_EQ(Budget.CachedImageBytes(), 300);
    TDocObject& picture = Add(PngPicture(20, 10));
    EXPECT_EQ(Budget.CachedImageCount(), 1);
    ASSERT_TRUE(picture.Image.SetPacked(false));
    EXPECT_EQ(Budget.CachedImageCount(), 2);
    EXPECT_EQ(Budget.CachedImageBytes(), 900);
    Manager.RemoveObject(live);
    EXPECT_EQ(Budget.CachedImageCount(), 1);
    ASSERT_TRUE(picture.Image.SetPacked(true));
    EXPECT_EQ(Budget.CachedImageCount(), 0);
    EXPECT_EQ(Budget.CachedImageBytes(), 0);
}

TEST_F(ObjectsTest, ALiveImageAddedOverBudgetIsPackedAtOnce) {
    // This fills the budget exactly, so the 300 bytes of the next image are what exceed it.
    Budget.CountLiveImage(kMaxCachedImageBytes);
    TDocObject& live = Add(LivePicture(10, 10));
    EXPECT_TRUE(live.Image.IsPacked());
    // The picture was made from a bitmap alone, so packing has to encode it first or its content
    // would be lost.
    EXPECT_TRUE(live.Image.HasPackedBytes());
    // The one image still counted is the entry registered by hand above.
    EXPECT_EQ(Budget.CachedImageCount(), 1);
    Budget.UncountLiveImage(kMaxCachedImageBytes);
}

TEST_F(ObjectsTest, MetafilesAreCompressedOnceTheDocumentHoldsTooManyBytes) {
    TDocObject& first = Add(MetafilePicture(kUncompressedMetafileLimit - 1000));
    // Brings the total to exactly the limit, which is still allowed.
    TDocObject& fits = Add(MetafilePicture(1000));
    EXPECT_FALSE(first.Image.IsCompressed());
    EXPECT_FALSE(fits.Image.IsCompressed());
    const auto original = BareWinMetafile(2);
    // Only the newcomer that passes the limit is compressed; metafiles already held stay as they
    // are. It is built to the length of "original" so that its restored bytes can be compared with
    // it.
    TDocObject& over = Add(MetafilePicture(original.size()));
    EXPECT_TRUE(over.Image.IsCompressed());
    EXPECT_EQ(over.Image.UncompressedSize(), original.size());
    EXPECT_EQ(over.Image.OriginalBytes(), original);
    EXPECT_FALSE(first.Image.IsCompressed());
}

TEST(ObjectManager, EveryDocumentHasOneCountingInTheSharedBudget) {
    // The shared budget outlives single tests, so the checks compare against its starting count
    // instead of zero.
    const std::int32_t before = SharedImageBudget().CachedImageCount();
    {
        TDocument doc(TDocumentMode::Hidden);
        EXPECT_EQ(&doc.Objects().Doc(), &doc);
        EXPECT_EQ(&doc.Objects().Budget(), &SharedImageBudget());
        doc.Objects().AddObject(LivePicture(4, 4));
        EXPECT_EQ(SharedImageBudget().CachedImageCount(), before + 1);
    }
    // Destroying the document must give back the count of an image that was never removed by hand.
    EXPECT_EQ(SharedImageBudget().CachedImageCount(), before);
}
