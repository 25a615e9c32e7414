// The defaults every cut-scene object and mini-demo element keeps unless its kind gives its own.
#include <gtest/gtest.h>

#include "game2/demo/DemoObject.h"
#include "game2/demo/MiniDemoElement.h"

namespace {

TEST(DemoObject, TheBaseAnswersItsDefaultsAndPauseAndResumeSetTheirStates)
{
    DemoObject object;
    EXPECT_TRUE(object.IsReady());
    EXPECT_FALSE(object.HandleMessage(1, 2));
    EXPECT_EQ(object.GetFrame(), 0.0f);
    EXPECT_EQ(object.GetLength(), 0.0f);
    EXPECT_FALSE(object.IsMotionEnd());
    EXPECT_EQ(object.GetPartSlot(3), 0);

    EXPECT_TRUE(object.Pause());
    EXPECT_EQ(object.GetState(), DemoObject::kPaused);
    // The number is checked beside the name, so renumbering the constant fails here.
    EXPECT_EQ(object.GetState(), 7);
    EXPECT_TRUE(object.Resume());
    EXPECT_EQ(object.GetState(), 6);
    // PlayTo sets state 5 and stores its argument as the state time; SetStateTime afterwards
    // replaces the time and leaves the state.
    EXPECT_TRUE(object.PlayTo(12.5f));
    EXPECT_EQ(object.GetState(), 5);
    EXPECT_EQ(object.stateTime, 12.5f);
    EXPECT_TRUE(object.SetStateTime(3.0f));
    EXPECT_EQ(object.GetState(), 5) << "the time alone";
    EXPECT_EQ(object.stateTime, 3.0f);
    EXPECT_TRUE(object.SetState8());
    EXPECT_EQ(object.GetState(), 8);
    EXPECT_FALSE(object.IsState4());
    // States 4 and 9 are written straight into the field, which is what the two queries look at.
    object.state = 4;
    EXPECT_TRUE(object.IsState4());
    object.state = 9;
    EXPECT_TRUE(object.IsState9());

    object.SetFlagA(1);
    object.SetFlagB(2);
    EXPECT_EQ(object.flagA, 1);
    EXPECT_EQ(object.flagB, 2);
    // Neither flag shows up in the ready flag, which stays 0.
    EXPECT_EQ(object.GetReadyFlag(), 0);
}

TEST(MiniDemoElement, PlaysInStates2And4AndTakesAValue)
{
    MiniDemoElement element;
    // Going through 0 to 10 shows that the neighbours, such as 3 between the two playing states,
    // do not count.
    for (int32_t state = 0; state <= 10; ++state) {
        element.state = state;
        EXPECT_EQ(element.IsPlaying(), state == 2 || state == 4) << state;
    }
    EXPECT_EQ(element.valueSet, 0);
    // valueSet turns from 0 to 1 here, so a value that was given can be told from the initial one.
    element.SetValue(0.75f);
    EXPECT_EQ(element.valueSet, 1);
    EXPECT_EQ(element.value, 0.75f);
    element.OnEvent(1, 2);
    EXPECT_EQ(element.GetFrame(), 0.0f);
    EXPECT_EQ(element.GetModel(), nullptr);
}

} // namespace
