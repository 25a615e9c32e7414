// The screen shutter's bars and its open and close rules, the event package's sprite images (16- and
// 32-byte "SPRITE" entries, and the indices that load an empty image), and the arrow mark pair.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectShutter.h"
#include "game2/effect/SpriteImage.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeEventPackageSource.h"
#include "support/ravav/RslWriter.h"

namespace {

// Checks 2D screen effects by reading back the primitives they draw. The shutter is stepped by
// Update and measured through its two bars, while sprite images are loaded by index from an event
// package built in memory, then drawn at their own size. The arrow marks are checked as a set of
// square centres. Each draw check relies on the shared list of recorded primitives being cleared
// first, since it would otherwise still hold those of earlier draws.
class ShutterTest : public EffectDrawFixture {
protected:
    void TearDown() override
    {
        // The shutter goes before the base fixture closes down. There is no null check, so Create
        // has to succeed for these tests to run.
        shutter->Kill();
        EffectDrawFixture::TearDown();
    }
    // The bottom edge of the top bar and the top edge of the bottom bar as drawn.
    std::pair<float, float> DrawnBars()
    {
        Begun().clear();
        shutter->Draw();
        // The pair of -1 stands for a draw that did not make exactly two bars, a value no real
        // edge has. The recorded bars stay in the list afterwards, so a caller can look at their
        // other corners.
        if (Begun().size() != 2)
            return {-1.0f, -1.0f};
        return {VertexOf(Begun()[0], 2, false).y, VertexOf(Begun()[1], 0, false).y};
    }

    // Created while the fixture object is constructed, which is before SetUp runs.
    EffectShutter* shutter = EffectShutter::Create();
};

TEST_F(ShutterTest, WithTimesOfSixTheBarsCoverFortyLinesAfterTheFirstFrameAndMeetAfterSix)
{
    shutter->openTime = shutter->closeTime = 6;
    EXPECT_EQ(shutter->shutterState, EffectShutter::kOpen);
    EXPECT_EQ(DrawnBars(), std::make_pair(-1.0f, -1.0f)) << "an open shutter draws nothing";
    ASSERT_TRUE(shutter->Close());
    std::vector<float> heights;
    for (int i = 0; i < 6; ++i) {
        shutter->Update();
        heights.push_back(DrawnBars().first);
    }
    // Each bar has half of the 480 lines to cover, so six frames give 240 / 6 = 40 lines a frame.
    // These values are exact in a float, so plain equality works.
    EXPECT_EQ(heights, (std::vector<float>{40, 80, 120, 160, 200, 240}));
    EXPECT_EQ(shutter->shutterState, EffectShutter::kClosed);
    EXPECT_EQ(DrawnBars(), std::make_pair(240.0f, 240.0f));
    // Still the bars recorded by the DrawnBars call just above; vertex 2 of the lower bar is the
    // bottom right corner of the 854 x 480 screen.
    const GcVertex corner = VertexOf(Begun()[1], 2, false);
    EXPECT_EQ(corner.x, 854.0f);
    EXPECT_EQ(corner.y, 480.0f);
    EXPECT_EQ(corner.colour, 0x000000FFu);
    EXPECT_EQ(GcRender.blendPreset, 4);

    // Opening runs the bars back; a close asked for on the way is ignored.
    ASSERT_TRUE(shutter->Open());
    // Open only changes the direction: the bars stay at 240 until the next Update takes off the
    // first 40.
    EXPECT_EQ(DrawnBars().first, 240.0f);
    shutter->Update();
    EXPECT_FALSE(shutter->Close());
    EXPECT_EQ(DrawnBars().first, 200.0f);
    // One update has already run, so five more complete the six that opening takes.
    for (int i = 0; i < 5; ++i)
        shutter->Update();
    EXPECT_EQ(shutter->shutterState, EffectShutter::kOpen);
    EXPECT_FALSE(shutter->Open()) << "only a closed or idle shutter opens";
    EXPECT_TRUE(shutter->Close());
}

TEST_F(ShutterTest, TimesOfZeroCloseAndOpenAtOnceRatherThanNever)
{
    shutter->openTime = shutter->closeTime = 0;
    shutter->Close();
    // A single Update must finish the move, although a time of 0 gives no frame count to divide
    // the distance by.
    shutter->Update();
    EXPECT_EQ(shutter->shutterState, EffectShutter::kClosed);
    shutter->Open();
    shutter->Update();
    EXPECT_EQ(shutter->shutterState, EffectShutter::kOpen);
    // The state is set by hand to show that Open is accepted from idle as well as from closed.
    shutter->shutterState = EffectShutter::kIdle;
    EXPECT_TRUE(shutter->Open());
}

class SpriteImageTest : public EffectDrawFixture {
protected:
    // A package whose "SPRITE" table (of the table version) holds a 4 x 2 image, an entry without data and a
    // 2 x 8 image.
    RslTable* Package(uint32_t version)
    {
        Gct0Writer wide, tall;
        wide.width = 4;
        wide.height = 2;
        tall.width = 2;
        tall.height = 8;
        RslWriter sprites(version);
        sprites.Unnamed(wide.Build());
        RslWriter::Entry empty;
        // The entry is given 64 bytes but flagged as having no offset, so it is the missing offset
        // that makes index 1 load empty.
        empty.noOffset = true;
        empty.data = Bytes(64, 0);
        sprites.Add(empty);
        sprites.Unnamed(tall.Build());
        RslWriter root;
        root.Table("SPRITE", sprites);
        bytes = root.Build(true);
        return RslTable::Open(bytes.data(), uint32_t(bytes.size()));
    }

    // The buffer passed to RslTable::Open. It is a member so that it is still alive once Package
    // has returned, and the next Package call replaces its contents.
    Bytes bytes;
    FakeEventPackageSource packages;
};

TEST_F(SpriteImageTest, EntriesOfBothWidthsLoadAndIndicesOutsideTheTableOrWithoutDataLoadEmpty)
{
    for (const uint32_t version : {0u, 1052u}) {
        packages.current = Package(version);
        ASSERT_NE(packages.current, nullptr) << version;
        struct Case {
            int32_t index;
            uint16_t width, height;
        };
        SpriteImage sprite;
        // One sprite object takes all the loads in turn, so each must replace the one before. The
        // table has indices 0 to 2, which puts 3 just past the end and -1 before it. An empty
        // image still has a texture, of size 0 x 0. Ending on index 2 leaves the 2 x 8 image for
        // the draw below.
        for (const Case c : {Case{0, 4, 2}, Case{2, 2, 8}, Case{1, 0, 0}, Case{3, 0, 0}, Case{-1, 0, 0}, Case{2, 2, 8}}) {
            sprite.Load(c.index);
            ASSERT_NE(sprite.texture, nullptr);
            EXPECT_EQ(sprite.texture->width, c.width) << version << " " << c.index;
            EXPECT_EQ(sprite.texture->height, c.height) << version << " " << c.index;
        }
        sprite.SetPosition(100, 50);
        Begun().clear();
        sprite.Draw();
        ASSERT_EQ(Begun().size(), 1u);
        // Drawn at (100, 50) without a size being given, the far corner lands at 100 + 2 and 50 +
        // 8.
        const GcVertex last = VertexOf(Begun()[0], 2, true);
        EXPECT_EQ(last.x, 102.0f) << "its own size";
        EXPECT_EQ(last.y, 58.0f);
        EXPECT_EQ(last.colour, 0xFFFFFFFFu);
        sprite.Release();
        EXPECT_EQ(sprite.texture, nullptr);
        EXPECT_EQ(sprite.index, -1);
    }
    // Without a current package, or one without the table, the image is empty.
    packages.current = nullptr;
    SpriteImage sprite;
    sprite.Load(0);
    EXPECT_EQ(sprite.texture->width, 0);
}

TEST_F(SpriteImageTest, TheArrowPairDrawsElevenSquaresAnArrowSixtyApartPointingTheRecordsWay)
{
    // Indexed by direction: 0 and 1 give two different arrows in opposite orders, while 2, 3 and 4
    // give the same kind twice.
    const std::pair<int32_t, int32_t> kinds[] = {{1, 0}, {0, 1}, {3, 3}, {2, 2}, {0, 0}};
    for (int32_t direction = 0; direction < 5; ++direction) {
        int32_t got[2];
        ArrowMarkKinds(direction, got);
        EXPECT_EQ(std::make_pair(got[0], got[1]), kinds[direction]) << direction;
    }
    // Direction 2: two arrows of kind 3, rows along y, the row of five across x.
    Begun().clear();
    DrawArrowMarkPair({2, 0.0f, 0.0f});
    ASSERT_EQ(Begun().size(), 22u);
    std::set<std::pair<float, float>> centres;
    for (const GcBegun& square : Begun()) {
        const GcVertex a = VertexOf(square, 0, false), c = VertexOf(square, 2, false);
        EXPECT_EQ(c.x - a.x, 6.0f);
        EXPECT_EQ(a.colour, 0x8800D180u);
        centres.insert({(a.x + c.x) / 2, (a.y + c.y) / 2});
    }
    // Two arrows of eleven squares with 22 different centres: no cell is drawn twice.
    EXPECT_EQ(centres.size(), 22u);
    // The arrows are centred at x 94 and 154, with cells 10 apart. The middle row at y 32 reaches
    // 20 to either side, and a short row runs from -20 to 0, so the cells add up as 5 + 3 + 3 =
    // 11.
    EXPECT_TRUE(centres.count({94.0f - 20.0f, 32.0f})) << "the middle row's far cell";
    EXPECT_TRUE(centres.count({154.0f + 20.0f, 32.0f}));
    EXPECT_TRUE(centres.count({154.0f, 22.0f}));
    EXPECT_TRUE(centres.count({94.0f - 20.0f, 22.0f}));
    EXPECT_FALSE(centres.count({94.0f + 10.0f, 22.0f})) << "the short rows end at the middle";
}

} // namespace
