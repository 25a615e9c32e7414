/*
 * Runs save requests through the storage singleton, first over a flash harness with real files and
 * then over a fake backend. A request returns whether it was taken, and its result arrives later
 * through a completion callback, unless the loop runs inline. Open, write and close share one file
 * handle inside the storage, so they have to run in the order they were issued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/save/SaveStorage.h"
#include "support/game2/FakeFlashStorage.h"
#include "support/engine/NandHarness.h"

namespace {

// The callbacks are plain functions that ignore their context pointer, so they report through this
// list. It outlives each test, and SetUp empties it.
std::vector<std::pair<std::string, int32_t>> done;

void OnOpen(int32_t result, void*)
{
    done.emplace_back("open", result);
}

void OnWrite(int32_t result, void*)
{
    done.emplace_back("write", result);
}

void OnClose(int32_t result, void*)
{
    done.emplace_back("close", result);
}

// The requests over the console flash storage of a temporary saves folder.
class SaveStorageOnFlash : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nand.Start({{"savedata.bin", "stored progress"}}));
        done.clear();
    }
    NandHarness nand;
};

TEST_F(SaveStorageOnFlash, RequestsRunInIssueOrderAndAWriteAfterCloseMovesNothing)
{
    SaveStorage& storage = SaveStorage::Instance();
    EXPECT_TRUE(storage.Open("savedata.bin", OnOpen));
    // Issued before the open has run, so there is no handle yet; it is looked up when the write
    // runs.
    EXPECT_TRUE(storage.Write("fresh", 5, OnWrite));
    EXPECT_TRUE(storage.Close(OnClose));
    EXPECT_TRUE(storage.Idle());
    EXPECT_TRUE(done.empty()) << "taken, not yet run";

    nand.loop->Update();
    const std::vector<std::pair<std::string, int32_t>> ran = {{"open", 0}, {"write", 5}, {"close", 0}};
    EXPECT_EQ(done, ran) << "the write went to the file the open produced";
    EXPECT_EQ(storage.File().file, nullptr) << "the close cleared the handle";
    // The write replaces the first five bytes and keeps the rest: "store" becomes "fresh" and "d
    // progress" stays.
    EXPECT_EQ(ZlibUncompress(nand.Host("savedata.bin")), "freshd progress");

    EXPECT_TRUE(storage.Write("later", 5, OnWrite));
    nand.loop->Update();
    // Without an open file the request is still taken, but it completes with 0 bytes and the file
    // is unchanged.
    EXPECT_EQ(done.back(), std::make_pair(std::string("write"), 0));
    EXPECT_EQ(ZlibUncompress(nand.Host("savedata.bin")), "freshd progress");
}

TEST_F(SaveStorageOnFlash, SynchronousLoopCompletesBeforeTheRequestReturns)
{
    nand.loop->SetInline(true);
    SaveStorage& storage = SaveStorage::Instance();
    // The name is in upper case and the stored file's in lower case; the open still succeeds.
    EXPECT_TRUE(storage.Open("SAVEDATA.BIN", OnOpen));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], std::make_pair(std::string("open"), 0));
    EXPECT_NE(storage.File().file, nullptr);
    EXPECT_TRUE(storage.Close(OnClose));
    EXPECT_EQ(done.size(), 2u);
}

TEST(SaveStorage, RefusalsShowInTheIssueResultUntilTheServiceStartsAfresh)
{
    FakeFlashStorage flash;
    SaveStorage& storage = SaveStorage::Instance();
    storage.SetBackend(&flash);
    flash.refusals = 1;
    EXPECT_FALSE(storage.Open("savedata.bin"));
    // A refused request leaves its -1 as the last result, and the storage does not count as idle
    // until StartService clears it.
    EXPECT_FALSE(storage.Idle());
    EXPECT_EQ(storage.LastResult(), -1);
    storage.StartService();
    EXPECT_EQ(flash.starts, 1);
    EXPECT_TRUE(storage.Idle());

    // The default completion only keeps the result.
    flash.failNext["move"] = -9;
    EXPECT_TRUE(storage.Move("savedata.bin"));
    flash.RunAll();
    EXPECT_EQ(storage.DefaultCompletionResult(), -9);
    // The storage is a singleton and flash is local, so the backend is taken out before flash goes
    // away.
    storage.SetBackend(nullptr);
}

TEST(SaveStorage, BannerWritesItsSizeForTheIconsItHolds)
{
    FakeFlashStorage flash;
    SaveStorage& storage = SaveStorage::Instance();
    storage.SetBackend(&flash);
    EXPECT_EQ(SaveStorage::kBannerSize, 61600u);
    storage.WriteBanner(nullptr, 0);
    storage.WriteBanner(nullptr, 8);
    storage.WriteBanner(nullptr, 200);
    storage.Move("savedata.bin");
    // Without icons 24736 bytes are written. Eight icons add 36864, which is 8 times 4608, and a
    // request for 200 is held at the size for eight.
    EXPECT_EQ(flash.log, (std::vector<std::string>{"write 24736", "write 61600", "write 61600",
                                                  "move savedata.bin -> ''"}));
    storage.SetBackend(nullptr);
}

} // namespace
