// The defaults every mini-demo element keeps unless its kind gives its own.
#include <gtest/gtest.h>

#include "game2/demo/MiniDemoElement.h"

namespace {

TEST(MiniDemoElement, PlaysInStates2And4AndTakesAValue)
{
    MiniDemoElement element;
    for (int32_t state = 0; state <= 10; ++state) {
        element.state = state;
        EXPECT_EQ(element.IsPlaying(), state == 2 || state == 4) << state;
    }
    EXPECT_EQ(element.valueSet, 0);
    element.SetValue(0.75f);
    EXPECT_EQ(element.valueSet, 1);
    EXPECT_EQ(element.value, 0.75f);
    element.OnEvent(1, 2);
    EXPECT_EQ(element.GetFrame(), 0.0f);
    EXPECT_EQ(element.GetModel(), nullptr);
}

} // namespace
