/*
 * Checks flag storage in which bit 15 of a 16-bit flag number picks the array and the remaining
 * bits pick a word (number / 32) and a bit in it (number % 32). The bool functions answer false
 * for a missing array or a number past its end, where the raw forms answer -1. The process-wide
 * array is shared state behind ScriptGlobalFlags(), so tests that need it install it first, while
 * the VM's array is passed in by the caller.
 */
#include <gtest/gtest.h>

#include "game2/system/script/ScriptFlags.h"
#include "game2/system/script/ScriptMemory.h"

namespace {

// Puts a two-word process-wide array in place for one test and takes it away afterwards.
class ScriptFlagsTest : public ::testing::Test {
protected:
    // ScriptGlobalFlags() outlives the fixture but globalWords does not, so a descriptor left in
    // place would point the next test at a destroyed member.
    void TearDown() override
    {
        ScriptGlobalFlags() = ScriptFlagBits();
    }

    uint32_t globalWords[2] = {};
    uint32_t vmWords[1] = {};
};

TEST_F(ScriptFlagsTest, WithoutArraysTestsAreFalseAndSetsRefused)
{
    ScriptFlagBits vm;
    // 0 and 5 go to the process-wide array, the three numbers from 0x8000 up to the VM's; neither
    // has words here.
    for (uint16_t flag : {uint16_t(0), uint16_t(5), uint16_t(0x8000), uint16_t(0x8005), uint16_t(0xFFFF)}) {
        EXPECT_FALSE(ScriptTestFlag(vm, flag)) << flag;
        EXPECT_FALSE(ScriptSetFlag(vm, flag, 1)) << flag;
        EXPECT_FALSE(ScriptSetFlag(vm, flag, 0)) << flag;
    }
    EXPECT_EQ(vm.RawTest(0), -1);
    EXPECT_EQ(vm.RawSet(0, 1), -1);
}

TEST_F(ScriptFlagsTest, Bit15PicksTheVMArray)
{
    ScriptGlobalFlags() = ScriptFlagBits{globalWords, 2};
    ScriptFlagBits vm{vmWords, 1};

    EXPECT_TRUE(ScriptSetFlag(vm, 33, 1)); // process-wide word 1, bit 1
    EXPECT_EQ(globalWords[1], 2u);
    EXPECT_TRUE(ScriptTestFlag(vm, 33));
    EXPECT_FALSE(ScriptTestFlag(vm, 0x8000 | 33)); // the VM's array has one word only
    EXPECT_FALSE(ScriptSetFlag(vm, 0x8000 | 33, 1));

    EXPECT_TRUE(ScriptSetFlag(vm, 0x8000 | 31, 1));
    // Without bit 15 the number is 31, the top bit of word 0: 1 << 31 = 0x80000000.
    EXPECT_EQ(vmWords[0], 0x80000000u);
    EXPECT_TRUE(ScriptTestFlag(vm, 0x8000 | 31));
    EXPECT_FALSE(ScriptTestFlag(vm, 31));
    EXPECT_FALSE(ScriptTestFlag(vm, 64)); // past the process-wide array

    // Only the value 1 sets; anything else clears.
    EXPECT_TRUE(ScriptSetFlag(vm, 0x8000 | 31, 2));
    EXPECT_EQ(vmWords[0], 0u);
    EXPECT_TRUE(ScriptSetFlag(vm, 33, -1));
    EXPECT_EQ(globalWords[1], 0u);

    // The bound forms refuse numbers of the other array.
    EXPECT_TRUE(ScriptSetGlobalFlag(3, 1));
    EXPECT_TRUE(ScriptTestGlobalFlag(3));
    EXPECT_FALSE(ScriptTestGlobalFlag(0x8000 | 3));
    EXPECT_FALSE(ScriptSetGlobalFlag(0x8000 | 3, 1));
    EXPECT_TRUE(ScriptSetVMFlag(vm, 0x8000 | 3, 1));
    EXPECT_TRUE(ScriptTestVMFlag(vm, 0x8000 | 3));
    EXPECT_FALSE(ScriptTestVMFlag(vm, 3));
    EXPECT_FALSE(ScriptSetVMFlag(vm, 3, 0));
    // Only flag 3 is left, 1 << 3 = 8; the refused clear did not touch it.
    EXPECT_EQ(vmWords[0], 8u);
}

TEST_F(ScriptFlagsTest, RawFormsReportStateAndRange)
{
    ScriptFlagBits bits{globalWords, 2};
    EXPECT_EQ(bits.RawTest(40), 0);
    // RawSet answers the state it leaves behind, 1 or 0, so -1 can only mean out of range. Bit 40
    // is word 1, bit 8.
    EXPECT_EQ(bits.RawSet(40, 1), 1);
    EXPECT_EQ(bits.RawTest(40), 1);
    EXPECT_EQ(bits.RawSet(40, 0), 0);
    EXPECT_EQ(bits.RawTest(40), 0);
    EXPECT_EQ(bits.RawTest(63), 0);
    EXPECT_EQ(bits.RawTest(64), -1);
    EXPECT_EQ(bits.RawSet(64, 1), -1);
    EXPECT_EQ(bits.RawTest(0xFFFFFFFFu), -1);
}

TEST_F(ScriptFlagsTest, ReleasingEmptiesTheArray)
{
    // These words come from ScriptMemAlloc, not from the fixture's arrays, because Release is
    // called on them; the test does not free them itself.
    auto* words = static_cast<uint32_t*>(ScriptMemAlloc(2 * sizeof(uint32_t)));
    ASSERT_NE(words, nullptr);
    words[0] = words[1] = 0;
    ScriptGlobalFlags() = ScriptFlagBits{words, 2};
    ASSERT_TRUE(ScriptSetGlobalFlag(1, 1));
    ScriptGlobalFlags().Release();
    EXPECT_EQ(ScriptGlobalFlags().words, nullptr);
    EXPECT_EQ(ScriptGlobalFlags().wordCount, 0u);
    EXPECT_FALSE(ScriptTestGlobalFlag(1));
    EXPECT_FALSE(ScriptSetGlobalFlag(1, 1));
}

} // namespace
