// The developer tool that steps a selection through the actor list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game2/actor/ActorList.h"
#include "game2/debug/tools/DebugActorCycler.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/RecordingActor.h"

namespace {

class DebugActorCyclerList : public testing::Test {
protected:
    DebugActorCyclerList()
    {
        GcPad::ClearButtons();
        // Made last to first, each moved ahead of the whole list, so that they lead it as A, B, C whatever
        // other tests left in it.
        for (const char* name : {"C", "B", "A"}) {
            actors.push_back(std::make_unique<RecordingActor>(name, 50, &trace));
            actors.back()->SetPriority(0);
        }
    }
    ~DebugActorCyclerList() override { GcPad::ClearButtons(); }

    RecordingActor* Named(char name) { return actors[size_t('C' - name)].get(); }

    CallTrace trace;
    std::vector<std::unique_ptr<RecordingActor>> actors;
};

TEST_F(DebugActorCyclerList, EachPressMovesTheSelectionToTheNextActorAndWrapsToTheHead)
{
    DebugActorCycler cycler;
    cycler.Update();
    EXPECT_EQ(cycler.selected, nullptr) << "nothing without the press";
    GcPad::State().buttons[kGcPadRightStickClick].hold = 1;
    GcPad::State().buttons[kGcPadRightStickClick].trigger = 1;
    cycler.Update();
    ASSERT_EQ(cycler.selected, Named('A'));
    EXPECT_EQ(Named('A')->debugSelected, 1);
    GcPad::State().buttons[kGcPadRightStickClick].trigger = 0;
    cycler.Update();
    EXPECT_EQ(cycler.selected, Named('A')) << "holding the button steps no further";

    cycler.Step();
    EXPECT_EQ(cycler.selected, Named('B'));
    EXPECT_EQ(Named('A')->debugSelected, 0);
    EXPECT_EQ(Named('B')->debugSelected, 1);
    EXPECT_EQ(trace.Text(), "A:select A:deselect B:select");

    // Round the whole list back to the head.
    int length = 0;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        ++length;
    for (int i = 0; i < length; ++i)
        cycler.Step();
    EXPECT_EQ(cycler.selected, Named('B'));
    EXPECT_EQ(trace.Count("B:select"), 2);
    EXPECT_EQ(trace.Count("C:select"), 1);
}

TEST_F(DebugActorCyclerList, AnActorAlreadyMarkedIsNotSelectedTwiceAndAGoneActorIsNotTouched)
{
    DebugActorCycler cycler;
    Named('A')->debugSelected = 1; // marked by someone else
    cycler.Step();
    EXPECT_EQ(cycler.selected, Named('A'));
    EXPECT_EQ(trace.Count("A:select"), 0);

    cycler.Step();
    ASSERT_EQ(cycler.selected, Named('B'));
    EXPECT_EQ(trace.Text(), "A:deselect B:select");
    actors[1].reset(); // B leaves the list while selected
    trace.calls.clear();
    cycler.Step();
    EXPECT_EQ(cycler.selected, Named('A')) << "from the head again";
    EXPECT_EQ(trace.Text(), "A:select");
    cycler.Clear();
    EXPECT_EQ(cycler.selected, nullptr);
    EXPECT_EQ(Named('A')->debugSelected, 0);
    EXPECT_EQ(trace.Text(), "A:select A:deselect");
}

} // namespace
