/*
 * Runs small scripted fibers under a FiberScheduler and compares the order of their steps with a
 * log string. RunPass gives a turn to fibers whose wait is over and is told how much time has
 * passed, so the tests control time without sleeping. Worker hands control back through YieldFor,
 * and a fiber that returns from it drops out of the scheduler's list. The last test calls YieldFor
 * outside a pass, where it has to return without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/app/FiberScheduler.h"
#include "platform/win32/Thread.h"
#include "support/WaitWatch.h"

namespace {

// What one fiber needs: the shared log and the seconds of its second yield. The fiber keeps a
// pointer to it, so it must live as long as the fiber may run.
struct Script {
    std::string* log;
    float wait;
};

// Writes its name with 1, 2 and 3 around two yields, so the log shows how far each fiber came in
// each pass.
void Worker(void* argument1, void* argument2)
{
    auto* script = static_cast<Script*>(argument1);
    const char* name = static_cast<const char*>(argument2);
    *script->log += std::string(name) + "1 ";
    YieldFor(0.0f); // returns at once
    *script->log += std::string(name) + "2 ";
    // A positive wait ends this turn. Step 3 is written only in a later pass, once the passes'
    // time adds up to the wait.
    YieldFor(script->wait);
    *script->log += std::string(name) + "3 ";
}

// Fibers belong to their thread: each test runs its scheduler on a thread of its own.
template <typename Body>
void OnOwnThread(Body body)
{
    std::thread runner(body);
    runner.join();
}

TEST(FiberScheduler, PassesGiveEachFiberATurnUntilItsWaitHasPassed)
{
    std::string log;
    OnOwnThread([&] {
        RefPtr<FiberScheduler> scheduler(new FiberScheduler());
        Script quick{&log, 0.01f};
        Script slow{&log, 0.025f};
        uint32_t a = scheduler->AddFiber(Worker, &quick, const_cast<char*>("a"), 0);
        uint32_t b = scheduler->AddFiber(Worker, &slow, const_cast<char*>("b"), 0x8000);
        // A failed ASSERT leaves only this lambda. The log comparison after OnOwnThread still
        // runs.
        ASSERT_NE(a, 0u);
        ASSERT_NE(b, a);
        ASSERT_NE(scheduler->FindFiber(a), nullptr);

        // The pass separator is written by the thread's own code between passes, which ties each
        // step in the log to its pass.
        for (int pass = 0; pass < 4; ++pass) {
            scheduler->RunPass(0.01f);
            log += "| ";
        }
        // a waits one step, b three; each finished fiber leaves the list.
        EXPECT_EQ(scheduler->FindFiber(a), nullptr);
        EXPECT_EQ(scheduler->FindFiber(b), nullptr);
        // With both fibers gone nothing follows the list's head.
        EXPECT_EQ(scheduler->Head()->next.Get(), nullptr);
    });
    // Both fibers reach step 2 in the first pass. Then a (0.01 s) resumes in pass 2, while b
    // (0.025 s) is still short after two steps of 0.01 and resumes in pass 4, so pass 3 is empty.
    EXPECT_EQ(log, "a1 a2 b1 b2 | a3 | | b3 | ");
}

TEST(FiberScheduler, RemovedFiberGetsNoMoreTurns)
{
    std::string log;
    OnOwnThread([&] {
        RefPtr<FiberScheduler> scheduler(new FiberScheduler());
        // Far longer than the passes run here, so no fiber reaches step 3 and each name shows up
        // in one turn only.
        Script forever{&log, 1000.0f};
        uint32_t a = scheduler->AddFiber(Worker, &forever, const_cast<char*>("a"), 0);
        uint32_t b = scheduler->AddFiber(Worker, &forever, const_cast<char*>("b"), 0);
        scheduler->RunPass(0.5f);
        EXPECT_TRUE(scheduler->RemoveFiber(a));
        // The id is no longer known after the first removal, which is reported as false.
        EXPECT_FALSE(scheduler->RemoveFiber(a));
        EXPECT_EQ(scheduler->FindFiber(a), nullptr);
        EXPECT_NE(scheduler->FindFiber(b), nullptr);
        // Adding after a removal checks that the list is still intact: c gets its first turn in
        // the next pass while b keeps waiting.
        uint32_t c = scheduler->AddFiber(Worker, &forever, const_cast<char*>("c"), 0);
        EXPECT_NE(scheduler->FindFiber(c), nullptr);
        scheduler->RunPass(0.5f);
    });
    EXPECT_EQ(log, "a1 a2 b1 b2 c1 c2 ");
}

TEST(FiberScheduler, YieldForReturnsAtOnceWithoutARunningPass)
{
    // Must exist before the yields, since it counts the waits this thread begins from here on.
    WaitWatch watch;
    YieldFor(0.0f);
    YieldFor(-1.0f);
    YieldFor(5.0f); // no scheduler runs on this thread: nothing to yield to
    EXPECT_EQ(watch.WaitsBegun(GetCurrentThreadId()), 0u) << "nothing to wait for either";
}

} // namespace
