// The game's init refuses to go on without its large blocks: the init hook then reports its failure and
// nothing has been started but the game library's allocation switches, its first step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/heap/GcAlloc.h"
#include "console/os/OsReport.h"
#include "game2/system/main/GameInit.h"
#include "game2/system/main/GameSystem.h"

namespace {

// A global because the allocator hook is a plain function that can capture nothing; the test sets
// it before each init.
size_t g_failingSize = 0;

void* FailOneSize(size_t alignment, size_t size)
{
    return size == g_failingSize ? nullptr : aligned_alloc(alignment, size);
}

std::vector<std::string>& Reports()
{
    static std::vector<std::string> reports;
    return reports;
}

TEST(GameInit, ABlockThatCannotBeHadFailsTheInitHookWithItsReportBeforeAnythingStarts)
{
    OsSetLogObserver([](const char* message) { Reports().push_back(message); });
    SetGameBlockAllocator(FailOneSize);
    // Each block fails in its own round, so whichever blocks were obtained before the failing one
    // must be released.
    for (size_t size : {size_t(kSoundStreamBufferSize), size_t(kLzBufferSize), size_t(kModelWorkAreaSize)}) {
        SCOPED_TRACE(size);
        g_failingSize = size;
        Reports().clear();
        // Both switches are cleared first. Each setter returns the previous value, so the 1 read
        // back after the hook can only have been set by the hook, and reading it clears the switch
        // again.
        GcSetAllocEnabled(0);
        GcSetAllocRetry(0);
        EXPECT_FALSE(GameInitHook());
        EXPECT_EQ(GcSetAllocEnabled(0), 1u) << "the game library's allocations are switched on first";
        EXPECT_EQ(GcSetAllocRetry(0), 1u);
        EXPECT_EQ(Reports(), std::vector<std::string>{"ybapp initialize failed!"});
        EXPECT_EQ(GameSystem.soundStreamBuffer, nullptr) << "the blocks that were had are given back";
        EXPECT_EQ(GameSystem.lzBuffer, nullptr);
        EXPECT_EQ(GameSystem.modelWorkArea, nullptr);
        EXPECT_EQ(GameSystem.lzReader, nullptr) << "no thread started";
        EXPECT_EQ(GameSystem.loader, nullptr);
        EXPECT_EQ(GameSystem.collisionWorld, nullptr);
    }
    // The allocator and observer are process-wide; left in place they would reach into later
    // tests.
    SetGameBlockAllocator(nullptr);
    OsSetLogObserver(nullptr);
}

} // namespace
