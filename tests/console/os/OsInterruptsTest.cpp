#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "console/ax/AxSystem.h"
#include "console/os/OsInterrupts.h"
#include "platform/win32/Thread.h"

namespace {

TEST(OsInterrupts, FlagFollowsTheSaveAndRestoreIdiomPerThread)
{
    OsEnableInterrupts();
    uint32_t saved = OsDisableInterrupts();
    EXPECT_EQ(saved, 0u);
    EXPECT_EQ(OsDisableInterrupts(), 1u); // nested disable sees it disabled

    uint32_t otherThreadsFlag = 99;
    std::thread([&] { otherThreadsFlag = OsDisableInterrupts(); }).join();
    EXPECT_EQ(otherThreadsFlag, 0u); // another thread starts enabled, untouched by this one

    EXPECT_EQ(OsRestoreInterrupts(saved), 1u);
    EXPECT_EQ(OsEnableInterrupts(), 0u); // restored to enabled
    EXPECT_EQ(OsRestoreInterrupts(5), 0u);
    EXPECT_EQ(OsEnableInterrupts(), 1u); // any non-zero level disables
}

TEST(OsAudioLock, TakenTwiceIsFreedOnlyAfterTheSecondRelease)
{
    auto engine = std::make_unique<AxSystem>();
    AxSystem::SetInstance(engine.get());
    const LONG self = LONG(GetCurrentThreadId());

    OsAudioLock();
    OsAudioLock();
    EXPECT_EQ(engine->lockOwner, self);
    EXPECT_EQ(engine->lockDepth, 2);
    OsAudioUnlock();
    EXPECT_EQ(engine->lockOwner, self);
    EXPECT_EQ(engine->lockDepth, 1);
    OsAudioUnlock();
    EXPECT_EQ(engine->lockOwner, 0);
    EXPECT_EQ(engine->lockDepth, 0);

    // Free again: another thread takes and leaves it.
    LONG ownerSeenByOther = 0;
    std::thread([&] {
        OsAudioLock();
        ownerSeenByOther = engine->lockOwner;
        OsAudioUnlock();
    }).join();
    EXPECT_NE(ownerSeenByOther, 0);
    EXPECT_NE(ownerSeenByOther, self);
    EXPECT_EQ(engine->lockOwner, 0);

    // Without a published engine both calls do nothing.
    AxSystem::SetInstance(nullptr);
    OsAudioLock();
    EXPECT_EQ(engine->lockOwner, 0);
    OsAudioUnlock();
    EXPECT_EQ(engine->lockDepth, 0);
}

} // namespace
