/*
 * Takes a PointerReader through binding, one update and a refused device, checking which values
 * are in current and which in previous.
 */
#include <gtest/gtest.h>

#include "InputTestDevices.h"
#include "engine/input/PointerReader.h"

using inputtest::TestDevice;

namespace {

TEST(PointerReader, BindingFetchesCurrentValuesAndTheFirstUpdateFillsThePrevious)
{
    ComPtr<TestDevice> mouse(new TestDevice);
    PointerInterface* pointer = mouse->AddPointer(3);
    pointer->values[0] = {4.0f, 400.0f};
    PointerReader reader;
    ASSERT_TRUE(reader.SetDevice(mouse.Get()));
    EXPECT_EQ(reader.descriptors.count, 3u);
    ASSERT_EQ(reader.current.count, 3u);
    EXPECT_EQ(reader.current[0].second, 400.0f);
    EXPECT_EQ(reader.previous.count, 0u);

    pointer->values[0] = {-1.0f, 399.0f};
    ASSERT_TRUE(reader.Update(1.0f / 60));
    ASSERT_EQ(reader.previous.count, 3u);
    // The update moved the values fetched at binding into previous before reading new ones.
    EXPECT_EQ(reader.previous[0].second, 400.0f);
    EXPECT_EQ(reader.current[0].first, -1.0f);

    ComPtr<TestDevice> keyboard(new TestDevice);
    keyboard->AddButtons(3, 0);
    // A device without a pointer is refused and the mouse is let go as well, leaving its count at
    // the test's own 1.
    EXPECT_FALSE(reader.SetDevice(keyboard.Get()));
    EXPECT_FALSE(reader.Update(1.0f / 60));
    EXPECT_EQ(mouse->RefCount(), 1);
}

} // namespace
