/*
 * Drives the background loader through its queues of model builds, motion binds and motion
 * conversions and reads back what the fake work logged. In that log B, M and C with a number stand
 * for a build, a bind and a conversion, S for the sound step and Z for the sleep that closes a
 * pass. Most tests call RunPass on the test's own thread with the sleep opened beforehand; the
 * last starts the real thread and steps it by granting sleeps one at a time.
 */
#include <gtest/gtest.h>

#include "game2/system/loader/BgLoader.h"
#include "support/game2/FakeBgLoaderWork.h"

namespace {

// The motion and node numbers derive from the model's, so a mixed-up field shows: model 8 gives
// motion 108 and node 208.
MotionBindRequest Bind(uintptr_t model, int32_t slot = 0)
{
    return {StandIn<Model>(model), StandIn<Motion>(model + 100), StandIn<MotionDataNode>(model + 200), slot, 0.5f,
            1};
}

class BgLoaderTest : public ::testing::Test {
protected:
    // A failed check may leave the thread waiting in its sleep; the loader's destructor then still joins it.
    ~BgLoaderTest() override { work.Open(); }

    // Declared before the loader, which holds its address and sleeps through it, so it is
    // destroyed after the loader.
    FakeBgLoaderWork work;
    BgLoader loader{&work, [this] { work.Sleep(); }};
};

TEST_F(BgLoaderTest, PassRunsBuildsThenBindsThenConversionsThenTheSoundStepThenSleeps)
{
    work.Open();
    EXPECT_EQ(BgLoader::Instance(), &loader);
    // The bind is queued first, yet every waiting build goes before it.
    ASSERT_TRUE(loader.QueueMotionBind(Bind(4, 3)));
    ASSERT_TRUE(loader.QueueMotionConversion(StandIn<Motion>(6)));
    for (uintptr_t model : {1, 2, 3})
        ASSERT_TRUE(loader.QueueModelBuild(StandIn<Model>(model)));
    ASSERT_TRUE(loader.QueueMotionBind(Bind(5)));
    ASSERT_TRUE(loader.QueueMotionConversion(StandIn<Motion>(7)));
    loader.RunPass();
    EXPECT_EQ(work.Take(), "B1 B2 B3 M4 M5 C6 C7 S Z");
    EXPECT_EQ(loader.ModelBuildCount() + loader.MotionBindCount() + loader.MotionConversionCount(), 0u);

    // The bind record reaches the work as it was queued.
    loader.QueueMotionBind(Bind(8, 2));
    loader.RunPass();
    EXPECT_EQ(work.lastBind.model, StandIn<Model>(8));
    EXPECT_EQ(work.lastBind.motion, StandIn<Motion>(108));
    EXPECT_EQ(work.lastBind.node, StandIn<MotionDataNode>(208));
    EXPECT_EQ(work.lastBind.slot, 2);
    EXPECT_EQ(work.lastBind.blendTime, 0.5f);
    EXPECT_EQ(work.lastBind.flag, 1);
}

TEST_F(BgLoaderTest, BuildQueuedDuringABindRunsBeforeTheNextBind)
{
    work.Open();
    // The build is queued from inside the running pass. Draining all binds before looking at
    // builds again would log M1 M2 B9.
    work.onBind = [this](const MotionBindRequest& request) {
        if (request.model == StandIn<Model>(1)) {
            EXPECT_TRUE(loader.QueueModelBuild(StandIn<Model>(9)));
        }
    };
    loader.QueueMotionBind(Bind(1));
    loader.QueueMotionBind(Bind(2));
    loader.RunPass();
    EXPECT_EQ(work.Take(), "M1 B9 M2 S Z");
}

TEST_F(BgLoaderTest, EachQueueRefusesThe257thRequest)
{
    work.Open();
    struct Queue {
        const char* name;
        std::function<bool(uintptr_t)> add;
        std::function<uint32_t()> count;
    };
    const Queue queues[] = {
        {"builds", [&](uintptr_t n) { return loader.QueueModelBuild(StandIn<Model>(n)); },
         [&] { return loader.ModelBuildCount(); }},
        {"binds", [&](uintptr_t n) { return loader.QueueMotionBind(Bind(n)); },
         [&] { return loader.MotionBindCount(); }},
        {"conversions", [&](uintptr_t n) { return loader.QueueMotionConversion(StandIn<Motion>(n)); },
         [&] { return loader.MotionConversionCount(); }},
    };
    for (const Queue& queue : queues) {
        SCOPED_TRACE(queue.name);
        // Numbers start at 1, so the last accepted request is 256 and the refused one, 257, can be
        // searched for in the log.
        for (uintptr_t n = 1; n <= BgLoader::kQueueCapacity; ++n)
            ASSERT_TRUE(queue.add(n));
        EXPECT_FALSE(queue.add(257));
        EXPECT_EQ(queue.count(), 256u);
        loader.RunPass();
        EXPECT_EQ(queue.count(), 0u);
        const std::string log = work.Take();
        EXPECT_EQ(log.find("257"), std::string::npos);
        EXPECT_NE(log.find("256 "), std::string::npos);
        // A refusal is not lasting: the pass emptied the queue, so the same request now fits.
        EXPECT_TRUE(queue.add(257));
        loader.RunPass();
        work.Take();
    }
}

TEST_F(BgLoaderTest, ThreadIsNamedAndSleepsOncePerPass)
{
    loader.QueueModelBuild(StandIn<Model>(1));
    ASSERT_TRUE(loader.Start());
    EXPECT_FALSE(loader.Start());
    // The log is read only once the thread has reached its sleep; earlier, the pass could still be
    // writing it.
    work.WaitForSleeps(1);
    EXPECT_EQ(work.Take(), "B1 S Z");
    EXPECT_EQ(work.ThreadName(), "YBBgThread");

    // While the thread sleeps a request arrives; the next pass takes it, then sleeps again.
    loader.QueueMotionConversion(StandIn<Motion>(2));
    work.AllowSleeps(1);
    work.WaitForSleeps(2);
    EXPECT_EQ(work.Take(), "C2 S Z");

    work.Open();
    loader.Stop();
}

} // namespace
