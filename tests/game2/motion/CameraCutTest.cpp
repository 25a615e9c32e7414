// Camera-cut detection in the segments of camera channels, with the scene rules.
#include <gtest/gtest.h>

#include <climits>

#include "game2/camera/PendingCameraCut.h"
#include "game2/motion/AnimKeyState.h"
#include "support/game2/FakeCameraCutScene.h"
#include "support/game2/LoadedMotion.h"

namespace {

// The pending cut after a camera channel's key state loads a segment of the given start slope.
int32_t CutAfterSegment(uint16_t channel, float slope)
{
    // Over a duration of 100 the value rises by slope * 100, so the segment's slope is the
    // argument itself.
    Ga2Writer w;
    w.roots = {KeyedTrack("CAMERA1", {Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, 2, {0, 100, slope * 100, 100})}}})};
    LoadedMotion m(w);
    // The code outlives a call, so it is cleared first; otherwise a cut asked by an earlier case
    // would be read as this one's.
    GetPendingCameraCut().code = 0;
    AnimKeyState state;
    // Init already loads the first segment, and the cut is decided there: no step is needed, nor
    // any output.
    state.Init(m.Lists("CAMERA1")[0], kAnimOutputNone, nullptr, nullptr);
    const int32_t code = GetPendingCameraCut().code;
    if (channel <= 265) {
        // Watched channels 256 to 265 map to entries 0 to 9, each remembering the key state that
        // last loaded a segment.
        EXPECT_EQ(GetPendingCameraCut().channels[channel - 256].keyState, &state);
    }
    return code;
}

TEST(CameraCut, ASteepCameraSegmentAsksForACut)
{
    FakeCameraCutScene scene;
    struct SlopeCase {
        uint16_t channel;
        float slope;
        int32_t cut;
    };
    // The size of the slope counts, not its sign. Channel 256 must exceed 0.02, and 0.02 itself
    // asks nothing. The rotation channels 262 to 264 have a limit roughly ten times lower, between
    // 0.0019 and 0.002, while 265 again accepts 0.002 without a cut.
    const SlopeCase cases[] = {
        {256, 0.025f, 2}, {256, -0.03f, 2}, {256, 0.02f, 0}, {265, 0.03f, 2},
        {262, 0.002f, 2}, {264, 0.0019f, 0}, {265, 0.002f, 0},
    };
    for (const SlopeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " slope " << c.slope);
        EXPECT_EQ(CutAfterSegment(c.channel, c.slope), c.cut);
    }
    GetPendingCameraCut().code = 0;
    Ga2Writer w;
    // A slope of 1, far above either limit, shows that the channel number alone rules this one
    // out.
    w.roots = {KeyedTrack("CAMERA1", {Ga2Writer::List{266, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}})};
    LoadedMotion m(w);
    AnimKeyState other;
    other.Init(m.Lists("CAMERA1")[0], kAnimOutputNone, nullptr, nullptr);
    EXPECT_EQ(GetPendingCameraCut().code, 0) << "channels past 265 are not watched";
}

TEST(CameraCut, SceneRulesChangeTheThresholdOrAskACutOfTheirOwn)
{
    FakeCameraCutScene scene;
    struct RuleCase {
        int32_t cutScene;
        int32_t elapsed;
        uint16_t channel;
        float slope;
        int32_t cut;
    };
    // A slope of 0 can never pass a threshold, so a cut in those rows comes from a rule. The other
    // rows move the threshold: 0.05 passes the usual 0.02 at 780000 but not 0.055 one tick later.
    // The range of 10.0 excludes both its ends, so at 226000 a slope of 0.5 asks for a cut again.
    const RuleCase cases[] = {
        {100, 809200, 256, 0.0f, 2},   // asked whatever the slope
        {100, 904400, 258, 0.0f, 2},
        {100, 648600, 256, 0.1f, 3},   // its own kind, even where the slope alone would ask 2
        {100, 648600, 262, 0.0f, 0},   // rotation channels take no rules
        {100, 780000, 256, 0.05f, 2},  // 0.055 only after 780000
        {100, 780001, 256, 0.05f, 0},
        {100, 780001, 256, 0.06f, 2},
        {200, 49999, 256, 0.0001f, 2}, // 0.00005 below 50000
        {200, 50000, 256, 0.0001f, 0},
        {200, 220000, 256, 0.0001f, 2},
        {200, 220001, 256, 0.5f, 0},   // 10.0 inside (220000, 226000)
        {200, 226000, 256, 0.5f, 2},
        {200, 119600, 261, 0.0f, 3},
        {300, 809200, 256, 0.0f, 0},   // no rows for this scene
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cutScene << " @" << c.elapsed << " ch " << c.channel);
        scene.cutScene = c.cutScene;
        scene.elapsed = c.elapsed;
        EXPECT_EQ(CutAfterSegment(c.channel, c.slope), c.cut);
    }
}

TEST(CameraCut, MiniDemoRowsComeFirstAndThePlayerMarkRaisesTheThresholdOutsideScenes)
{
    FakeCameraCutScene scene;
    // Slopes of 0 are used with these rows, so whatever code appears is the one in the last column
    // of the matching row: 5 for the mini-demo, 8 for the cut-scene.
    const CameraCutRule rows[] = {
        {CameraCutScope::kMiniDemo, 12, 1, 0, INT_MAX, true, true, CameraCutAction::kCut, 0, 5},
        {CameraCutScope::kMiniDemo, 12, 2, 100, 200, true, false, CameraCutAction::kCameraSetting, 0, 0},
        {CameraCutScope::kCutScene, 100, 0, 0, INT_MAX, true, true, CameraCutAction::kCut, 0, 8},
    };
    SetCameraCutRules(rows);
    scene.miniDemoRunning = true;
    scene.miniDemoStage = 12;
    scene.miniDemoIndex = 1;
    scene.cutScene = 100;
    EXPECT_EQ(CutAfterSegment(256, 0.0f), 5) << "a running mini-demo hides the cut-scene rows";
    scene.miniDemoIndex = 2;
    // 150 lies within the second row's 100 to 200. That row changes the camera setting instead of
    // asking for a cut, so the code stays 0.
    scene.elapsed = 150;
    EXPECT_EQ(CutAfterSegment(256, 0.0f), 0);
    EXPECT_EQ(GetPendingCameraCut().cameraSetting, 3);
    scene.miniDemoRunning = false;
    // Stage and index still match a mini-demo row, but without a running mini-demo the cut-scene
    // row is the one consulted.
    EXPECT_EQ(CutAfterSegment(256, 0.0f), 8);
    scene.cutScene = -1;
    // With no cut-scene and the mark set, even a slope of 5 stays below the threshold for channel
    // 256; clearing the mark restores the cut.
    scene.playerMark = true;
    EXPECT_EQ(CutAfterSegment(256, 5.0f), 0);
    EXPECT_EQ(CutAfterSegment(262, 5.0f), 2) << "the mark counts for channels 256 to 261 only";
    scene.playerMark = false;
    EXPECT_EQ(CutAfterSegment(256, 5.0f), 2);
}

} // namespace
