/*
 * Checks the store that holds script variables in one array per type. Reads outside an array give
 * zero or leave the output alone, numeric writes past the end grow an enabled store, and string
 * arrays grow only through Reserve. Clearing enabled freezes the sizes but leaves the existing
 * elements writable. The last tests cover the shared global store, which must come back clean from
 * repeated initialisation, and the allocation hooks, which are made to fail in mid-use.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScriptTestHooks.h"
#include "game2/system/script/ScriptVarStore.h"

namespace {

// A frame's locals as the machine makes them: 4 of each type, growing.
void MakeLocals(ScriptVarStore& store)
{
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_TRUE(store.Setup(4, 4, 4, 4, 4));
}

TEST(ScriptVarStore, ReserveRoundsUpToAPowerOfTwoFromFour)
{
    struct Case {
        uint32_t request, count;
    };
    // 5 goes up to 8 and 65 to 128, while exact powers stay as they are. A request of 0 still
    // gives the minimum of 4.
    const Case cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {65, 128}, {65536, 65536}};
    for (const Case& c : cases) {
        for (uint8_t type = kScriptInt8; type <= kScriptString; ++type) {
            // A new store for each type, so the other five counts must still be 0 and show that
            // Reserve touched no other array.
            ScriptVarStore store;
            ASSERT_TRUE(store.Reserve(type, c.request));
            // Listed in the order of the type constants, because the loop below uses a type as the
            // index.
            uint32_t counts[] = {store.int8s.count, store.int16s.count, store.int32s.count,
                store.int64s.count, store.floats.count, store.texts.count};
            for (uint8_t other = kScriptInt8; other <= kScriptString; ++other)
                EXPECT_EQ(counts[other], other == type ? c.count : 0u) << c.request << " type " << int(type);
        }
    }
    ScriptVarStore store;
    // Type 6 is one past kScriptString, the last valid type.
    EXPECT_FALSE(store.Reserve(6, 4));
    // The next power of two would be 2^32, which a 32-bit count cannot hold.
    EXPECT_FALSE(store.Reserve<int32_t>(0x80000001u));
    EXPECT_FALSE(store.Reserve<int64_t>(0x40000000u)); // 8 GiB of elements cannot be had
    // Failed reserves must leave the arrays empty, with no count that lacks memory behind it.
    EXPECT_EQ(store.int32s.count, 0u);
    EXPECT_EQ(store.int64s.count, 0u);
}

TEST(ScriptVarStore, GrowingKeepsElementsAndZeroFillsTheRest)
{
    ScriptVarStore locals;
    MakeLocals(locals);
    ASSERT_TRUE(locals.Set<int32_t>(3, -7));
    // Index 10 needs 11 elements, which round up to 16.
    ASSERT_TRUE(locals.Set<int32_t>(10, 42));
    EXPECT_EQ(locals.int32s.count, 16u);
    EXPECT_EQ(locals.Get<int32_t>(3), -7);
    EXPECT_EQ(locals.Get<int32_t>(10), 42);
    // Starts at 4, the first element added by the growth, and skips the one just written.
    for (int32_t i = 4; i < 16; ++i) {
        if (i == 10)
            continue;
        EXPECT_EQ(locals.Get<int32_t>(i), 0) << i;
    }

    ASSERT_TRUE(locals.Set<float>(1, 2.5f));
    ASSERT_TRUE(locals.Set<float>(100, -1.0f));
    EXPECT_EQ(locals.floats.count, 128u);
    EXPECT_EQ(locals.Get<float>(1), 2.5f);
    EXPECT_EQ(locals.Get<float>(99), 0.0f);

    ASSERT_TRUE(locals.SetText(2, ScriptString("kept")));
    // An explicit Reserve does enlarge the string array, here from 4 to 32 for a request of 20,
    // and carries the old text over.
    ASSERT_TRUE(locals.Reserve<ScriptString>(20));
    EXPECT_EQ(locals.texts.count, 32u);
    EXPECT_STREQ(locals.Text(2)->CStr(), "kept");
    // A fresh string element has no buffer, the counterpart of zero in the numeric arrays.
    EXPECT_FALSE(locals.Text(31)->HasBuffer());
}

TEST(ScriptVarStore, ReadsOutsideGiveZeroAndStringWritesNeverGrow)
{
    ScriptVarStore locals;
    MakeLocals(locals);
    EXPECT_EQ(locals.Get<int8_t>(4), 0);
    EXPECT_EQ(locals.Get<int64_t>(-1), 0);
    // 99 is a marker: a failed read must leave the caller's variable untouched, unlike the
    // one-argument Get, which returns 0.
    int16_t out = 99;
    EXPECT_FALSE(locals.Get<int16_t>(4, &out));
    EXPECT_EQ(out, 99);
    ASSERT_TRUE(locals.Set<int16_t>(2, 5));
    EXPECT_TRUE(locals.Get<int16_t>(2, &out));
    EXPECT_EQ(out, 5);
    // A negative index is refused even though this store may grow.
    EXPECT_FALSE(locals.Set<int8_t>(-1, 1));

    // String variable 5 of fresh locals is refused until the locals are reserved to highest index 5.
    EXPECT_FALSE(locals.SetText(5, ScriptString("x")));
    EXPECT_EQ(locals.texts.count, 4u);
    EXPECT_EQ(locals.Text(5), nullptr);
    ScriptString read("old");
    EXPECT_FALSE(locals.GetText(5, &read));
    EXPECT_STREQ(read.CStr(), "old");
    // Reserve takes a count, so the highest index needs one added: 6 elements, rounded up to 8.
    ASSERT_TRUE(locals.Reserve(kScriptString, 5 + 1));
    EXPECT_EQ(locals.texts.count, 8u);
    EXPECT_TRUE(locals.SetText(5, ScriptString("x")));
    EXPECT_TRUE(locals.GetText(5, &read));
    EXPECT_STREQ(read.CStr(), "x");
    EXPECT_FALSE(locals.SetText(-1, ScriptString("x")));
}

TEST(ScriptVarStore, LockedStoreKeepsItsSizes)
{
    // A VM's own variables: 4 of each type, then locked.
    ScriptVarStore own;
    ASSERT_TRUE(own.Setup(4, 4, 4, 4, 4));
    own.enabled = 0;
    EXPECT_TRUE(own.Set<int32_t>(3, 9));
    EXPECT_FALSE(own.Set<int32_t>(4, 9));
    EXPECT_EQ(own.Get<int32_t>(4), 0);
    EXPECT_EQ(own.int32s.count, 4u);
    EXPECT_FALSE(own.Reserve<int8_t>(5));
    EXPECT_FALSE(own.Reserve<int8_t>(1)); // even a reserve it would not need is refused
    // Locking also rules out a second Setup, so a locked store keeps its arrays until it is
    // cleared.
    EXPECT_FALSE(own.Setup(4, 4, 4, 4, 4));

    // Clear works in spite of the lock and releases all the arrays.
    own.Clear();
    EXPECT_EQ(own.int32s.count, 0u);
    EXPECT_EQ(own.texts.count, 0u);
    EXPECT_EQ(own.int32s.elements, nullptr);
}

TEST(ScriptVarStore, GlobalsAreSetUpOnceAndLocked)
{
    // The second round finds the 77 written at the end of the first, so reading 0 there proves
    // that a repeated initialisation resets the values. It must also get past the lock that the
    // first round left in place.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(InitScriptGlobalVars()) << round;
        const ScriptVarStore& g = ScriptGlobalVars;
        EXPECT_EQ(g.int8s.count, 64u);
        EXPECT_EQ(g.int16s.count, 64u);
        EXPECT_EQ(g.int32s.count, 64u);
        EXPECT_EQ(g.int64s.count, 64u);
        EXPECT_EQ(g.floats.count, 4u);
        EXPECT_EQ(g.texts.count, 4u);
        EXPECT_EQ(g.enabled, 0);
        EXPECT_EQ(g.Get<int32_t>(0), 0);
        EXPECT_TRUE(ScriptGlobalVars.Set<int32_t>(63, 1));
        EXPECT_FALSE(ScriptGlobalVars.Set<int32_t>(64, 1));
        EXPECT_FALSE(ScriptGlobalVars.Set<float>(4, 1.0f));
        EXPECT_TRUE(ScriptGlobalVars.Set<int32_t>(0, 77)); // the next start-up clears it again
    }
}

using ScriptVarStoreMemory = ScriptHooksTest;

TEST_F(ScriptVarStoreMemory, ArraysUseTheirHooksAndSurviveFailedGrowth)
{
    {
        // The inner block destroys the store before the totals of allocations and frees are
        // compared.
        ScriptVarStore store;
        ASSERT_TRUE(store.Setup(4, 4, 4, 4, 4));
        // One allocation for each numeric type; the string array goes through the text hook
        // instead.
        EXPECT_EQ(HookLog().memAllocs, 5);
        EXPECT_EQ(HookLog().textAllocs, 1); // one array of empty strings, no buffers
        ASSERT_TRUE(store.Set<int64_t>(1, -5));
        ASSERT_TRUE(store.SetText(1, ScriptString("t")));

        // Set only after the writes above, so the failures hit the growth alone.
        HookLog().failMem = true;
        HookLog().failText = true;
        // Index 4 needs a larger array. The old one may be given up only after the new one exists,
        // or the checks below would find the values gone.
        EXPECT_FALSE(store.Set<int64_t>(4, 1));
        EXPECT_FALSE(store.Reserve<ScriptString>(5));
        EXPECT_EQ(store.int64s.count, 4u);
        EXPECT_EQ(store.Get<int64_t>(1), -5);
        EXPECT_EQ(store.texts.count, 4u);
        EXPECT_STREQ(store.Text(1)->CStr(), "t");
        HookLog().failMem = false;
        HookLog().failText = false;
    }
    // Five arrays from Setup plus the failed request, which the log counts as well.
    EXPECT_EQ(HookLog().memAllocs, 6);
    EXPECT_EQ(HookLog().memFrees, 5); // the failed request gave nothing to free
    // The one failed text request is counted as an allocation but has no matching free.
    EXPECT_EQ(HookLog().textFrees, HookLog().textAllocs - 1);
}

} // namespace
