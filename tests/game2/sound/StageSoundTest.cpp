// Stage sound areas against the camera, their volume fade, and the effect sets of the auxiliary buses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/sound/SoundEffectTable.h"
#include "game2/sound/StageSound.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/game2/FakeAuxEffectBuses.h"
#include "support/game2/FakeGameSoundPlayer.h"
#include "support/SestWriter.h"
#include "support/StsdWriter.h"

namespace {

// The stage sound and the camera position are both global. Each test therefore begins with a
// freshly converted table of two sets, and TearDown puts the global state back.
class StageSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player.labels = {{"wind", 4}};
        StageSound::SetPlayer(&player);
        StsdWriter writer;
        StsdWriter::Area area;
        area.label = "wind";
        // Volume and pitch are percentages, logged by the player as 0.8 and 1.5.
        area.volume = 80;
        area.pitch = 150;
        StsdWriter::Area unknown;
        // The player has no such label, which is what the id -1 case needs. Its area sits at x
        // 1000, well away from the one in "town".
        unknown.label = "nothing";
        unknown.x = 1000;
        writer.sets = {{"town", {area}}, {"field", {unknown}}};
        table = writer.Build();
        ASSERT_TRUE(StageSound::Init(table.data(), uint32_t(table.size())));
        StageSound::State().category = 0;
    }
    void TearDown() override
    {
        StageSound::SetPlayer(nullptr);
        // The table lives in this fixture: later suites must not find the stage sound pointing into it.
        StageSound::State() = StageSoundState{};
        GcRender.cameraEye = {0, 0, 0};
    }
    // Moves the camera, runs one update and returns only the calls that update made. Anything
    // logged earlier, by StartSet for example, is dropped.
    std::vector<std::string> Tick(float x, float y, float z)
    {
        GcRender.cameraEye = {x, y, z};
        player.calls.clear();
        StageSound::Update();
        return player.calls;
    }

    FakeGameSoundPlayer player;
    std::vector<uint8_t> table;
};

// Centre 0, size 100, margin 20: the sound plays at the rectangle's point nearest the camera while the camera
// is strictly within the margin; the camera's height only places the sound.
TEST_F(StageSoundTest, AreasPlayAtTheNearestPointWhileTheCameraIsWithinTheMargin)
{
    ASSERT_TRUE(StageSound::StartSet("town"));
    // With the camera at x 55 the area ends at 50, so x is clamped to 50 while the height of 7000
    // passes through unchanged.
    const std::vector<std::string> entered = {"prepare 4 at 50,7000,0 category 0", "position 1 50,7000,0",
                                              "volume 1 0.8 fade 0", "pitch 1 1.5", "start 1"};
    EXPECT_EQ(Tick(55, 7000, 0), entered) << "x 55 is inside the margin: the sound at the edge";
    // Sound 1 is already playing, so it is only moved and its levels refreshed, with no second
    // prepare. The cut is towards zero: 10.9 becomes 10 and -3.7 becomes -3, where rounding down
    // would give -4.
    EXPECT_EQ(Tick(10.9f, 7000, -3.7f),
              (std::vector<std::string>{"position 1 10,7000,-3", "volume 1 0.8 fade 0", "pitch 1 1.5"}))
        << "inside: the camera's own point, truncated";
    EXPECT_EQ(Tick(70, 0, 0), std::vector<std::string>{"stop 1 fade 0"}) << "70 is not below 50 + 20";
    EXPECT_TRUE(Tick(70, 0, 0).empty());
    EXPECT_EQ(Tick(50, 0, 0).front(), "prepare 4 at 50,0,0 category 0") << "on the edge: clamped";
    // Still sound 2 from the call before, as the camera never left the margin: z 69 is below 70
    // and is clamped to 50.
    EXPECT_EQ(Tick(0, 0, 69).front(), "position 2 0,0,50");
}

TEST_F(StageSoundTest, StartingASetSilencesTheOldOne)
{
    ASSERT_TRUE(StageSound::StartSet("town"));
    Tick(0, 0, 0);
    player.calls.clear();
    // A failed start is not without effect: the set that was playing is stopped before the call
    // returns false.
    EXPECT_FALSE(StageSound::StartSet("Town")) << "names match exactly";
    EXPECT_EQ(player.calls, std::vector<std::string>{"stop 1 fade 0"});
    EXPECT_TRUE(Tick(0, 0, 0).empty()) << "silent until a set starts";

    // An unknown label plays as sound id -1.
    ASSERT_TRUE(StageSound::StartSet("field"));
    EXPECT_EQ(Tick(1000, 0, 0).front(), "prepare -1 at 1000,0,0 category 0");
}

TEST_F(StageSoundTest, VolumeFadesToItsTargetAndAppliesAtOnce)
{
    StageSoundState& s = StageSound::State();
    EXPECT_EQ(s.volume, 1.0f);
    s.targetVolume = 0.0f;
    // Ten float steps of -0.1 need not add up to exactly -1, so the last step has to be caught at
    // the target. Without that the volume could end slightly below zero or just miss it.
    s.volumeStep = -0.1f;
    for (int tick = 1; tick <= 10; ++tick) {
        Tick(5000, 0, 0);
        EXPECT_GE(s.volume, 0.0f) << tick;
    }
    EXPECT_EQ(s.volume, 0.0f) << "exactly the target after ten ticks";

    ASSERT_TRUE(StageSound::StartSet("town"));
    // The fade above left both values at 0. Setting them together means no fade is pending when
    // the sound starts.
    s.volume = s.targetVolume = 1.0f;
    Tick(0, 0, 0);
    player.calls.clear();
    s.targetVolume = 0.5f;
    s.volumeStep = -0.01f;
    // ApplyVolume jumps to the target instead of taking fifty steps of 0.01. The playing sound
    // gets 0.5 times the area's own 0.8, which is 0.4, and the step goes back to 1.
    StageSound::ApplyVolume();
    EXPECT_EQ(player.calls, std::vector<std::string>{"volume 1 0.4 fade 0"});
    EXPECT_EQ(s.volume, 0.5f);
    EXPECT_EQ(s.volumeStep, 1.0f);
}

TEST_F(StageSoundTest, RefusesTablesThatDoNotFit)
{
    StsdWriter crowded;
    crowded.sets = {{"many", std::vector<StsdWriter::Area>(257)}};
    StsdWriter good;
    good.sets = {{"town", {StsdWriter::Area{}}}};
    std::vector<uint8_t> farAreas = good.Build();
    // This pushes the areas' offset far past the end of the table.
    farAreas[20] = 0x40;
    std::vector<uint8_t> cut = good.Build();
    const std::vector<std::vector<uint8_t>> tables = {crowded.Build(), farAreas};
    for (const std::vector<uint8_t>& t : tables) {
        // Init runs on a copy so that the comparison can show a refused table was not partly
        // converted.
        std::vector<uint8_t> bytes = t;
        EXPECT_FALSE(StageSound::Init(bytes.data(), uint32_t(bytes.size())));
        EXPECT_EQ(bytes, t);
        EXPECT_FALSE(StageSound::StartSet("many"));
    }
    EXPECT_FALSE(StageSound::Init(cut.data(), good.AreasAt() + 10)) << "cut inside the areas";
}

// Slots 0 and 2 of a record feed bus 0, slots 3 and 5 feed bus 1, and slots left unset create
// nothing. The fake buses number the effects they create, so the log shows which one is appended
// or destroyed.
class SoundEffectTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundEffectTable::SetBuses(&buses);
        SestWriter::Record hall;
        hall.name = "hall";
        hall.effects[0] = {1, {1.5f, 2, 3, 4, 5, 6}};
        hall.effects[2] = {3, {0.25f, 0.5f, 0.75f, 0, 0, 0}};
        hall.effects[3] = {4, {7, 8, 9, 0, 0, 0}};
        SestWriter::Record full;
        full.name = "sixteen-chars-ok";
        full.effects[5] = {2, {1, 2, 3, 4, 5, 6}};
        writer.records = {hall, full};
        table = writer.Build();
        ASSERT_TRUE(SoundEffectTable::Init(table.data(), uint32_t(table.size())));
        buses.calls.clear();
    }
    void TearDown() override
    {
        // Clear comes first, while there are still buses to take the effects off.
        SoundEffectTable::Clear();
        SoundEffectTable::SetBuses(nullptr);
    }

    FakeAuxEffectBuses buses;
    SestWriter writer;
    std::vector<uint8_t> table;
};

TEST_F(SoundEffectTableTest, ASetReplacesTheEffectsOfBothBusesInOrder)
{
    SoundEffectTable::Start("hall");
    const std::vector<std::string> expected = {"clear 0", "clear 1", "create 1 1.5 2 3 4 5 6", "append 0 #1",
                                               "create 3 0.25 0.5 0.75 0 0 0", "append 0 #2",
                                               "create 4 7 8 9 0 0 0", "append 1 #3"};
    EXPECT_EQ(buses.calls, expected);

    // A 16-character name fills the name field without a terminator.
    buses.calls.clear();
    SoundEffectTable::Start("sixteen-chars-ok");
    // Both buses are cleared before the first old effect is destroyed, so no bus is left holding a
    // destroyed effect. Only then is the new one created.
    const std::vector<std::string> replaced = {"clear 0",     "clear 1",     "destroy #1", "destroy #2",
                                               "destroy #3", "create 2 1 2 3 4 5 6", "append 1 #4"};
    EXPECT_EQ(buses.calls, replaced);
}

TEST_F(SoundEffectTableTest, UnknownNamesKeepTheEffectsAndNoNameClears)
{
    SoundEffectTable::Start("hall");
    buses.calls.clear();
    // An unknown name leaves the running effects alone, unlike StageSound::StartSet, which
    // silences the old set even when it fails. A null name is the way to switch the effects off.
    SoundEffectTable::Start("hal");
    EXPECT_TRUE(buses.calls.empty());
    SoundEffectTable::Start(nullptr);
    const std::vector<std::string> cleared = {"clear 0", "clear 1", "destroy #1", "destroy #2", "destroy #3"};
    EXPECT_EQ(buses.calls, cleared);

    std::vector<uint8_t> cut = writer.Build();
    // Byte 19 is the low byte of the record size, so the records now claim 100 bytes.
    cut[19] = 100;
    const std::vector<uint8_t> before = cut;
    EXPECT_FALSE(SoundEffectTable::Init(cut.data(), uint32_t(cut.size()))) << "records below 184 bytes";
    EXPECT_EQ(cut, before);
}

} // namespace
