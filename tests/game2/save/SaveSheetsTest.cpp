/*
 * Steps paper strips forward and back and checks where they are, which one is current and which
 * sounds they start and stop. A strip set moves one strip at a time: an arrival makes the next
 * strip current, and the last arrival sets done. Stepping back takes the strips away in the
 * opposite order, once done has been lowered. The storm drives such a set through its own states,
 * over paths it builds itself. Sounds go through the installed save ports into a fake, whose log
 * gives both their order and the handles they returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game2/save/QeSave.h"
#include "game2/save/SaveSheets.h"
#include "support/game2/FakeSaveSounds.h"

namespace {

using Log = std::vector<std::string>;

class SaveSheets : public testing::Test {
protected:
    void SetUp() override { InstallSavePorts(nullptr, &sounds, nullptr); }
    // The ports hold a pointer to this fixture's sounds, so they are emptied before the fake is
    // destroyed.
    void TearDown() override { InstallSavePorts(nullptr, nullptr, nullptr); }

    // Steps the set forward until it is done; the steps taken, -1 past the limit.
    int32_t ForwardUntilDone(SaveStripSet& set, int32_t limit = 500)
    {
        for (int32_t steps = 1; steps <= limit; ++steps) {
            set.StepForward(0);
            if (set.Done())
                return steps;
        }
        return -1;
    }

    FakeSaveSounds sounds;
};

TEST_F(SaveSheets, TheFirstMenuStripMovesAbout1_63AStepAndArrivesAfter16StepsPastItsMirror)
{
    SaveStripSet set;
    set.Reset(3, kMenuStripPaths, kMenuStripSpeed);
    set.StartStrip(true, 0);
    // The log shows the sound id and the handle that play returned. Handles count up from 1, so a
    // later stop can be matched to its start.
    EXPECT_EQ(sounds.log, (Log{"play 501 -> 1"}));
    const SaveStrip& first = set.Strip(0);
    EXPECT_NEAR(std::hypot(first.velocity.x, first.velocity.z), 5.5f, 1e-5f) << "1.0 + 4.5, strip 0";

    float x = first.position.x;
    for (int32_t step = 1; step <= 15; ++step) {
        set.StepForward(0);
        // Fifteen steps of 1.632 cover 24.48, short of the 26 between 13 and -13; the sixteenth
        // brings it to 26.11 and past the mirror.
        EXPECT_NEAR(x - set.Strip(0).position.x, 1.632f, 0.001f) << step;
        x = set.Strip(0).position.x;
        EXPECT_EQ(set.Current(), 0) << "not arrived after " << step;
    }
    EXPECT_GT(set.Strip(0).position.x, -13.0f);
    set.StepForward(0);
    EXPECT_LT(set.Strip(0).position.x, -13.0f);
    EXPECT_EQ(set.Current(), 1) << "arrived on the 16th step; the next strip starts";
    // Arrival stops the moving sound by its handle 1 and plays 502, and only then does the next
    // strip start its own 501.
    EXPECT_EQ(sounds.log, (Log{"play 501 -> 1", "stop 1", "play 502 -> 2", "play 501 -> 3"}));
    EXPECT_TRUE(set.Strip(1).active);
    EXPECT_NEAR(std::hypot(set.Strip(1).velocity.x, set.Strip(1).velocity.z), 5.6f, 1e-5f) << "0.1 faster each";

    // The roll travels with the moving end: lowered, set back by the strip's own depth, widened.
    const SaveRollPose& pose = set.RollPose();
    EXPECT_FLOAT_EQ(pose.position.y, -1.0f);
    EXPECT_FLOAT_EQ(pose.scale.x, 1.15f);
    // The angle stays within one turn, from -pi inclusive up to but not including pi.
    EXPECT_GE(pose.roll, -3.1415927f);
    EXPECT_LT(pose.roll, 3.1415927f);
}

TEST_F(SaveSheets, SteppingBackRollsTheLastStripUpFirstAndEndsDoneAtStripZero)
{
    SaveStripSet set;
    set.Reset(3, kMenuStripPaths, kMenuStripSpeed);
    set.StartStrip(false, 1);
    ASSERT_GT(ForwardUntilDone(set), 0);
    ASSERT_TRUE(set.Done());
    // Stepping back begins at the current strip, so it has to remain on the last one rather than
    // run past the end.
    EXPECT_EQ(set.Current(), 2) << "current stays on the last strip";
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(set.Strip(i).active);

    // The closing sound the menu started is the one the first taken-away strip stops.
    set.SetClosingSound(77);
    // The forward run left done set. Without lowering it the loop below would end before its first
    // step.
    set.SetDone(false);
    sounds.log.clear();
    std::vector<int32_t> takenAway;
    for (int32_t step = 0; step < 300 && !set.Done(); ++step) {
        // The step may move current on to another strip, so the index and its active state are
        // read beforehand and the same strip is looked at afterwards.
        const int32_t before = set.Current();
        const bool wasActive = set.Strip(before).active;
        set.StepBack(1, false);
        if (wasActive && !set.Strip(before).active)
            takenAway.push_back(before);
    }
    EXPECT_EQ(takenAway, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_TRUE(set.Done());
    EXPECT_EQ(set.Current(), 0);
    // Nine entries for three strips taken away. The first three are the stop of the closing sound,
    // then 695 and 696.
    ASSERT_EQ(sounds.log.size(), 9u);
    EXPECT_EQ(sounds.log[0], "stop 77");
    EXPECT_EQ(sounds.log[1].substr(0, 8), "play 695");
    EXPECT_EQ(sounds.log[2].substr(0, 8), "play 696");

    // Further steps back move nothing and replay nothing.
    const Vec3 resting = set.Strip(0).position;
    set.StepBack(1, false);
    EXPECT_EQ(sounds.log.size(), 9u);
    EXPECT_FLOAT_EQ(set.Strip(0).position.x, resting.x);
}

TEST_F(SaveSheets, FinishingAtOnceStartsQuietlyAndLeavesEveryStripArrived)
{
    SaveStripSet set;
    set.Reset(3, kMenuStripPaths, kMenuStripSpeed);
    set.FinishAtOnce(0);
    EXPECT_TRUE(set.Done());
    // Handle 0 stands for the sound that was never started, so a stop is logged with no play
    // before it.
    EXPECT_EQ(sounds.log.front(), "stop 0") << "the first strip started without its sound";
    for (int32_t i = 0; i < 3; ++i) {
        const SaveStrip& strip = set.Strip(i);
        EXPECT_TRUE(strip.active);
        // Multiplying by the start makes one test serve both directions. A strip from 13 that
        // stands at -13.1 gives -170.3, below -169, and so does one from -13 that stands at 13.1.
        EXPECT_LT(strip.position.x * strip.start.x, -strip.start.x * strip.start.x) << "strip " << i << " past its mirror";
    }
}

// The origin of a path is worked out from its direction and height, not from its index, so a swap
// between an even and an odd index would show up here.
TEST_F(SaveSheets, StormSwapsKeepEveryPathAtAnIndexOfItsOwnParity)
{
    for (int32_t run = 0; run < 20; ++run) {
        SaveStripPath paths[kStormStrips];
        BuildStormPaths(paths);
        int32_t evenBuilt = 0;
        for (int32_t i = 0; i < kStormStrips; ++i) {
            const SaveStripPath& p = paths[i];
            // Built at an even index: a row from the left (height never 0 for even rows) or one from the back.
            const bool fromLeftRow = p.start.y != 0.0f && p.direction.x > 0.0f;
            // A path from the back runs mainly along z, while the rows run mainly along x.
            const bool fromBack = std::fabs(p.direction.z) > std::fabs(p.direction.x);
            const bool even = fromLeftRow || fromBack;
            EXPECT_EQ(even, i % 2 == 0) << "run " << run << " index " << i;
            evenBuilt += even ? 1 : 0;
            EXPECT_NEAR(std::hypot(p.direction.x, p.direction.z), 1.0f, 1e-5f);
        }
        EXPECT_EQ(evenBuilt, 15);
    }
}

// The test sets the state for the start and for the roll back; the remaining changes come out of
// Advance.
TEST_F(SaveSheets, TheStormRunsItsStatesAndClearsItselfAfterRollingBack)
{
    SaveStorm storm;
    storm.state = SaveStorm::kStart;
    storm.Advance(0);
    EXPECT_EQ(storm.state, SaveStorm::kRunning);
    EXPECT_EQ(sounds.log, (Log{"play 501 -> 1"}));
    int32_t frames = 0;
    // The frame limit only keeps a storm that never arrives from hanging the test; the state check
    // after the loop then fails.
    while (storm.state == SaveStorm::kRunning && frames < 5000) {
        storm.Advance(0);
        ++frames;
    }
    EXPECT_EQ(storm.state, SaveStorm::kStanding);
    EXPECT_EQ(storm.set.Current(), kStormStrips - 1);
    storm.Advance(0);
    EXPECT_EQ(storm.state, SaveStorm::kStanding) << "the strips stay until the game ends the storm";

    // The same order as with a bare set: done is lowered before the strips roll back.
    storm.set.SetDone(false);
    storm.state = SaveStorm::kRollBack;
    frames = 0;
    while (storm.state == SaveStorm::kRollBack && frames < 5000) {
        storm.Advance(0);
        ++frames;
    }
    EXPECT_EQ(storm.state, SaveStorm::kFinished);
    // A finished storm leaves a cleared set, with no paths, done lowered and no strip active, but
    // with its full count. One more Advance takes it to idle.
    EXPECT_EQ(storm.set.Paths(), nullptr);
    EXPECT_EQ(storm.set.Count(), kStormStrips);
    EXPECT_FALSE(storm.set.Done());
    for (int32_t i = 0; i < kStormStrips; ++i)
        EXPECT_FALSE(storm.set.Strip(i).active);
    storm.Advance(0);
    EXPECT_EQ(storm.state, SaveStorm::kIdle);
}

} // namespace
