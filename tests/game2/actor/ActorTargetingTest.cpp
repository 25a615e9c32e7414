// How a character is marked as the lock-on's target through its icon, which hits it refuses by source,
// and whether the lock-on may choose it.
#include <gtest/gtest.h>

#include "game2/system/actors/ActorManagerFixture.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/RecordingActor.h"

namespace {

// Drives one actor of kind 5 with a fake battle icon that logs the calls it receives and holds its
// marks, so the tests see both what the actor asks of the icon and which marks end up changed. The
// fixture also builds a player, because a player in a bound motion holds the icon's prompt call
// back. The icon is lent to the actor as a plain pointer, and tests that swap in a local icon or
// none must not leave the actor pointing at a dead one. The tests of hit sources and of the
// lock-on's choice work on the actor's own fields instead.
class ActorTargeting : public ActorManagerFixture {
protected:
    ActorTargeting()
    {
        player = BuildPlayer();
        actor.battleIcon = &icon;
    }
    // This body runs before the members are destroyed, so the actor's own destructor finds no icon
    // to act on.
    ~ActorTargeting() override { actor.battleIcon = nullptr; }

    // Resets all the marks, flags and fade included, so nothing carries over from the case before.
    // The call log is left alone, and callers clear it themselves.
    void Icon(int32_t state, int16_t counter)
    {
        icon.marks = {};
        icon.marks.state = state;
        icon.marks.counter = counter;
    }

    FakeActor* player;
    FakeBattleIcon icon;
    RecordingActor actor{"GRUNT", 5};
};

TEST_F(ActorTargeting, MarkingEndsTheIconsPromptCountsItAsShowingWhereItComesBackOnAndAlwaysSetsTheMarkedBits)
{
    // With a counter of 0, states 0, 1, 5 and 6 count as showing while 2, 3, 7 and 8 do not. A
    // counter of 7 makes 2, 7 and 8 show as well, but not 4, and a negative one does not help
    // state 3.
    const struct {
        int32_t state;
        int16_t counter;
        bool showing;
    } cases[] = {
        {0, 0, true},  {1, 0, true},  {5, 0, true},  {6, 0, true},  {2, 0, false}, {3, 0, false}, {7, 0, false},
        {8, 0, false}, {0, 7, true},  {8, 7, true},  {7, 7, true},  {2, 7, true},  {3, -5, false}, {4, 7, false},
    };
    for (const auto& c : cases) {
        Icon(c.state, c.counter);
        icon.calls.clear();
        actor.MarkAsTarget();
        EXPECT_EQ(icon.calls, (std::vector<std::string>{"end-prompt"})) << c.state << "/" << c.counter;
        EXPECT_EQ((icon.marks.flags & BattleIconMarks::kShowing) != 0, c.showing) << c.state << "/" << c.counter;
        EXPECT_EQ(icon.marks.flags & BattleIconMarks::kMarked, BattleIconMarks::kMarked);
    }

    // State 0 with counter 0 showed in the table above, so the bound motion alone must keep the
    // showing bit and the prompt call away here.
    player->boundMotion = true;
    Icon(0, 0);
    icon.calls.clear();
    actor.MarkAsTarget();
    EXPECT_TRUE(icon.calls.empty()) << "held while the player is in a bound motion";
    EXPECT_EQ(icon.marks.flags, BattleIconMarks::kMarked) << "but marked";
}

TEST_F(ActorTargeting, UnmarkingFadesTheIconsPromptOutAndClearsTheMarkedBits)
{
    for (const bool force : {false, true}) {
        Icon(4, 0);
        // All four low bits start set: 0xF without bits 2 and 3 leaves 0x3, which proves that
        // unmarking does not simply zero the flags.
        icon.marks.flags = 0xF;
        icon.calls.clear();
        actor.UnmarkAsTarget(force);
        EXPECT_EQ(icon.calls, (std::vector<std::string>{force ? "fade-out forced" : "fade-out"}));
        EXPECT_EQ(icon.marks.flags, 0x3u) << "only the marked bits go";
    }
}

TEST_F(ActorTargeting, IconQueriesAnswerWithoutAnIcon)
{
    Icon(6, 0);
    EXPECT_TRUE(actor.HasBattleIcon());
    EXPECT_EQ(actor.GetBattleIconState(), 6);
    EXPECT_TRUE(actor.SetBattleIconFade());
    EXPECT_EQ(icon.marks.fade, 0x10000);
    actor.RemoveBattleIcon();
    EXPECT_EQ(icon.calls, (std::vector<std::string>{"button"}));

    // Without an icon the queries answer false or 0 and the requests do nothing. The log still
    // holds the single "button" from the removal above, so a size of 1 means none of these calls
    // reached the old icon.
    actor.battleIcon = nullptr;
    EXPECT_FALSE(actor.HasBattleIcon());
    EXPECT_EQ(actor.GetBattleIconState(), 0);
    EXPECT_FALSE(actor.SetBattleIconFade());
    actor.RemoveBattleIcon();
    actor.MarkAsTarget();
    actor.UnmarkAsTarget(true);
    EXPECT_EQ(icon.calls.size(), 1u);
}

TEST_F(ActorTargeting, IconRequestsMakeAMissingIconOnlyWhenShowingOrSwitchingMode)
{
    CallTrace trace;
    FakeInterfaceServices interface(trace);
    FakeBattleIcon made;
    actor.battleIcon = nullptr;
    actor.AppearBattleIcon(3);
    actor.UpdateBattleIcon(1, 2);
    EXPECT_EQ(actor.battleIcon, nullptr) << "these two only reach an icon that exists";
    EXPECT_EQ(trace.Count("battle-icon"), 0);

    // The interface has no icon to give yet, so this attempt fails and leaves the pointer null. It
    // is still counted in the trace, and the next request tries again.
    actor.ShowBattleIcon(5, -1);
    EXPECT_EQ(actor.battleIcon, nullptr) << "no icon could be made";

    interface.icon = &made;
    actor.ShowBattleIcon(5, -1);
    ASSERT_EQ(actor.battleIcon, &made);
    EXPECT_EQ(made.attached, &actor);
    // Mode 2 reaches the icon as "appear 2" but mode 4 as "button". Both reuse the icon made by
    // the show request, so no second attach is logged.
    actor.SetBattleIconMode(2);
    actor.SetBattleIconMode(4);
    actor.AppearBattleIcon(6);
    actor.UpdateBattleIcon(-1, 8);
    EXPECT_EQ(made.calls, (std::vector<std::string>{"attach 1", "pair 5 -1 now", "appear 2", "button", "appear 6",
                                                    "pair -1 8 now"}));
    EXPECT_EQ(trace.Count("battle-icon"), 2) << "one attempt that failed, one that made it, then reused";

    // A mode switch alone also makes and attaches a missing icon, with no "pair" call since no
    // values were given.
    actor.battleIcon = nullptr;
    FakeBattleIcon second;
    interface.icon = &second;
    actor.SetBattleIconMode(4);
    EXPECT_EQ(second.calls, (std::vector<std::string>{"attach 1", "button"}));
    // Both local icons die when the test body ends, before the fixture does, so the actor is
    // handed back the fixture's icon.
    actor.battleIcon = &icon;
}

TEST_F(ActorTargeting, AHitSourceIsRefusedOnlyWhileItsWindowCounts)
{
    EXPECT_TRUE(actor.AcceptsHitFrom(-1)) << "a new actor's window is clear";
    actor.SetHitSource(7, 3);
    EXPECT_FALSE(actor.AcceptsHitFrom(7));
    EXPECT_TRUE(actor.AcceptsHitFrom(8));
    actor.SetHitSource(7, 0);
    EXPECT_TRUE(actor.AcceptsHitFrom(7)) << "counted out";
    // -1 is a source like any other while the count runs. A new actor accepts it because its count
    // is clear, not because the id is special.
    actor.SetHitSource(-1, 2);
    EXPECT_FALSE(actor.AcceptsHitFrom(-1));
    actor.ClearHitSource();
    for (int32_t id : {-1, 0, 7})
        EXPECT_TRUE(actor.AcceptsHitFrom(id)) << id;
}

TEST_F(ActorTargeting, TheLockOnChoosesLiveGruntsItsQueryAllowsAndEveryBoss)
{
    // Kinds 3, 5 and 15 need their query to allow them, and kind 5 is refused in life states 2 and
    // 3. Kinds 18 and 37 are chosen even when the query says no, 18 even in life state 3. Kinds 1,
    // 16 and 38 are refused although the query allows them.
    const struct {
        int32_t kind, lifeState;
        bool query, target;
    } cases[] = {{5, 0, true, true},   {5, 1, true, true},   {5, 2, true, false}, {5, 3, true, false},
                 {5, 0, false, false}, {3, 0, true, true},   {15, 0, true, true}, {16, 0, true, false},
                 {18, 3, false, true}, {37, 0, false, true}, {38, 0, true, false}, {1, 0, true, false}};
    for (const auto& c : cases) {
        actor.kind = c.kind;
        actor.lifeState = c.lifeState;
        actor.queryJ = c.query;
        EXPECT_EQ(actor.IsEnemyTarget(), c.target) << c.kind << " " << c.lifeState << " " << c.query;
    }
}

TEST_F(ActorTargeting, OnlyAShownIconThatIsNotFadingStartsAFadeOut)
{
    // A fade starts at 32 only from 0. One already at 5 stays at 5, so repeated requests do not
    // restart it, and an icon that is not showing keeps 0.
    const struct {
        uint32_t flags;
        int32_t fade, after;
    } cases[] = {{BattleIconMarks::kShowing, 0, 32}, {0, 0, 0}, {BattleIconMarks::kShowing, 5, 5},
                 {BattleIconMarks::kShowing | BattleIconMarks::kMarked, 0, 32}};
    for (const auto& c : cases) {
        icon.marks = {};
        icon.marks.flags = c.flags;
        icon.marks.fade = c.fade;
        actor.FadeOutBattleIcon();
        EXPECT_EQ(icon.marks.fade, c.after) << c.flags << " " << c.fade;
    }
    actor.battleIcon = nullptr;
    actor.FadeOutBattleIcon(); // nothing to fade
}

} // namespace
