// The services later subsystems install for the character code: until installed (and once uninstalled)
// each answers as if its subsystem made nothing, so callers take their "could not" paths.
#include <gtest/gtest.h>

#include "game2/enemy/EnemyServices.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemyServices.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/RecordingActor.h"

namespace {

// The inner block runs each service with a fake in place; the checks after it run once the fakes
// are gone, so they see the answers given with nothing installed.
TEST(ForwardServices, EachDefaultsToMakingNothingAndComesBackWhenItsOwnerLeaves)
{
    RecordingActor actor("A", 20);
    const Vec3 at = {1, 2, 3};
    // Declared outside the block because the fakes write to it and it is read after they are
    // destroyed.
    CallTrace trace;
    {
        // No install call is needed: a fake is the current service from its construction until the
        // block ends.
        FakeEffectMaker effects(trace);
        FakeEnemyServices enemies(trace);
        FakeInterfaceServices ui(trace);
        EXPECT_EQ(&GetEffectMaker(), &effects);
        EXPECT_EQ(&GetEnemyServices(), &enemies);
        EXPECT_EQ(&GetInterfaceServices(), &ui);
        EXPECT_NE(GetCharacterEffectMaker().CreateDizzyStar(at, 0.5f, 3.0f), nullptr);
        GetEnemyServices().RequestMoneyDrop(at, 50, 1, false);
        GetInterfaceServices().StartSlotReel(3, 51);
    }
    // One trace shared by the three fakes also proves the order of the calls; the position passed
    // as at is not part of the text.
    EXPECT_EQ(trace.Text(), "dizzy-star 0.5 3 money-drop 50 1 reel 3 51");

    // Fetched only now, since a reference taken inside the block would name the destroyed fake.
    EffectMaker& effects = GetEffectMaker();
    EXPECT_EQ(GetCharacterEffectMaker().CreateDizzyStar(at, 0.5f, 3.0f), nullptr);
    EXPECT_EQ(GetBladeEffectMaker().CreateSwordTrail(8), nullptr);
    EXPECT_EQ(effects.SpawnExplosion(at, 5.0f, 0xFF0000FFu, 3), nullptr);
    EXPECT_EQ(GetCharacterEffectMaker().DizzyStarHeight(actor), 20.0f);
    EXPECT_FALSE(effects.HasLockMarker(&actor));
    EXPECT_EQ(effects.LockMarkerAfter(&actor), nullptr);
    EXPECT_EQ(GetInterfaceServices().CreateBattleIcon(), nullptr);
    EXPECT_EQ(GetInterfaceServices().NowLoadingPhase(), -1);
    EXPECT_TRUE(GetInterfaceServices().NowLoadingReady()) << "nothing waits for a loading screen that is not there";
    EXPECT_FALSE(GetInterfaceServices().SlotBonusFlag(2));
}

} // namespace
