/*
 * Checks the script allocators at their three levels: the replaceable memory hooks, the separate
 * pair of text hooks, and the game allocator that hands out cleared blocks. A counting allocator
 * is installed in one pair at a time, so the count tells which pair an allocation went through.
 * The hooks are global, so each test that changes them keeps the previous ones and puts them back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "ScriptTestHooks.h"
#include "game2/system/script/ScriptMemory.h"

namespace {

// Runs on through the first test: 1 after the memory pair's block, still 1 after a text block from
// the old hook, 2 once the text pair is hooked as well.
int customAllocs = 0;

void* CustomAlloc(size_t size)
{
    ++customAllocs;
    return std::malloc(size);
}

void CustomFree(void* block) { std::free(block); }

TEST(ScriptMemory, SettersInstallAndHandBackThePreviousHook)
{
    ScriptAllocHook before = SetScriptMemAllocHook(CustomAlloc);
    EXPECT_EQ(GetScriptMemAllocHook(), &CustomAlloc);
    ScriptFreeHook beforeFree = SetScriptMemFreeHook(CustomFree);
    EXPECT_EQ(GetScriptMemFreeHook(), &CustomFree);

    customAllocs = 0;
    void* block = ScriptMemAlloc(16);
    ASSERT_NE(block, nullptr);
    ScriptMemFree(block);
    EXPECT_EQ(customAllocs, 1);
    // The text pair is separate: it does not see the memory pair's hook.
    ScriptTextFree(ScriptTextAlloc(8));
    EXPECT_EQ(customAllocs, 1);

    // The setter hands back what it replaces, so restoring the old hook also proves that
    // CustomAlloc was still installed.
    EXPECT_EQ(SetScriptMemAllocHook(before), &CustomAlloc);
    EXPECT_EQ(SetScriptMemFreeHook(beforeFree), &CustomFree);

    ScriptAllocHook beforeText = SetScriptTextAllocHook(CustomAlloc);
    ScriptFreeHook beforeTextFree = SetScriptTextFreeHook(CustomFree);
    EXPECT_EQ(GetScriptTextAllocHook(), &CustomAlloc);
    EXPECT_EQ(GetScriptTextFreeHook(), &CustomFree);
    ScriptTextFree(ScriptTextAlloc(8));
    EXPECT_EQ(customAllocs, 2);
    EXPECT_EQ(SetScriptTextAllocHook(beforeText), &CustomAlloc);
    EXPECT_EQ(SetScriptTextFreeHook(beforeTextFree), &CustomFree);
}

TEST(ScriptMemory, UnsetHooksUseTheDefaultHeap)
{
    // A null hook is a valid setting and means the default heap, so allocating and freeing must
    // both work with it.
    ScriptAllocHook alloc = SetScriptMemAllocHook(nullptr);
    ScriptFreeHook release = SetScriptMemFreeHook(nullptr);
    void* block = ScriptMemAlloc(32);
    EXPECT_NE(block, nullptr);
    ScriptMemFree(block);
    ScriptMemFree(nullptr);
    SetScriptMemAllocHook(alloc);
    SetScriptMemFreeHook(release);
}

TEST(ScriptMemory, GameAllocatorZeroFillsAndServesEmptyRequests)
{
    auto* bytes = static_cast<uint8_t*>(ScriptGameAlloc(256));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    ScriptGameFree(bytes);

    // A request for nothing still gets a usable 4-byte block.
    auto* word = static_cast<uint32_t*>(ScriptGameAlloc(0));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(*word, 0u);
    *word = 0xFFFFFFFFu;
    ScriptGameFree(word);
    ScriptGameFree(nullptr);
}

} // namespace
