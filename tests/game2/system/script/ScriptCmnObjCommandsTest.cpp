// The common-object commands as a script's call reaches them: the two registrations and what each leaves
// alone, the pop type found by object number and stage name, lock-on and the no-damage bit, damage by
// script through that bit, the break plane, and the switch reading.
#include <cstring>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/system/actors/ActorManagerFixture.h"

namespace {

// Registers common objects through script commands, or places them by hand, and checks the
// manager's table and the objects it leads to. Most commands find their object by number and stage
// name, going from the table entry to the actor slot it names; the break plane takes the entry's
// index instead. The bit below makes an object ignore ordinary hits, and the damage test follows
// it through being set, lifted by a script and set again by the break.
constexpr uint32_t kNoDamage = 0x10;

class ScriptCmnObjCommands : public ScriptRuntimeOver<ActorManagerFixture> {
protected:
    ~ScriptCmnObjCommands() override
    {
        // The objects are made with new in Object(), so they are deleted here, while the base
        // fixture's manager still exists. The slots are emptied so that nothing later reaches a
        // deleted object.
        for (ManagedActor*& slot : manager->actorSlots) {
            delete slot;
            slot = nullptr;
        }
    }

    // A common object of that number and stage name spawned from entry in actor slot `slot`, with life 10.
    CommonCharacter* Object(int32_t entry, int32_t slot, int32_t objectId, const char* stageName)
    {
        auto* object = new CommonCharacter();
        object->kind = Actor::kKindCommonObject;
        object->typeId = objectId;
        object->maxLife = object->life = 10.0f;
        // The entry and the object both carry the number and kind: the search goes by the entry,
        // and its `actorSlot` leads to the object.
        CmnObjEntry& e = manager->cmnObjs[entry];
        e.objectId = objectId;
        e.kind = Actor::kKindCommonObject;
        std::strcpy(e.nodeName, stageName);
        e.actorSlot = slot;
        manager->actorSlots[slot] = object;
        return object;
    }

    ScriptCommandCall call;
};

TEST_F(ScriptCmnObjCommands, TheTwoRegistrationsFillWhatTheyOwnAndLeaveTheRest)
{
    // Takes entry 0, so that the registration has to use the next free one and answer 1.
    manager->cmnObjs[0].objectId = 5;
    manager->cmnObjs[1].flag400 = 1; // left by the entry's last registration
    ASSERT_EQ(call.Int("SetObj095", "IIFFFFII", {95, 1.0f, 2.0f, 3.0f, 0.5f, 7, 8}), 1);
    const CmnObjEntry& prop = manager->cmnObjs[1];
    EXPECT_EQ(prop.objectId, 95);
    EXPECT_EQ(prop.kind, 0) << "the type stays as the reset left it";
    EXPECT_EQ(prop.flag400, 1) << "so does the no-collision byte";
    EXPECT_EQ(prop.spawnsLeft, 1);
    EXPECT_EQ(prop.position.z, 3.0f);
    EXPECT_EQ(prop.rotation.y, 0.5f);
    EXPECT_EQ(prop.spawnMode, 1);
    EXPECT_EQ(prop.spawnFlag, 1);
    EXPECT_EQ(prop.spawnRange, 500.0f);
    EXPECT_EQ(prop.actorRange, 500.0f) << "not the usual 150";
    EXPECT_EQ(prop.eventBit, 7);
    EXPECT_EQ(prop.extra, 8);
    EXPECT_EQ(prop.motionParam, -1);
    EXPECT_EQ(manager->registeredCount, 1);

    struct Appear {
        int32_t appear, noCollision;
        uint8_t spawnFlag, flag400;
    };
    // Only an appear value of 1 sets the spawn flag, though the value itself is kept as the mode.
    // The no-collision number is reduced to a flag, so 5 is stored as 1.
    for (const Appear& a : {Appear{1, 0, 1, 0}, Appear{2, 5, 0, 1}, Appear{0, 0, 0, 0}}) {
        SCOPED_TRACE(a.appear);
        const int32_t index = call.Int("SetCmnObjInitDat", "IIFFFFIIII", {40, 1.0f, 2.0f, 3.0f, 0.5f, a.appear,
                                                                          a.noCollision, 12, 13});
        ASSERT_GE(index, 2);
        const CmnObjEntry& e = manager->cmnObjs[index];
        EXPECT_EQ(e.kind, ActorManager::kKindCommonObject);
        EXPECT_STREQ(e.nodeName, "NULL") << "the whole four-character name is kept";
        EXPECT_EQ(e.spawnMode, a.appear);
        EXPECT_EQ(e.spawnFlag, a.spawnFlag);
        EXPECT_EQ(e.flag400, a.flag400);
        EXPECT_EQ(e.eventBit, 12);
        EXPECT_EQ(e.extra, 13);
        EXPECT_EQ(e.actorRange, 500.0f);
    }

    // The first entry of that number and name takes the pop type; an unknown name changes nothing.
    EXPECT_EQ(call.Int("SetCmnObjPopType", "IITI", {40, "NULL", 1}), 1);
    EXPECT_EQ(manager->cmnObjs[2].spawnMode, 1);
    // The answer is 1 even when no entry matches, so a script cannot tell from it whether anything
    // changed. Entry 3 keeps the mode 2 it was registered with.
    EXPECT_EQ(call.Int("SetCmnObjPopType", "IITI", {40, "ZZ", 3}), 1);
    EXPECT_EQ(manager->cmnObjs[3].spawnMode, 2);

    // A nonzero number in each entry leaves none free, and both registrations then answer -1.
    for (CmnObjEntry& e : manager->cmnObjs)
        e.objectId = 9;
    EXPECT_EQ(call.Int("SetObj095", "IIFFFFII", {95, 1.0f, 2.0f, 3.0f, 0.5f, 7, 8}), -1);
    EXPECT_EQ(call.Int("SetCmnObjInitDat", "IIFFFFIIII", {40, 1.0f, 2.0f, 3.0f, 0.5f, 1, 0, 12, 13}), -1);
}

TEST_F(ScriptCmnObjCommands, AnObjectShutToAttacksIsDamagedOnlyByScriptAndKeepsItsBitUnlessTheHitBreaksIt)
{
    CommonCharacter* box = Object(3, 4, 31, "A1");
    call.Int("SetCmnObjEnableLockOn", "IIIT", {1, 31, "A1"});
    EXPECT_EQ(box->lockOnRange, 10000.0f);
    EXPECT_EQ(box->lockOnHeightBelow, 10000.0f);
    EXPECT_NE(box->flags2 & 0x80, 0u);
    EXPECT_NE(box->flags & kActorLockable, 0u);
    call.Int("SetCmnObjEnableLockOn", "IIIT", {0, 31, "A1"});
    EXPECT_EQ(box->flags & kActorLockable, 0u);

    call.Int("SetCmnObjEnableAttack", "IIIT", {0, 31, "A1"});
    EXPECT_NE(box->flags2 & kNoDamage, 0u);
    // A hit that goes straight to the object and not through a script command, so the bit stops
    // it.
    box->ReceiveDamage(4.0f, 0, 0, 0, 0.0f, 0, Vec3{0, 0, 1}, false, nullptr);
    EXPECT_EQ(box->life, 10.0f) << "a hit does nothing";
    // The command lifts the bit for its own damage and sets it again afterwards: 10 - 4 leaves 6.
    call.Int("SetDamageCmnObjByRot", "IITFFF", {31, "A1", 4.0f, 0.3f, 0.5f});
    EXPECT_EQ(box->life, 6.0f) << "the script's damage lands";
    EXPECT_NE(box->flags2 & kNoDamage, 0u) << "and the bit comes back";

    call.Int("SetCmnObjEnableAttack", "IIIT", {1, 31, "A1"});
    EXPECT_EQ(box->flags2 & kNoDamage, 0u);
    // 20 against the remaining 6 breaks the object. Its power would be 0.7 * 20 = 14 and is held
    // to 8; the angle of 0.5 radians is about 29 degrees, above the 10-degree limit.
    call.Int("SetDamageCmnObjByRot", "IITFFF", {31, "A1", 20.0f, 0.3f, 0.5f});
    EXPECT_EQ(box->motionId, CommonCharacter::kDestroyedMotion);
    EXPECT_EQ(box->breakValue, 0.3f);
    EXPECT_EQ(box->breakSpin, 0.5f) << "an angle of 10 degrees or more is kept";
    EXPECT_EQ(box->breakPower, 8.0f) << "0.7 of the damage, at most 8";
    // The bit was cleared just before this hit, so the break itself has set it.
    EXPECT_NE(box->flags2 & kNoDamage, 0u) << "a broken object takes no second break";
    const float lifeAfterBreak = box->life;
    // Script damage gets past the bit on a whole object, but a broken one must not lose any more
    // life.
    call.Int("SetDamageCmnObjByRot", "IITFFF", {31, "A1", 5.0f, 0.3f, 0.5f});
    EXPECT_EQ(box->life, lifeAfterBreak);

    // One call has the wrong name and the other the wrong number. Both keys must match, and a miss
    // must pass without harm.
    call.Int("SetCmnObjEnableLockOn", "IIIT", {1, 31, "B2"});
    call.Int("SetDamageCmnObjByRot", "IITFFF", {77, "A1", 20.0f, 0.0f, 0.0f});
}

TEST_F(ScriptCmnObjCommands, TheBreakPlaneTakesAUnitNormalAndTheSwitchReadsItsState)
{
    CommonCharacter* slab = Object(6, 2, 50, "A2");
    // The normal (0, 2, 0) is scaled to length 1. The constant is the normal times the point: 0 *
    // 4 + 1 * 7 + 0 * 9 = 7.
    EXPECT_EQ(call.Int("SetBreakCmnObjGround", "IIFFFFFF", {6, 4.0f, 7.0f, 9.0f, 0.0f, 2.0f, 0.0f}), 1);
    EXPECT_EQ(slab->useBreakDirection, 1);
    EXPECT_EQ(slab->breakDirection.x, 0.0f);
    EXPECT_EQ(slab->breakDirection.y, 1.0f);
    EXPECT_EQ(slab->breakDirection.w, 7.0f) << "the plane constant is py";
    // The normal (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), so the constant is 2.4 + 7.2 =
    // 9.6.
    EXPECT_EQ(call.Int("SetBreakCmnObjGround", "IIFFFFFF", {6, 4.0f, 7.0f, 9.0f, 3.0f, 0.0f, 4.0f}), 1);
    EXPECT_FLOAT_EQ(slab->breakDirection.x, 0.6f);
    EXPECT_FLOAT_EQ(slab->breakDirection.w, 0.6f * 4.0f + 0.8f * 9.0f);

    // Cleared first, so that a zero normal, which cannot be scaled to length 1, would be caught
    // switching the plane on.
    slab->useBreakDirection = 0;
    EXPECT_EQ(call.Int("SetBreakCmnObjGround", "IIFFFFFF", {6, 4.0f, 7.0f, 9.0f, 0.0f, 0.0f, 0.0f}), 0)
        << "no normal, no plane";
    EXPECT_EQ(slab->useBreakDirection, 0);
    // Entry 7 has no object, and -1 and 1000 lie outside the table.
    for (int32_t entry : {-1, 7, 1000})
        EXPECT_EQ(call.Int("SetBreakCmnObjGround", "IIFFFFFF", {entry, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}), 0);

    struct Switch {
        int32_t material, motion, on;
    };
    // The switch reads as on only when both agree, material 70 and motion 1; either one alone
    // gives 0.
    for (const Switch& s : {Switch{70, 1, 1}, Switch{70, 0, 0}, Switch{12, 1, 0}}) {
        slab->material = s.material;
        slab->motionId = s.motion;
        EXPECT_EQ(call.Int("GetCmnObjSwitchFlag", "IIT", {50, "A2"}), s.on) << s.material << " " << s.motion;
    }
    // An object that is not found reads the same as a switch that is off.
    EXPECT_EQ(call.Int("GetCmnObjSwitchFlag", "IIT", {50, "A9"}), 0);
}

} // namespace
