// The particle task: a set built from a resource table and played at the spawning record's place, refused
// data that makes no task, an empty set that draws nothing, and a shared set that outlives the task.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/hPerticle.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/game2/EffectImageWriter.h"
#include "support/ravav/RslWriter.h"

namespace {

class hPerticleTest : public EffectDrawFixture {
protected:
    // A resource table whose entry 0 holds the particle data block.
    RslTable* TableOf(const Bytes& block)
    {
        // Two levels are written: an inner list holding the block, and an outer table that carries
        // this list as its entry 0.
        RslWriter images, table;
        images.Item("effect", block);
        table.Table("EFFECT", images);
        // The table is opened on this image, so the image is kept in the fixture. Another call
        // replaces it, which means a table returned earlier must not be used afterwards.
        image = std::make_unique<AlignedImage>(table.Build(true));
        return RslTable::Open(image->data(), image->size);
    }

    std::unique_ptr<AlignedImage> image;
};

TEST_F(hPerticleTest, ASetFromATableEmitsAtTheRecordsPlaceEveryTick)
{
    EffectImageWriter writer;
    writer.bigEndian = true;
    writer.layers.resize(2);
    writer.layers[1].keys[0].count = 3;
    Vec3 translation = {10, 20, 30}, rotation = {0, 0, 0};
    // The task is given the addresses of both vectors and reads the translation again later, so
    // they have to stay alive until the task has ended.
    hPerticle* task = hPerticle::CreateFromTable(&translation, &rotation, TableOf(writer.Build()));
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(task->OwnsSet());
    ParticleEffectSet* set = task->Set();
    ASSERT_EQ(set->layerCount, 2);
    EXPECT_EQ(set->layers[0].state, kLayerEmitting) << "started at creation";

    RunTick();
    ASSERT_EQ(set->layers[1].liveCount, 3);
    EXPECT_EQ(set->layers[1].first->birthPosition.x, 10.0f);
    translation = {-5, 0, 0};
    RunTick();
    RunTick(); // the interval of 1 is doubled: a burst every other tick
    // Tick 1 emits at x 10, tick 2 emits nothing and tick 3 emits at x -5. Counting only particles
    // born at -5 gives the 3 of the second burst, whether or not the first burst is still alive.
    int32_t moved = 0;
    for (const Particle* p = set->layers[1].first; p != nullptr; p = p->next)
        moved += p->birthPosition.x == -5.0f ? 1 : 0;
    EXPECT_EQ(moved, 3) << "the record's vector is read every step";

    // Cleared so that the count covers the primitives of a single tick, not those of the three
    // ticks before.
    Begun().clear();
    RunTick();
    EXPECT_EQ(Begun().size(), 2u) << "one primitive a layer";
    const TaskHandle handle(task);
    task->killRequest = 1;
    RunTick();
    EXPECT_FALSE(handle.IsValid()) << "the kill request ends it within the tick";
    TaskManager::Flush();
}

TEST_F(hPerticleTest, DataThatIsMissingTruncatedOrOversizedMakesNoTask)
{
    EffectImageWriter writer;
    writer.layers.resize(1);
    const Bytes good = writer.Build();
    writer.layerCountOverride = 9;
    const Bytes tooMany = writer.Build();
    Vec3 at = {0, 0, 0};
    // One block lacks its last byte, one states nine layers although the writer was given a single
    // one, and one is just eight zero bytes. Each table is used up before the next is built, as
    // they share the fixture's image.
    const Bytes cases[] = {Bytes(good.begin(), good.end() - 1), tooMany, Bytes(8, 0)};
    for (const Bytes& block : cases)
        EXPECT_EQ(hPerticle::CreateFromTable(&at, &at, TableOf(block)), nullptr) << block.size();
    EXPECT_EQ(hPerticle::CreateFromTable(&at, &at, nullptr), nullptr);
    EXPECT_EQ(hPerticle::CreateShared(&at, &at, nullptr), nullptr);
}

TEST_F(hPerticleTest, AnEmptySetStepsAndDrawsNothing)
{
    EffectImageWriter writer;
    Vec3 at = {0, 0, 0};
    // No layers is valid data, unlike the refused blocks: the task is made and owns a set with a
    // layer count of 0, so stepping and drawing must cope with an empty set.
    hPerticle* task = hPerticle::CreateFromTable(&at, &at, TableOf(writer.Build()));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->Set()->layerCount, 0);
    Begun().clear();
    RunTick();
    RunTick();
    EXPECT_TRUE(Begun().empty());
    task->Kill();
    TaskManager::Flush();
}

TEST_F(hPerticleTest, KillingTheTaskOfASharedSetLeavesTheSetStopping)
{
    EffectImageWriter writer;
    writer.layers.resize(2);
    const Bytes block = writer.Build();
    // The set belongs to the test, not to the task, and being declared first it outlives the task,
    // which is killed and flushed before the function returns.
    ParticleEffectSet set;
    ASSERT_EQ(set.ReadImage(block.data(), block.size()), kEffectFileOk);
    Vec3 at = {0, 0, 0};
    hPerticle* task = hPerticle::CreateShared(&at, &at, &set);
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->OwnsSet());
    RunTick();
    EXPECT_GT(set.layers[0].liveCount, 0);
    task->Kill();
    // Killing the task does not free the shared set; it moves every layer to the ending state, and
    // the set can still be read afterwards.
    EXPECT_EQ(set.layers[0].state, kLayerEnding);
    EXPECT_EQ(set.layers[1].state, kLayerEnding);
    TaskManager::Flush();
}

} // namespace
