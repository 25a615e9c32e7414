/*
 * Exercises PrivateDataStore, which keeps bytes or interface references under GUID keys, and
 * PrivateDataLock, which admits several readers or one writer. The store tests follow sizes,
 * return codes and reference counts through set, replace and remove. The lock tests hold the lock
 * on the main thread, use WaitWatch to confirm that another thread is blocked, and then release it
 * and join. That confirmation fixes the order in which threads arrive, so the outcome does not
 * depend on timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "InputTestDevices.h"
#include "engine/input/PrivateDataLock.h"
#include "support/WaitWatch.h"

using inputtest::TestDevice;

namespace {

// The two keys differ in their last byte alone, so telling them apart takes a comparison of the
// full GUID.
constexpr GUID KeyA = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID KeyB = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};

TEST(PrivateDataStore, SettingAKeyAgainKeepsOneEntryWithTheNewContent)
{
    PrivateDataStore store;
    const char first[] = "first value";
    const char second[] = "2nd";
    EXPECT_EQ(store.SetData(KeyA, sizeof(first), first), S_OK);
    EXPECT_EQ(store.SetData(KeyA, sizeof(second), second), S_OK);
    EXPECT_EQ(store.Count(), 1u);

    char out[32] = {};
    uint32_t size = sizeof(out);
    EXPECT_EQ(store.GetData(KeyA, &size, out), S_OK);
    // The size goes in as the buffer's capacity and comes back as the bytes copied, here 4 with
    // the terminator.
    EXPECT_EQ(size, sizeof(second));
    EXPECT_STREQ(out, "2nd");
}

TEST(PrivateDataStore, ReadsAtMostTheCallersSizeAndReportsWhatItCopied)
{
    PrivateDataStore store;
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    store.SetData(KeyA, sizeof(bytes), bytes);

    // The 0xEE fill shows where copying stopped. A short buffer still yields S_OK with the first 4
    // bytes, and a larger one gets the stored 6 and no more.
    uint8_t out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    uint32_t size = 4;
    EXPECT_EQ(store.GetData(KeyA, &size, out), S_OK);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(out[3], 4);
    EXPECT_EQ(out[4], 0xEE);

    size = sizeof(out);
    EXPECT_EQ(store.GetData(KeyA, &size, out), S_OK);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(out[5], 6);
    EXPECT_EQ(out[6], 0xEE);
}

TEST(PrivateDataStore, NullDataOrZeroSizeRemovesTheKeyAndAMissingKeyFails)
{
    PrivateDataStore store;
    const uint32_t value = 0xCAFE;
    store.SetData(KeyA, 4, &value);
    store.SetData(KeyB, 4, &value);
    EXPECT_EQ(store.SetData(KeyA, 4, nullptr), S_OK);
    EXPECT_EQ(store.SetData(KeyB, 0, &value), S_OK);
    EXPECT_EQ(store.Count(), 0u);
    // Removing what is not there still succeeds.
    EXPECT_EQ(store.SetData(KeyA, 0, nullptr), S_OK);
    EXPECT_EQ(store.SetInterface(KeyA, nullptr), S_OK);

    uint32_t out = 7;
    uint32_t size = 4;
    EXPECT_EQ(store.GetData(KeyA, &size, &out), E_FAIL);
    // A failed read leaves both the size and the output as the caller set them.
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(out, 7u);
}

TEST(PrivateDataStore, InterfaceEntriesHoldAReferenceAndHandOutAnother)
{
    int destroyed = 0;
    auto* stored = new TestDevice(&destroyed);
    auto* replacement = new TestDevice(&destroyed);
    {
        ComPtr<TestDevice> owner(new TestDevice);
        EXPECT_EQ(owner->SetPrivateDataInterface(KeyA, stored), S_OK);
        // A new TestDevice starts without a reference, so the store's is the only one.
        EXPECT_EQ(stored->RefCount(), 1);

        IUnknown* out = nullptr;
        uint32_t size = 64;
        EXPECT_EQ(owner->GetPrivateData(KeyA, &size, &out), S_OK);
        EXPECT_EQ(out, stored);
        EXPECT_EQ(size, 4u);
        EXPECT_EQ(stored->RefCount(), 2);
        // Gives back the reference that GetPrivateData added for the caller.
        out->Release();

        // A slot too small for a pointer is refused rather than overrun.
        uint16_t small = 0x5555;
        size = sizeof(small);
        EXPECT_EQ(owner->GetPrivateData(KeyA, &size, &small), E_INVALIDARG);
        EXPECT_EQ(small, 0x5555);
        EXPECT_EQ(stored->RefCount(), 1);

        // The extra reference keeps the object alive when the store drops its own; without it the
        // replacement would destroy it before its count is read.
        stored->AddRef();
        EXPECT_EQ(owner->SetPrivateDataInterface(KeyA, replacement), S_OK);
        EXPECT_EQ(stored->RefCount(), 1);
        EXPECT_EQ(replacement->RefCount(), 1);

        // Bytes replace an interface entry and release it.
        const uint32_t value = 3;
        EXPECT_EQ(owner->SetPrivateData(KeyA, 4, &value), S_OK);
        // The replacement had no reference but the store's, so overwriting the entry destroyed it.
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(owner->SetPrivateDataInterface(KeyB, stored), S_OK);
        EXPECT_EQ(stored->RefCount(), 2);
        stored->Release();
    }
    // The owner's store released its interface entry with the owner.
    EXPECT_EQ(destroyed, 2);
}

TEST(PrivateDataStore, RejectsNullSizeOrOutput)
{
    PrivateDataStore store;
    const uint32_t value = 1;
    store.SetData(KeyA, 4, &value);
    uint32_t out = 0;
    uint32_t size = 4;
    // The key exists, so these failures come from the null arguments and not from a missing entry.
    EXPECT_EQ(store.GetData(KeyA, nullptr, &out), E_INVALIDARG);
    EXPECT_EQ(store.GetData(KeyA, &size, nullptr), E_INVALIDARG);
}

TEST(PrivateDataLock, ReadersOverlapAcrossThreads)
{
    PrivateDataLock lock;
    lock.BeginRead();
    std::atomic<bool> entered{false};
    std::thread reader([&] {
        lock.BeginRead();
        entered = true;
        lock.EndRead();
    });
    // The main thread still holds its read here, so this join would never return if readers
    // excluded each other.
    reader.join();
    EXPECT_TRUE(entered);
    EXPECT_EQ(lock.ActiveReaders(), 1);
    lock.EndRead();
    EXPECT_EQ(lock.ActiveReaders(), 0);
}

TEST(PrivateDataLock, WriterWaitsForReadersAndHoldsOffNewOnes)
{
    WaitWatch watch;
    PrivateDataLock lock;
    lock.BeginRead();
    std::atomic<bool> writing{false};
    std::atomic<bool> writerDone{false};
    std::atomic<bool> lateReaderIn{false};
    WatchedThread writer(watch, [&] {
        lock.BeginWrite();
        writing = true;
        // No reader gets in while this writer holds the lock.
        EXPECT_FALSE(lateReaderIn);
        // Set before EndWrite, so a reader admitted afterwards is certain to see it.
        writerDone = true;
        lock.EndWrite();
    });
    // The writer must be known to be waiting before the late reader starts, or that reader could
    // rightly get in first.
    EXPECT_TRUE(watch.UntilWaiting(writer)) << "the writer went in past an active reader";
    EXPECT_FALSE(writing);

    WatchedThread lateReader(watch, [&] {
        lock.BeginRead();
        lateReaderIn = true;
        EXPECT_TRUE(writerDone);
        lock.EndRead();
    });
    EXPECT_TRUE(watch.UntilWaiting(lateReader)) << "a new reader went in past the waiting writer";
    EXPECT_FALSE(lateReaderIn);
    EXPECT_FALSE(writing);

    // Ending the first read lets the writer in, and the late reader follows once the writer has
    // finished.
    lock.EndRead();
    writer.Join();
    lateReader.Join();
    EXPECT_TRUE(writing);
    EXPECT_TRUE(lateReaderIn);
    EXPECT_EQ(lock.ActiveReaders(), 0);
}

TEST(PrivateDataLock, WritersExcludeEachOther)
{
    WaitWatch watch;
    PrivateDataLock lock;
    lock.BeginWrite();
    std::atomic<bool> second{false};
    WatchedThread other(watch, [&] {
        lock.BeginWrite();
        second = true;
        lock.EndWrite();
    });
    EXPECT_TRUE(watch.UntilWaiting(other)) << "a second writer went in";
    EXPECT_FALSE(second);
    // The holder may read and write again on its own thread.
    lock.BeginRead();
    lock.EndRead();
    // Write holds nest on the owning thread: the inner EndWrite leaves the outer hold in place,
    // and the last one matches the first BeginWrite and admits the other thread.
    lock.BeginWrite();
    lock.EndWrite();
    lock.EndWrite();
    other.Join();
    EXPECT_TRUE(second);
}

} // namespace
