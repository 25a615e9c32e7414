/*
 * Runs the asynchronous Nand file calls on a harness whose files are kept in a temporary host
 * folder. A call posts its work to the loop and returns at once; Update runs the posted work in
 * order, and each completion goes through Record into the shared list done. With the loop set
 * inline, the work and its callback finish inside the call. File content is worked on in memory
 * and reaches the host, compressed, on a close or a move, so tests look both at done and at the
 * host folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/MemoryStream.h"
#include "support/engine/NandHarness.h"

namespace {

// Every completion in order: {tag, result}.
std::vector<std::pair<int, int32_t>> done;

// The user pointer carries a small number made by Tag; it is turned back into an integer and not
// dereferenced.
void Record(int32_t result, void* user)
{
    done.emplace_back(int(reinterpret_cast<intptr_t>(user)), result);
}

void* Tag(int tag)
{
    return reinterpret_cast<void*>(intptr_t(tag));
}

// Gives each test a fresh harness holding one saved file of 15 bytes, "stored progress".
class NandTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(nand.Start({{"savedata.bin", "stored progress"}}));
        // The list is global and outlives the fixture, so completions of the test before would
        // otherwise still be in it.
        done.clear();
    }
    std::string Host(const char* name) { return nand.Host(name); }

    NandHarness nand;
    // References into the harness, so nand has to be declared above them: members are set up in
    // the order of their declaration.
    TempFolder& temp = nand.temp;
    RefPtr<ResourceLoader>& loop = nand.loop;
};

TEST_F(NandTest, OperationsCompleteOnTheLoopInPostOrder)
{
    NANDFileInfo info = {};
    char buffer[64] = {};
    // The returned 0 means the request was accepted; the outcome comes later through the callback.
    // Info and buffer must stay alive until the loop has run.
    EXPECT_EQ(NandOpenAsync("SaveData.BIN", &info, NAND_ACCESS_RW, Record, Tag(1)), 0);
    EXPECT_EQ(NandReadAsync(&info, buffer, sizeof buffer, Record, Tag(2)), 0);
    // The first read takes all 15 bytes, so this one starts at the end of the file and completes
    // with 0, which is not an error.
    EXPECT_EQ(NandReadAsync(&info, buffer, sizeof buffer, Record, Tag(3)), 0);
    EXPECT_TRUE(done.empty()) << "accepted, not yet run";
    // The reads were posted while the file was still null; they look at info when they run, after
    // the open has filled it.
    EXPECT_EQ(info.file, nullptr);

    loop->Update();
    std::vector<std::pair<int, int32_t>> expected = {{1, 0}, {2, 15}, {3, 0}};
    EXPECT_EQ(done, expected);
    EXPECT_EQ(std::string(buffer, 15), "stored progress") << "other letter case, same file";
    EXPECT_NE(info.file, nullptr);

    EXPECT_EQ(NandCloseAsync(&info, Record, Tag(4)), 0);
    loop->Update();
    EXPECT_EQ(info.file, nullptr);
    EXPECT_EQ(done.back(), std::make_pair(4, int32_t(0)));
}

TEST_F(NandTest, InlineLoopCompletesBeforeTheCallReturns)
{
    loop->SetInline(true);
    NANDFileInfo info = {};
    NandOpenAsync("savedata.bin", &info, NAND_ACCESS_READ, Record, Tag(7));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0], std::make_pair(7, int32_t(0)));
    EXPECT_NE(info.file, nullptr);
}

TEST_F(NandTest, SpaceCheckAnswersRoomEnoughInPostOrder)
{
    NANDFileInfo info = {};
    // A value the check does not answer with, so it shows when the answer is written; 0 means
    // there is room.
    uint32_t answer = 0xDEAD;
    NandOpenAsync("savedata.bin", &info, NAND_ACCESS_RW, Record, Tag(1));
    EXPECT_EQ(NandCheckAsync(13, 2, &answer, Record, Tag(2)), 0);
    EXPECT_EQ(answer, 0xDEADu) << "not run before the loop runs it";
    loop->Update();
    std::vector<std::pair<int, int32_t>> expected = {{1, 0}, {2, 0}};
    EXPECT_EQ(done, expected);
    EXPECT_EQ(answer, 0u);
}

TEST_F(NandTest, OpeningAnUnknownFileFailsAndNeverCreatesIt)
{
    loop->SetInline(true);
    // A made-up pointer that is compared but not followed; a failed open that cleared or replaced
    // it would be noticed.
    NANDFileInfo info = {reinterpret_cast<MemoryStream*>(0x1234)};
    NandOpenAsync("missing.bin", &info, NAND_ACCESS_RW, Record, Tag(1));
    NandOpenAsync("missing.bin", &info, NAND_ACCESS_READ, Record, Tag(2));
    std::vector<std::pair<int, int32_t>> expected = {{1, NAND_RESULT_NOEXISTS}, {2, NAND_RESULT_NOEXISTS}};
    EXPECT_EQ(done, expected);
    EXPECT_EQ(info.file, reinterpret_cast<MemoryStream*>(0x1234)) << "info left as it was";
}

TEST_F(NandTest, CreateEmptiesAnExistingFileAndCloseWritesItOut)
{
    loop->SetInline(true);
    NANDFileInfo info = {};
    // The file exists already, and the create still succeeds and leaves it with length 0.
    NandCreateAsync("savedata.bin", 0x30, 0, Record, Tag(1));
    NandOpenAsync("savedata.bin", &info, NAND_ACCESS_RW, Record, Tag(2));
    EXPECT_EQ(info.file->GetLength(), 0u) << "emptied";
    const char text[] = "short";
    NandWriteAsync(&info, text, 5, Record, Tag(3));
    NandCloseAsync(&info, Record, Tag(4));
    // A write completes with its byte count, 5; the other three calls complete with 0.
    std::vector<std::pair<int, int32_t>> expected = {{1, 0}, {2, 0}, {3, 5}, {4, 0}};
    EXPECT_EQ(done, expected);
    EXPECT_EQ(ZlibUncompress(Host("savedata.bin")), "short") << "no tail of the old content";
}

TEST_F(NandTest, RewritingTheSameBytesWritesNothingToTheHost)
{
    loop->SetInline(true);
    // Replaces the host file after its content was loaded. If the close wrote anything, the marker
    // would be overwritten.
    temp.Write("KVZ2/saves/savedata.bin", "marker");
    NANDFileInfo info = {};
    NandOpenAsync("savedata.bin", &info, NAND_ACCESS_RW, Record, Tag(1));
    // Exactly the 15 bytes the file already holds, so nothing counts as changed.
    NandWriteAsync(&info, "stored progress", 15, Record, Tag(2));
    NandCloseAsync(&info, Record, Tag(3));
    EXPECT_EQ(Host("savedata.bin"), "marker");
}

// The saves folder refuses the file (a folder stands where it should be): the close reports the failure,
// the file info is closed all the same, and once the folder takes the file again the next close writes it.
// A move whose target the folder refuses fails the same way.
TEST_F(NandTest, ACloseOrMoveWhoseWriteOutFailsCompletesWithTheWriteFailure)
{
    loop->SetInline(true);
    // The file has to go before a folder can take its name. The inner folder keeps that folder
    // from being empty, so it cannot simply be removed to make way.
    std::filesystem::remove(temp.Path("KVZ2/saves/savedata.bin"));
    std::filesystem::create_directories(temp.Path("KVZ2/saves/savedata.bin/blocker"));
    NANDFileInfo info = {};
    NandOpenAsync("savedata.bin", &info, NAND_ACCESS_RW, Record, Tag(1));
    NandWriteAsync(&info, "fresh progress!", 15, Record, Tag(2));
    NandCloseAsync(&info, Record, Tag(3));
    EXPECT_EQ(info.file, nullptr);
    // -5: the code the save menu shows its storage error for.
    std::vector<std::pair<int, int32_t>> expected = {{1, 0}, {2, 15}, {3, -5}};
    EXPECT_EQ(done, expected);

    std::filesystem::remove_all(temp.Path("KVZ2/saves/savedata.bin"));
    // The info is closed already, with a null file, yet this close completes with 0 and writes the
    // content left over from the failed attempt.
    NandCloseAsync(&info, Record, Tag(4));
    EXPECT_EQ(done.back(), std::make_pair(4, int32_t(0)));
    EXPECT_EQ(ZlibUncompress(Host("savedata.bin")), "fresh progress!");

    std::filesystem::create_directories(temp.Path("KVZ2/saves/backup/savedata.bin/blocker"));
    NandMoveAsync("savedata.bin", "backup", Record, Tag(5));
    EXPECT_EQ(done.back(), std::make_pair(5, int32_t(-5)));
}

TEST_F(NandTest, MoveKeepsTheNameInTheTargetDirectory)
{
    loop->SetInline(true);
    NandMoveAsync("savedata.bin", "backup", Record, Tag(1));
    // The first move took the file away, so the same request now finds no source.
    NandMoveAsync("savedata.bin", "backup", Record, Tag(2));
    std::vector<std::pair<int, int32_t>> expected = {{1, 0}, {2, NAND_RESULT_NOEXISTS}};
    EXPECT_EQ(done, expected);
    EXPECT_FALSE(temp.Exists("KVZ2/saves/savedata.bin"));
    EXPECT_EQ(ZlibUncompress(Host("backup/savedata.bin")), "stored progress");
}

} // namespace
