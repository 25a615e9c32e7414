/*
 * Checks the fiber calls by passing control between a converted thread and one created fiber; both
 * append to a shared log, so the order of the switches can be read from it. The thread is
 * converted before its first switch, and the other fiber is deleted before the thread is converted
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/win32/Fiber.h"

namespace {

struct PingPong {
    LPVOID main = nullptr;
    LPVOID other = nullptr;
    std::string log;
    LPVOID dataSeen = nullptr;
};

void OtherFiber(LPVOID parameter)
{
    auto* game = static_cast<PingPong*>(parameter);
    game->dataSeen = GetFiberData();
    // The loop has no end, and round lives on the fiber's own stack: o1, o2, o3 in the log show
    // that the stack outlives each switch.
    for (int round = 1;; ++round) {
        game->log += "o" + std::to_string(round) + " ";
        SwitchToFiber(game->main);
    }
}

TEST(Win32Fiber, SwitchingContinuesEachFiberWhereItLeftOff)
{
    // Fibers belong to the thread that converts itself; a thread of its own keeps the test runner's
    // thread unconverted.
    std::thread runner([] {
        PingPong game;
        EXPECT_EQ(GetCurrentFiber(), nullptr);
        game.main = ConvertThreadToFiber(&game);
        ASSERT_NE(game.main, nullptr);
        EXPECT_EQ(ConvertThreadToFiber(nullptr), nullptr) << "already a fiber";
        EXPECT_EQ(GetCurrentFiber(), game.main);
        EXPECT_EQ(GetFiberData(), &game);

        game.other = CreateFiber(0, OtherFiber, &game);
        ASSERT_NE(game.other, nullptr);
        for (int i = 0; i < 3; ++i) {
            game.log += "m ";
            SwitchToFiber(game.other);
        }
        EXPECT_EQ(game.log, "m o1 m o2 m o3 ");
        EXPECT_EQ(game.dataSeen, &game);
        EXPECT_EQ(GetCurrentFiber(), game.main);

        DeleteFiber(game.other);
        EXPECT_TRUE(ConvertFiberToThread());
        EXPECT_FALSE(ConvertFiberToThread());
        EXPECT_EQ(GetCurrentFiber(), nullptr);
    });
    runner.join();
}

TEST(Win32Fiber, CreationNeedsAStartRoutine)
{
    EXPECT_EQ(CreateFiber(0, nullptr, nullptr), nullptr);
}

} // namespace
