// When the actor manager shows the player-status display, when it closes it for events, and the two
// elements a bound motion takes away on the stages that have them.
#include <gtest/gtest.h>

#include "ActorManagerFixture.h"

namespace {

// Attaches a fake display to a manager that already has its player. The display is a member of
// this class and is destroyed before the base class destroys the manager, so the destructor takes
// the pointer away first.
class ActorManagerHudTest : public ActorManagerFixture {
protected:
    ActorManagerHudTest()
    {
        player = BuildPlayer();
        manager->hud = &hud;
        trace.calls.clear();
    }
    ~ActorManagerHudTest() override { manager->hud = nullptr; }

    FakeActor* player;
    FakeStatusDisplay hud{trace};
};

TEST_F(ActorManagerHudTest, TheDisplayIsShownOnceInBattleUnlessSomethingHoldsTheScreen)
{
    // Each case changes one thing in a situation where the display would be shown, so a false
    // result points to that one condition. The setters capture nothing, which lets them be stored
    // as plain function pointers.
    struct Case {
        const char* name;
        void (*set)(FakeActor&, FakeActorWorld&, FakeDemo&);
        bool shown;
    };
    const Case cases[] = {
        {"in battle", [](FakeActor&, FakeActorWorld&, FakeDemo&) {}, true},
        {"not in battle", [](FakeActor& p, FakeActorWorld&, FakeDemo&) { p.battle = 0; }, false},
        {"slowed", [](FakeActor& p, FakeActorWorld&, FakeDemo&) { p.slow = 1; }, false},
        {"cut-scene part holds", [](FakeActor&, FakeActorWorld&, FakeDemo& d) { d.partHolds = true; }, false},
        {"cut-scene part not done", [](FakeActor&, FakeActorWorld&, FakeDemo& d) { d.partState = 12; }, false},
        {"mini-demo runs", [](FakeActor&, FakeActorWorld& w, FakeDemo&) { w.hasMiniDemo = true; w.miniDemoState = 2; }, false},
        {"mini-demo over", [](FakeActor&, FakeActorWorld& w, FakeDemo&) { w.hasMiniDemo = true; }, true},
        {"rematch ending", [](FakeActor&, FakeActorWorld& w, FakeDemo&) { w.deathMatchEnd = true; }, false},
    };
    for (const Case& c : cases) {
        FakeDemo demo(0);
        demo.hasPart = true;
        player->battle = 1;
        player->slow = 0;
        world.hasMiniDemo = false;
        // State 10 is that of a mini-demo that is over. The "mini-demo over" case therefore only
        // has to say that one exists, while the running case also changes the state to 2.
        world.miniDemoState = 10;
        world.deathMatchEnd = false;
        manager->hudShown = 0;
        c.set(*player, world, demo);
        trace.calls.clear();
        // The second call must not show the display again: hudShown remembers the first one. When
        // something holds the screen, hudShown stays 0, so a later update can still show it.
        manager->UpdateHudVisibility();
        manager->UpdateHudVisibility();
        EXPECT_EQ(trace.Count("hud-show"), c.shown ? 1 : 0) << c.name;
        EXPECT_EQ(manager->hudShown, c.shown ? 1 : 0) << c.name;
    }
}

TEST_F(ActorManagerHudTest, ADisabledDisplayCountsAsShownUntilEnabledAgainAndEventsCloseItAtOnce)
{
    // While disabled, the display is marked as shown without a call to it, and bit 2 of the flags
    // records why. Enabling it clears the bit, and the same update then really shows the display.
    player->displayEnable = 0;
    manager->UpdateHudVisibility();
    EXPECT_EQ(manager->flags & 4, 4u);
    EXPECT_EQ(manager->hudShown, 1);
    EXPECT_EQ(trace.Text(), "");

    player->displayEnable = 1;
    manager->UpdateHudVisibility();
    EXPECT_EQ(manager->flags & 4, 0u);
    EXPECT_EQ(trace.Text(), "hud-show");

    FakeDemo demo(0);
    demo.hasPart = true;
    // Part state 9 makes the update itself close the display. hudShown falls back to 0, so it can
    // be shown again afterwards.
    demo.partState = 9;
    trace.calls.clear();
    manager->UpdateHudVisibility();
    EXPECT_EQ(trace.Text(), "hud-close 1 12");
    EXPECT_EQ(manager->hudShown, 0);

    // Out of battle the update would not show the display, so hudShown can become 1 here only
    // because the main element is still up.
    hud.mainShown = true;
    player->battle = 0;
    demo.partState = 13;
    manager->UpdateHudVisibility();
    EXPECT_EQ(manager->hudShown, 1) << "a main element still up counts";

    trace.calls.clear();
    // The direct close passes 0 where the update's own close passed 1. It also disables the
    // display, so that following updates do not bring it back.
    manager->CloseHudForEvent();
    EXPECT_EQ(trace.Text(), "hud-close 0 12");
    EXPECT_EQ(player->displayEnable, 0);
}

TEST_F(ActorManagerHudTest, ABoundMotionClosesTheMiniMapAndStatusOnTheirStagesAndTheyComeBackAfter)
{
    stage.stageId = 55;
    manager->hudShown = 1;
    // The bit numbers in this mask are the element numbers: 3 and 1 are up, and both are asked to
    // go while the motion is bound.
    hud.shown = 1u << 3 | 1u << 1;
    player->boundMotion = true;
    manager->UpdateHudVisibility();
    EXPECT_EQ(trace.Text(), "hud-element 3 0 hud-element 1 0");

    player->boundMotion = false;
    hud.shown = 0;
    // A fade below zero is visibly replaced by 10 when element 1 opens again. State 5 counts as a
    // display that is up; with the state 2 used further down nothing is reopened.
    hud.miniMapFade = -3;
    trace.calls.clear();
    manager->UpdateHudVisibility();
    EXPECT_EQ(trace.Text(), "hud-open 1");
    EXPECT_EQ(hud.miniMapFade, 10);
    EXPECT_EQ(hud.state, 5);

    hud.iconFlash = 1;
    trace.calls.clear();
    manager->UpdateHudVisibility();
    EXPECT_EQ(trace.Text(), "icon-flash hud-open 1");

    hud.state = 2;
    trace.calls.clear();
    manager->UpdateHudVisibility();
    EXPECT_EQ(trace.Text(), "") << "the display is not up yet";

    stage.stageId = 56;
    player->boundMotion = true;
    manager->UpdateHudVisibility();
    EXPECT_EQ(trace.Text(), "");
}

} // namespace
