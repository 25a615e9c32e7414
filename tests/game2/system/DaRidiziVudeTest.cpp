// The global archive's load and the lookup of its files by name.
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/GlobalArchiveFixture.h"

namespace {

// Turns a missing image into a readable word, so a failed lookup shows up as a text mismatch and
// not as a read through null. The length must not exceed the image; the callers pass 12, the
// length of a name such as font_s02.BIN.
std::string ImageText(const uint8_t* image, size_t length)
{
    return image != nullptr ? std::string(reinterpret_cast<const char*>(image), length) : "<none>";
}

TEST(GlobalArchive, LoadStepsThroughItsStatesAndAsksAgainWhileTheReaderIsBusy)
{
    GlobalArchiveFixture fixture;
    // A reference to the one shared state, so each check below sees what the last poll left there.
    GlobalArchiveState& archive = DaRidiziVude::globalArchive;
    EXPECT_FALSE(PollGlobalArchiveLoad()) << "nothing to poll before a start";

    ASSERT_TRUE(StartGlobalArchiveLoad());
    // Starting only sets the state. The reader is first asked in the poll that follows.
    EXPECT_EQ(archive.loadState, 1000);
    EXPECT_FALSE(StartGlobalArchiveLoad()) << "a load is under way";

    fixture.reader.busy = true;
    // This poll moves from 1000 to 2000 and makes a request that is refused. The next one asks
    // again from 2000 and gets through to 2100, which is why the reader has seen the same path
    // twice.
    EXPECT_FALSE(PollGlobalArchiveLoad());
    EXPECT_EQ(archive.loadState, 2000) << "a refused request is repeated on the next tick";
    fixture.reader.busy = false;
    EXPECT_FALSE(PollGlobalArchiveLoad());
    EXPECT_EQ(archive.loadState, 2100);
    EXPECT_EQ(fixture.reader.paths, (std::vector<std::string>{"Global/Global.bin", "Global/Global.bin"}));
    EXPECT_FALSE(PollGlobalArchiveLoad()) << "the read is still running";
    EXPECT_EQ(archive.loadState, 2100);

    fixture.reader.Finish(GlobalArchiveFixture::InterfaceArchive({"font_s01.BIN"}));
    // The wait, the attach and the finish all run within one poll.
    EXPECT_TRUE(PollGlobalArchiveLoad());
    EXPECT_EQ(archive.loadState, 0);
    EXPECT_EQ(archive.loaded, 1);
    EXPECT_TRUE(archive.view.IsAttached());
    EXPECT_EQ(archive.imageSize, fixture.reader.outputSize);
    // Once loaded, polling keeps answering true and starting answers false, so a false from the
    // start does not by itself mean failure.
    EXPECT_TRUE(PollGlobalArchiveLoad());
    EXPECT_FALSE(StartGlobalArchiveLoad()) << "loaded once for the whole run";
}

TEST(GlobalArchive, GetImageFindsFilesByPathAndWarnsAboutMissingOnes)
{
    GlobalArchiveFixture fixture;
    ASSERT_TRUE(fixture.Load(GlobalArchiveFixture::InterfaceArchive({"font_s01.BIN", "font_s02.BIN"})));
    EXPECT_EQ(ImageText(DaRidiziVude::GetImage("Interface\\font_s02.BIN"), 12), "font_s02.BIN");
    // Case is ignored in both the folder and the file name, and the image found is the one stored
    // as font_s01.BIN.
    EXPECT_EQ(ImageText(DaRidiziVude::GetImage("interface\\FONT_S01.bin"), 12), "font_s01.BIN");
    // Checked before the misses below, so it shows that a hit logs nothing.
    EXPECT_TRUE(GlobalArchiveFixture::Log().empty());

    EXPECT_EQ(DaRidiziVude::GetImage("Interface\\font_r01_x.BIN"), nullptr);
    EXPECT_EQ(DaRidiziVude::GetImage("Interface"), nullptr) << "a folder is no file";
    EXPECT_EQ(GlobalArchiveFixture::Log(),
              (std::vector<std::string>{"[WARNING!] DaRidiziVude::GetImage: missing 'Interface\\font_r01_x.BIN'",
                                        "[WARNING!] DaRidiziVude::GetImage: missing 'Interface'"}));
}

TEST(GlobalArchive, AFailedReadOrABadHeaderEndsTheLoadWithAnEmptyArchive)
{
    {
        // The inner scope ends this fixture before the next one is made. The second load can start
        // only if the loaded mark of the first is gone.
        GlobalArchiveFixture fixture;
        ASSERT_TRUE(StartGlobalArchiveLoad());
        EXPECT_FALSE(PollGlobalArchiveLoad());
        fixture.reader.Fail();
        // True means the load is over, not that it worked. Whether there is an archive to read has
        // to be asked of the view.
        EXPECT_TRUE(PollGlobalArchiveLoad());
        EXPECT_EQ(GlobalArchiveFixture::Log(),
                  std::vector<std::string>{
                      "DaRidiziVude: \"Global/Global.bin\" could not be read; the global archive stays empty"});
        EXPECT_FALSE(DaRidiziVude::globalArchive.view.IsAttached());
        EXPECT_EQ(DaRidiziVude::GetImage("Interface\\font_s01.BIN"), nullptr);
    }
    GlobalArchiveFixture fixture;
    Bytes archive = GlobalArchiveFixture::InterfaceArchive({"font_s01.BIN"});
    // The rest of the archive is valid, so this one byte is the reason it is turned down.
    archive[2] = 4; // version 4
    // Load reports true here too, although nothing was attached.
    EXPECT_TRUE(fixture.Load(archive));
    EXPECT_EQ(DaRidiziVude::globalArchive.loaded, 1);
    EXPECT_FALSE(DaRidiziVude::globalArchive.view.IsAttached());
    EXPECT_EQ(DaRidiziVude::GetImage("Interface\\font_s01.BIN"), nullptr);
}

// An idle reader that refuses the file because the archives do not hold it would refuse it for ever: the
// load ends at once, empty, and says what is missing.
TEST(GlobalArchive, AnArchiveTheDataDoesNotHoldEndsTheLoadAtOnceNamingIt)
{
    GlobalArchiveFixture fixture;
    // Not the same as busy: a busy reader is asked again on the next poll, while this refusal ends
    // the load within the first.
    fixture.reader.accepting = false;
    ASSERT_TRUE(StartGlobalArchiveLoad());
    EXPECT_TRUE(PollGlobalArchiveLoad());
    EXPECT_EQ(fixture.reader.paths.size(), 1u) << "asked once";
    // Taking the last entry of an empty log would be undefined, so the test stops here first.
    ASSERT_FALSE(GlobalArchiveFixture::Log().empty());
    EXPECT_EQ(GlobalArchiveFixture::Log().back(), "DaRidiziVude: \"Global/Global.bin\" is not in the data archives");
    EXPECT_EQ(DaRidiziVude::globalArchive.loaded, 1);
    EXPECT_FALSE(DaRidiziVude::globalArchive.view.IsAttached());
}

TEST(RunningCutScene, ItsDataIdAndNameAreMinusOneAndNullWhileNoneRuns)
{
    EXPECT_EQ(DemoLink::GetCurrentDataId(), -1);
    EXPECT_EQ(DemoLink::GetCurrentDataName(), nullptr);
    // Nothing hands this object to DemoLink; making it is enough for it to count as the running
    // cut-scene.
    FakeDemo demo(1);
    demo.dataId = 0;
    demo.dataName = "0100";
    // Since 0 is a valid id, callers have to test for -1 and not for zero.
    EXPECT_EQ(DemoLink::GetCurrentDataId(), 0) << "id 0 is a cut-scene of its own";
    EXPECT_STREQ(DemoLink::GetCurrentDataName(), "0100");
}

} // namespace
