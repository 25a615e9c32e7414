// The actor base: its start values, its place in the actor list and the list's queries, and the small
// operations over its fields.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorPadMover.h"
#include "libsrc2/ravav/coll/GcCollCell.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/RecordingActor.h"

namespace {

// Builds actors without models, calls their small operations and compares the fields directly,
// while the list tests read the order by walking from First through Next. Constructing an actor
// puts it in the one global list and destroying it takes it out, so tests hold actors by
// unique_ptr where they need to end one at a chosen moment. The expected orders are complete
// lists, which means they hold only if no earlier test left an actor behind.
std::vector<const Actor*> ListOrder()
{
    std::vector<const Actor*> order;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        order.push_back(actor);
    return order;
}

TEST(Actor, StartsWithTheFieldTableValuesAndItsCapsuleInTheCollisionWorld)
{
    // The world must stand before the actor is built, because the constructor enters the body
    // capsule into its tree.
    StartGcCollWorld();
    auto actor = std::make_unique<RecordingActor>("A", 5);
    EXPECT_EQ(actor->flags, (1u << 4) | (1u << 5) | (1u << 6) | (1u << 16) | (1u << 31));
    EXPECT_EQ(actor->flags2, 1u << 8);
    EXPECT_EQ(actor->typeId, -1);
    EXPECT_EQ(actor->cmnObjIndex, -1);
    EXPECT_EQ(actor->hitCount, 2);
    EXPECT_EQ(actor->patternIndex, 3);
    EXPECT_EQ(actor->patternPeriod, 60000);
    EXPECT_EQ(actor->motionId, -1);
    EXPECT_EQ(actor->knockback.lastHitId, -1);
    EXPECT_FLOAT_EQ(actor->knockback.gravity, 0.08f);
    EXPECT_FLOAT_EQ(actor->alphaTween.value, 255.0f);
    EXPECT_FLOAT_EQ(actor->lockOnRange, 200.0f);
    EXPECT_EQ(actor->repeatGuardTimer, -1);
    EXPECT_EQ(actor->reaction->owner, actor.get());
    EXPECT_EQ(actor->reaction->motionIds[8], -1);
    // The first step of a fresh damper hands its input straight through, so it does not ease in
    // from zero.
    EXPECT_FLOAT_EQ(actor->damper.Step(1.0f, 1.0f / 60.0f), 1.0f);
    EXPECT_FLOAT_EQ(actor->bodyCapsule.capsule.halfLength, 9.0f);
    EXPECT_FLOAT_EQ(actor->bodyCapsule.capsule.radius, 5.0f);
    EXPECT_EQ(actor->bodyCapsule.owner, actor.get());

    GcCollCell* cell = actor->bodyCapsule.cell;
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(ActorList::Contains(actor.get()));
    // Kept only as an address to look up: the actor is already freed when Contains is asked about
    // it.
    const Actor* gone = actor.get();
    actor.reset();
    EXPECT_FALSE(ActorList::Contains(gone));
    // With the actor gone the root holds no objects, so destruction took the capsule out of the
    // collision tree as well as the actor out of the list.
    EXPECT_EQ(g_GcCollWorld->tree.root->objects, nullptr);
}

TEST(ActorList, JoinsAtPriority256BeforeEqualsAndMovesBySetPriority)
{
    auto first = std::make_unique<RecordingActor>("FIRST", 5);
    auto second = std::make_unique<RecordingActor>("SECOND", 5);
    // Each new actor goes before the first of priority 256 or more.
    EXPECT_EQ(ListOrder(), (std::vector<const Actor*>{second.get(), first.get()}));

    // LOW and HIGH both join at 256, ahead of SECOND, and then move: 100 puts LOW at the very
    // front, and 300 puts HIGH behind the two that stayed at 256.
    auto lowered = std::make_unique<RecordingActor>("LOW", 5);
    lowered->SetPriority(100);
    auto raised = std::make_unique<RecordingActor>("HIGH", 5);
    raised->SetPriority(300);
    EXPECT_EQ(ListOrder(), (std::vector<const Actor*>{lowered.get(), second.get(), first.get(), raised.get()}));

    second.reset();
    EXPECT_EQ(ListOrder(), (std::vector<const Actor*>{lowered.get(), first.get(), raised.get()}));
}

TEST(ActorList, QueriesWalkTheListAndAnswerNullWhenNothingMatches)
{
    // At equal priority the newest actor stands first, so the walk meets NPC1, NPC2, BOSS, the two
    // ZAKO and then PLAYER. That order decides which actor the "first" queries return.
    auto player = std::make_unique<RecordingActor>("PLAYER.RSL", 1);
    auto gruntA = std::make_unique<RecordingActor>("ZAKO", 3);
    auto gruntB = std::make_unique<RecordingActor>("ZAKO", 15);
    auto boss = std::make_unique<RecordingActor>("BOSS", 18);
    auto unloaded = std::make_unique<RecordingActor>("NPC2", 44, nullptr, false);
    auto loaded = std::make_unique<RecordingActor>("NPC1", 44);
    // The pointer is only compared with null and must never be followed, since it points at the
    // actor itself. It is set back to null below, before the actor is destroyed.
    RslTable* table = reinterpret_cast<RslTable*>(loaded.get()); // any non-null table marks "has loaded"
    loaded->resourceTable = table;

    // Kinds 3 and 15 count as grunts; kinds 1, 18 and 44 do not.
    EXPECT_EQ(ActorList::CountGrunts(), 2);
    EXPECT_EQ(ActorList::FindByName("PLAYER"), player.get()); // stored without its extension
    EXPECT_EQ(ActorList::FindByName("player"), nullptr);      // byte for byte
    EXPECT_EQ(ActorList::FindByName("BOSS"), boss.get());
    EXPECT_EQ(ActorList::FindFirstOfKind(44), loaded.get()); // the newer one has no resource table
    EXPECT_EQ(ActorList::FindFirstOfKind(45), nullptr);
    EXPECT_EQ(ActorList::FirstNonPlayer(), loaded.get());
    loaded->resourceTable = nullptr;
    EXPECT_EQ(ActorList::FindFirstOfKind(44), nullptr);

    // With all of them turned into kind 1 the walk runs to the end of the list and has nothing to
    // return.
    for (auto* actor : {loaded.get(), unloaded.get(), boss.get(), gruntB.get(), gruntA.get()})
        actor->kind = 1;
    EXPECT_EQ(ActorList::FirstNonPlayer(), nullptr);
}

TEST(Actor, GaugeStaysWithinZeroAndOne)
{
    RecordingActor actor("A", 5);
    // Each case names its operation by member pointer, so one loop covers all three. Both ends are
    // held whatever the sign: 0.5 less -0.7 would be 1.2 and stops at 1, and 0.2 less 0.3 stops at
    // 0.
    struct Case {
        float start;
        void (Actor::*op)(float);
        float value;
        float expected;
    } cases[] = {
        {0.5f, &Actor::SetGauge, 1.5f, 1.0f},  {0.5f, &Actor::SetGauge, -0.1f, 0.0f},
        {0.9f, &Actor::AddGauge, 0.3f, 1.0f},  {0.2f, &Actor::AddGauge, 0.3f, 0.5f},
        {0.2f, &Actor::SubGauge, 0.3f, 0.0f},  {0.5f, &Actor::SubGauge, -0.7f, 1.0f},
        {0.5f, &Actor::SetGauge, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        actor.gauge = c.start;
        (actor.*c.op)(c.value);
        EXPECT_FLOAT_EQ(actor.gauge, c.expected) << c.start << " " << c.value;
    }
    actor.ClearGauge();
    EXPECT_EQ(actor.gauge, 0.0f);
}

// The maximum itself is stored unclamped, even at -5. Only kind 1 has its life set along with it,
// and there -5 becomes 0; the grunt keeps its life of 7.
TEST(Actor, SetMaxLifeGivesThePlayerKindItsLifeNeverBelowZero)
{
    RecordingActor player("P", 1);
    player.SetMaxLife(-5.0f);
    EXPECT_EQ(player.maxLife, -5.0f);
    EXPECT_EQ(player.life, 0.0f);
    player.SetMaxLife(160.0f);
    EXPECT_EQ(player.life, 160.0f);

    RecordingActor grunt("G", 5);
    grunt.life = 7.0f;
    grunt.SetMaxLife(-5.0f);
    EXPECT_EQ(grunt.maxLife, -5.0f);
    EXPECT_EQ(grunt.life, 7.0f);
}

TEST(Actor, SetGroupIdsKeepsEitherTheGroupOrTheSubgroup)
{
    RecordingActor actor("A", 5);
    // A subgroup other than -1 wins and sets the group to 0, so 7 and 3 give 0 and 3. Without a
    // subgroup the group is kept, except that -1 is stored as 0.
    struct Case {
        int32_t group, subgroup, expectedGroup, expectedSubgroup;
    } cases[] = {{-1, -1, 0, -1}, {7, 3, 0, 3}, {7, -1, 7, -1}, {-1, 4, 0, 4}};
    for (const Case& c : cases) {
        actor.SetGroupIds(c.group, c.subgroup);
        EXPECT_EQ(actor.groupId, c.expectedGroup) << c.group << "," << c.subgroup;
        EXPECT_EQ(actor.subGroupId, c.expectedSubgroup) << c.group << "," << c.subgroup;
    }
}

TEST(Actor, ChooseRandomPatternNeverStoresTwoNorARefusedValue)
{
    RecordingActor actor("B", 20);
    // A fixed seed makes the draws repeat from run to run, so the set of values seen below does
    // not vary.
    CrtSrand(1);
    actor.patternBase = 1;
    // With these arguments and a base of 1, only 0 is ever stored, which also replaces the
    // starting index of 3.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(actor.ChooseRandomPattern(true, false));
        ASSERT_EQ(actor.patternIndex, 0);
    }
    std::set<int32_t> seen;
    // The index is 0 when this loop begins, so 1 and 3 can be in the set only if they were really
    // chosen. Two hundred draws without a 2 show that it is left out.
    for (int i = 0; i < 200; ++i) {
        actor.ChooseRandomPattern(false, true);
        seen.insert(actor.patternIndex);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 3}));
}

TEST(Actor, KillsAndPatternsSetTheirFields)
{
    RecordingActor actor("A", 20);
    // An ordinary kill sets life state 3, empties the life and takes the lockable flag away, but
    // leaves the two bookkeeping flags clear. The quiet kill then adds both, even on an actor that
    // is already dead.
    actor.Kill();
    EXPECT_EQ(actor.lifeState, 3);
    EXPECT_EQ(actor.life, 0.0f);
    EXPECT_EQ(actor.flags & kActorLockable, 0u);
    EXPECT_EQ(actor.flags & (kActorNoKillStat | kActorNoCmnObjBookkeeping), 0u);
    actor.KillQuietly();
    EXPECT_EQ(actor.flags & (kActorNoKillStat | kActorNoCmnObjBookkeeping),
              kActorNoKillStat | kActorNoCmnObjBookkeeping);

    actor.SetPattern(2);
    EXPECT_EQ(actor.patternBase, 2);
    EXPECT_EQ(actor.patternIndex, 2);
    // -1 is no pattern: the index chosen before stays in place.
    actor.SetPattern(-1);
    EXPECT_EQ(actor.patternIndex, 2);
}

TEST(Actor, SetNameDropsTheExtensionAndKeepsElevenCharacters)
{
    RecordingActor actor("A", 5);
    actor.SetName("OBJ3003.RSL");
    EXPECT_STREQ(actor.name, "OBJ3003");
    // Sixteen letters are cut to the first eleven. The short name set afterwards must end right
    // after its own letters, with nothing left of the longer one.
    actor.SetName("ABCDEFGHIJKLMNOP.GM2");
    EXPECT_STREQ(actor.name, "ABCDEFGHIJK");
    actor.SetName("KEL");
    EXPECT_STREQ(actor.name, "KEL");
}

TEST(Actor, ReactionSwitchCallsItsHooksOnlyOnAChange)
{
    CallTrace trace;
    RecordingActor actor("A", 5, &trace);
    // The reaction starts switched off, so this first call changes nothing. Of the four calls only
    // the second and the fourth are changes, which gives one hook each way.
    actor.SetReactionEnabled(false);
    actor.SetReactionEnabled(true);
    actor.SetReactionEnabled(true);
    actor.SetReactionEnabled(false);
    EXPECT_EQ(trace.Text(), "A:reaction-on A:reaction-off");

    const int32_t ids[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    actor.SetReactionMotions(ids);
    EXPECT_EQ(actor.reaction->configured, 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(actor.reaction->motionIds[i], i + 1);
}

} // namespace
