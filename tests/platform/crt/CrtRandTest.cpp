#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/crt/CrtRand.h"

namespace {

std::vector<int32_t> Draw(int count)
{
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(CrtRand());
    return values;
}

TEST(CrtRand, EachThreadStartsTheSequenceFromOne)
{
    // A fresh thread has never drawn, so it sees the sequence of seed 1 whatever this thread did before.
    std::vector<int32_t> fresh;
    std::thread([&] { fresh = Draw(5); }).join();
    EXPECT_EQ(fresh, (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));

    CrtSrand(1);
    EXPECT_EQ(Draw(5), fresh);
}

TEST(CrtRand, ValuesStayWithinFifteenBits)
{
    CrtSrand(0x12345678u);
    int32_t lowest = kCrtRandMax;
    int32_t highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int32_t value = CrtRand();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, kCrtRandMax);
}

} // namespace
