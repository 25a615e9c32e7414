/*
 * Builds small motions in memory and checks how an AnimEventTimeline finds a named root node in
 * them and exposes that node's children as event tracks. A timeline is given its node name first,
 * asked whether a part has that node, and then built from the part. After that, tracks are looked
 * up by name, channels are read from them, and the clock is stepped or sought until Destroy drops
 * the animation.
 */
#include <gtest/gtest.h>

#include "game2/system/ybdemo/AnimEventTimeline.h"
#include "support/game2/CameraMotionWriter.h"

namespace {

// A part whose "KEYEVENT" node carries SPD_RATE (channel 6 held at 0.5) and MIRROR with a child for BOX
// (channel 9 held at 1), beside a model node.
Ga2Writer KeyEventPart()
{
    constexpr uint32_t kLength = 3000;
    Ga2Writer writer;
    writer.length = kLength;
    Ga2Writer::Track mirror = KeyedTrack("MIRROR", {}, kLength, {HeldTrack("BOX", {{9, 1.0f}}, kLength)});
    writer.roots.push_back(
        KeyedTrack("KEYEVENT", {}, kLength, {HeldTrack("SPD_RATE", {{6, 0.5f}}, kLength), mirror}));
    // This root shares its name with the child of MIRROR. The lookup of BOX further down must miss
    // both, since neither is a direct child of KEYEVENT.
    writer.roots.push_back(HeldTrack("BOX", {{0, 0.0f}}, kLength));
    return writer;
}

TEST(AnimEventTimeline, TheKeyEventTracksOfAPartReadTheirChannelsAndChildren)
{
    LoadedMotion part(KeyEventPart());
    AnimEventTimeline timeline("KEYEVENT");
    ASSERT_TRUE(timeline.HasNode(part.motion));
    timeline.Build(part.motion);
    ASSERT_TRUE(timeline.HasAnimation());
    EXPECT_TRUE(timeline.IsPlaying());

    const DemoEventTrack* speed = timeline.FindTrack("SPD_RATE");
    ASSERT_NE(speed, nullptr);
    float value = 0.0f;
    ASSERT_TRUE(speed->Channel(6, &value));
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(speed->Channel(7, &value)) << "a channel that is not keyed is absent";
    EXPECT_EQ(timeline.FindTrack("BOX"), nullptr) << "only the node's own children are tracks";
    EXPECT_EQ(timeline.FindTrack("TITLE"), nullptr);

    const DemoEventTrack* mirror = timeline.FindTrack("MIRROR");
    ASSERT_NE(mirror, nullptr);
    ASSERT_EQ(mirror->ChildCount(), 1);
    EXPECT_STREQ(mirror->Child(0)->Name(), "BOX");
    ASSERT_TRUE(mirror->Child(0)->Channel(9, &value));
    EXPECT_FLOAT_EQ(value, 1.0f);

    // One step is 100 time units, so a step of 2.0 moves the clock from 0 to 200. Seek sets the
    // time directly instead of adding to it.
    timeline.SetStep(2.0f);
    timeline.Advance();
    EXPECT_FLOAT_EQ(timeline.Time(), 200.0f);
    timeline.Seek(1000.0f);
    EXPECT_FLOAT_EQ(timeline.Time(), 1000.0f);
    timeline.Destroy();
    EXPECT_FALSE(timeline.HasAnimation());
    EXPECT_EQ(timeline.FindTrack("SPD_RATE"), nullptr);
}

TEST(AnimEventTimeline, APartWithoutTheNodeHasNone)
{
    Ga2Writer writer;
    writer.roots = {HeldTrack("BOX", {{0, 0.0f}}, 3000)};
    LoadedMotion part(writer);
    AnimEventTimeline timeline("KEYEVENT");
    EXPECT_FALSE(timeline.HasNode(part.motion));
    EXPECT_FALSE(timeline.HasNode(nullptr));
    // The node name is a parameter of the timeline, so a part that has no KEYEVENT can still be
    // played through another of its roots.
    AnimEventTimeline visibility("BOX");
    EXPECT_TRUE(visibility.HasNode(part.motion));
    visibility.Build(part.motion);
    ASSERT_NE(visibility.Root(), nullptr);
    EXPECT_STREQ(visibility.Root()->Name(), "BOX");
}

} // namespace
