/*
 * Drives a ButtonsReader from a test device whose button and hat state the tests write by hand,
 * and checks what the reader holds after each Update. SetDevice binds the device and fills both
 * frames; each later Update moves the current frame to the previous one and reads the device
 * again, so an edge is a difference between the two. Repeat adds edges for a held button on top of
 * that. A write to the device stays unseen by the reader until the next Update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestDevices.h"
#include "engine/input/ButtonsReader.h"

using inputtest::Frame;
using inputtest::TestDevice;

namespace {

// Repeat edges pass this check too, although the device's button stays at 1 through the whole
// hold.
bool WentDown(const ButtonsReader& reader, uint32_t i)
{
    return reader.current[i] == 1 && reader.previous[i] == 0;
}

TEST(ButtonsReader, AHeldKeyReadsDownInBothFramesAndWentDownOnlyInTheFirst)
{
    ComPtr<TestDevice> device(new TestDevice);
    ButtonsInterface* keys = device->AddButtons(4, 0);
    ButtonsReader reader;
    ASSERT_TRUE(reader.SetDevice(device.Get()));
    EXPECT_EQ(reader.descriptors.count, 4u);

    keys->buttons[2] = 1;
    ASSERT_TRUE(reader.Update(Frame));
    EXPECT_TRUE(WentDown(reader, 2));
    ASSERT_TRUE(reader.Update(Frame));
    EXPECT_EQ(reader.current[2], 1);
    EXPECT_FALSE(WentDown(reader, 2));
    // The release shows as the mirror of a press: 1 in the previous frame, 0 in the current one.
    keys->buttons[2] = 0;
    reader.Update(Frame);
    EXPECT_EQ(reader.previous[2], 1);
    EXPECT_EQ(reader.current[2], 0);
}

TEST(ButtonsReader, BindingStartsFromTheDevicesStateWithNoEdge)
{
    ComPtr<TestDevice> device(new TestDevice);
    ButtonsInterface* keys = device->AddButtons(2, 1);
    // Set before binding, so SetDevice has to copy the state into both frames. If the previous
    // frame began at zero, a key held while binding would read as a fresh press.
    keys->buttons[0] = 1;
    keys->hats[0] = 9000;
    ButtonsReader reader;
    ASSERT_TRUE(reader.SetDevice(device.Get()));
    EXPECT_EQ(reader.current[0], 1);
    EXPECT_EQ(reader.previous[0], 1);
    EXPECT_EQ(reader.previousHats[0], 9000);
    EXPECT_TRUE(reader.Update(Frame));
    EXPECT_FALSE(WentDown(reader, 0));
    EXPECT_FALSE(reader.HatEnteredQuadrant(9000));
}

TEST(ButtonsReader, RepeatGivesAnEdgeAtOnceAfterTheDelayAndThenEveryInterval)
{
    ComPtr<TestDevice> device(new TestDevice);
    ButtonsInterface* keys = device->AddButtons(3, 0);
    ButtonsReader reader;
    ASSERT_TRUE(reader.SetDevice(device.Get()));
    // Comes after SetDevice because the tracking takes its size from the buttons of the device
    // bound at that moment.
    reader.EnableRepeat();

    keys->buttons[1] = 1;
    std::vector<int> edges;
    for (int frame = 1; frame <= 60; ++frame) {
        reader.Update(Frame);
        if (WentDown(reader, 1))
            edges.push_back(frame);
        // Button 0 is never pressed, so the repeat of its neighbour must not give it an edge.
        EXPECT_FALSE(WentDown(reader, 0));
    }
    // Frame 1 goes down. The hold time counts the frame step of every held frame, the first included, so
    // the delay of 0.5 s is reached in frame 30. After that the 0.03 s interval is a little shorter than
    // two frames: the edges come every second frame, with one frame less every fifth edge as the surplus
    // adds up.
    EXPECT_EQ(edges, (std::vector<int>{1, 30, 32, 34, 36, 38, 39, 41, 43, 45, 47, 48, 50, 52, 54, 56, 57, 59}));

    // A release clears both the count and the hold time. The next press therefore gives its edge
    // at once and then waits out the full delay, instead of carrying on at the short interval.
    keys->buttons[1] = 0;
    reader.Update(Frame);
    EXPECT_EQ(reader.repeatCounts[1], 0);
    EXPECT_EQ(reader.repeatTimes[1], 0.0f);
    keys->buttons[1] = 1;
    reader.Update(Frame);
    EXPECT_TRUE(WentDown(reader, 1));
    reader.Update(Frame);
    EXPECT_FALSE(WentDown(reader, 1));
}

TEST(ButtonsReader, RepeatLeavesButtonsBeyondItsTrackingAlone)
{
    ComPtr<TestDevice> small(new TestDevice);
    small->AddButtons(2, 0);
    ComPtr<TestDevice> large(new TestDevice);
    ButtonsInterface* keys = large->AddButtons(5, 0);
    ButtonsReader reader;
    reader.SetDevice(small.Get());
    reader.EnableRepeat();
    // A device with more buttons: tracking keeps its size until ResetRepeat.
    ASSERT_TRUE(reader.SetDevice(large.Get()));
    EXPECT_EQ(reader.repeatTimes.count, 2u);
    // Index 4 lies past the two tracked entries, so this button gets the plain edge of its press
    // and no repeat.
    keys->buttons[4] = 1;
    reader.Update(Frame);
    EXPECT_TRUE(WentDown(reader, 4));
    reader.Update(Frame);
    EXPECT_FALSE(WentDown(reader, 4));
    reader.ResetRepeat();
    EXPECT_EQ(reader.repeatTimes.count, 5u);
}

TEST(ButtonsReader, HatQuadrantsSpan4500EitherSideAndCentredMatchesNone)
{
    struct Case {
        int32_t hat;
        int32_t quadrant; // -1: none
    };
    // Each quadrant includes its lower bound and excludes its upper one: 4499 still belongs to 0
    // and 4500 already to 9000. Quadrant 0 wraps round, taking 31500 to 35999 as well as 0 to
    // 4499.
    const Case cases[] = {
        {0, 0},         {4499, 0},         {4500, 9000},   {9000, 9000}, {13499, 9000}, {13500, 18000},
        {22499, 18000}, {22500, 27000},    {31499, 27000}, {31500, 0},   {35999, 0},    {HatCentred, -1},
    };
    ComPtr<TestDevice> device(new TestDevice);
    ButtonsInterface* pad = device->AddButtons(0, 1);
    ButtonsReader reader;
    ASSERT_TRUE(reader.SetDevice(device.Get()));
    for (const Case& c : cases) {
        // Centring for one frame makes the previous hat match no quadrant. Without it, 4499 right
        // after 0 would stay within quadrant 0 and count as no entry.
        pad->hats[0] = HatCentred;
        reader.Update(Frame);
        pad->hats[0] = c.hat;
        reader.Update(Frame);
        for (int32_t q : {0, 9000, 18000, 27000}) {
            EXPECT_EQ(reader.IsHatInQuadrant(q), q == c.quadrant) << c.hat << " in " << q;
            EXPECT_EQ(reader.HatEnteredQuadrant(q), q == c.quadrant) << c.hat << " entered " << q;
        }
        // The same hat in both frames is no entry, though the hat is still in the quadrant. The
        // centred row asks for -1 here, which must be false as well.
        reader.Update(Frame);
        EXPECT_FALSE(reader.HatEnteredQuadrant(c.quadrant)) << c.hat;
    }
}

TEST(ButtonsReader, ADeviceWithoutButtonsLeavesTheReaderUnbound)
{
    ComPtr<TestDevice> mouseless(new TestDevice);
    mouseless->AddAxes({AxisHorizontal});
    ComPtr<TestDevice> device(new TestDevice);
    device->AddButtons(1, 0);
    ButtonsReader reader;
    EXPECT_FALSE(reader.Update(Frame));
    ASSERT_TRUE(reader.SetDevice(device.Get()));
    EXPECT_EQ(device->RefCount(), 2); // the test and the reader
    // A failed bind still lets go of the earlier device: its count falls from 2 to 1, and the
    // refused device gains no reference.
    EXPECT_FALSE(reader.SetDevice(mouseless.Get()));
    EXPECT_FALSE(reader.IsBound());
    EXPECT_EQ(reader.Device(), nullptr);
    EXPECT_EQ(mouseless->RefCount(), 1);
    EXPECT_EQ(device->RefCount(), 1);
    EXPECT_FALSE(reader.Update(Frame));
    // Binding null is a deliberate unbind and succeeds, unlike binding a device that has no
    // buttons.
    EXPECT_TRUE(reader.SetDevice(nullptr));
}

} // namespace
