/*
 * Checks who owns what in the reference-counting pointer and containers, by counting destructions
 * or by reading an interface's count after each step. Tracked objects start unowned at 0 and are
 * destroyed by the last release, while the fake interface starts at 1 and is never deleted, so it
 * can live on the stack.
 */
#include <gtest/gtest.h>

#include "engine/core/RefContainers.h"
#include "engine/core/RefCounted.h"

namespace {

// Counts destructions so a test can tell "freed once" from "leaked" or "freed twice".
struct Tracked : RefCounted {
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    ~Tracked() override { ++*destroyed; }
    // Points to the test's counter, which must outlive the object because the destructor writes to
    // it.
    int* destroyed;
};

// A COM-style interface with its own count, as the platform objects have.
struct FakeInterface {
    int refs = 1;
    void AddRef() { ++refs; }
    void Release() { --refs; }
};

TEST(RefPtr, CountsFromZeroAndLastReleaseDestroysOnce)
{
    int destroyed = 0;
    auto* object = new Tracked(&destroyed);
    EXPECT_EQ(object->RefCount(), 0);
    {
        RefPtr<Tracked> first(object);
        EXPECT_EQ(object->RefCount(), 1);
        RefPtr<Tracked> second(first);
        EXPECT_EQ(object->RefCount(), 2);
        second.Reset();
        EXPECT_EQ(object->RefCount(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, SelfAndSameObjectAssignmentKeepTheObjectAndItsCount)
{
    int destroyed = 0;
    RefPtr<Tracked> a(new Tracked(&destroyed));
    RefPtr<Tracked> b(a);
    RefPtr<Tracked>& alias = a;
    // The alias makes this a true self-assignment; b holds the second reference, so the count must
    // stay at 2.
    a = alias;
    EXPECT_EQ(a->RefCount(), 2);
    a = b;
    EXPECT_EQ(a->RefCount(), 2);
    a = a.Get(); // raw pointer of the object it already holds
    EXPECT_EQ(a->RefCount(), 2);
    EXPECT_EQ(destroyed, 0);
}

TEST(RefPtr, AssigningNullReleasesAndResetOfEmptyDoesNothing)
{
    int destroyed = 0;
    RefPtr<Tracked> a(new Tracked(&destroyed));
    a = nullptr;
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(a);
    a.Reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(ComPtrArray, ClearSkipsNullEntriesAndKeepsStorage)
{
    FakeInterface x, y;
    ComPtrArray<FakeInterface> source;
    // AppendOwned takes over the reference the interface was created with, so the count stays at
    // 1; Append below adds a reference for each non-null entry, giving 2.
    source.AppendOwned(&x);
    source.AppendOwned(nullptr);
    source.AppendOwned(&y);

    ComPtrArray<FakeInterface> copy;
    copy.Append(source);
    EXPECT_EQ(copy.count, 3u);
    EXPECT_EQ(x.refs, 2);
    EXPECT_EQ(y.refs, 2);

    copy.Clear();
    EXPECT_EQ(copy.count, 0u);
    // Clearing releases the entries but keeps the allocated block for reuse.
    EXPECT_NE(copy.items, nullptr);
    EXPECT_EQ(x.refs, 1);
    EXPECT_EQ(y.refs, 1);
    source.Clear();
    EXPECT_EQ(x.refs, 0);
}

TEST(RefList, PushesNewestFirstAndClearReleasesEverything)
{
    int destroyed = 0;
    RefList<Tracked> list;
    list.Clear(); // empty list: still fine
    EXPECT_EQ(list.count, 0u);

    auto* older = new Tracked(&destroyed);
    auto* newer = new Tracked(&destroyed);
    list.Push(older);
    list.Push(newer);
    // The extra object is held beside the list and is not part of count, but Clear releases it as
    // well: two entries and the extra make 3 destructions.
    list.extra = new Tracked(&destroyed);
    ASSERT_EQ(list.count, 2u);
    EXPECT_EQ(list.head->value.Get(), newer);
    EXPECT_EQ(list.head->next->value.Get(), older);

    list.Clear();
    EXPECT_EQ(list.count, 0u);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_FALSE(list.extra);
    EXPECT_EQ(destroyed, 3);
}

} // namespace
