// The grunt's states after a hit: the damage chain (falling, landing, lying, getting up, the stun), the grab
// attack that carries the grunt, and the dying state.
#include "game2/enemy/ZakoDamageStates.h"

#include <cmath>
#include <initializer_list>

#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/effect/CharacterEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/EnemyMotionBlend.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/LocomotionMotion.h"
#include "game2/enemy/Zako.h"
#include "game2/model/VectorAngles.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "platform/crt/CrtRand.h"

namespace {

// Runs a grunt from the moment a reaction motion has started until it fights again, is cut apart
// or lies dying. The damage state reads the current motion on entry, picks a sub-step from it and
// then advances as motions end, the grunt lands or timers run out. The through state compares the
// frame of the grab motion with a table to time the impact and the cut. Both go back to the fight
// through the same recovery helper, and they share the grunt's flags, motion number, knockback and
// stun fields with the rest of its code.
constexpr float kLandBlend = 1.0f;
constexpr uint32_t kHeldBit = 1u << 26;
constexpr uint32_t kDownHitBit = 0x100000;
constexpr float kObjectPushSpeed = 0.03f;
constexpr float kObjectHitKnock = 5.0f;
constexpr uint32_t kObjectHitKind = 6;
constexpr float kLaunchSpeed = 2.8f;
constexpr float kLaunchGravity = 0.48f;
constexpr int32_t kStunnedLieFrames = 2;
constexpr int32_t kCutLifeTime = 9000;
constexpr int32_t kCutSecondDelay = 2000;
constexpr int32_t kStunMotion = 34;
constexpr float kImpactRingGrowth = 0.8f;
constexpr float kImpactRingSize = 20.0f;
constexpr int32_t kImpactRingFrames = 12;

bool In(int32_t motion, std::initializer_list<int32_t> motions)
{
    for (const int32_t m : motions)
        if (m == motion)
            return true;
    return false;
}

// The current motion is the one the action resolves to (an action the kind lacks never matches).
bool IsAction(Zako& g, int32_t action)
{
    const int32_t motion = g.ResolveMotion(action);
    return motion >= 0 && g.motionId == motion;
}

// Yaw 0 gives +z and a quarter turn gives +x; the result is level and of unit length.
Vec3 Forward(float yaw)
{
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

// Temperament 0 steps back (at random 1 in odds) or guards; the others keep their distance unless they are
// focused or out of patience, and then attack. Whatever fails ends in "State_Defence".
void Recover(Zako& g, int32_t evadeOdds, int32_t attackMode)
{
    // The odds are a divisor and must not be zero; the callers pass 2 and 3. An evade that is not
    // drawn or cannot start still leaves the guard to try.
    if (g.temperament == 0) {
        if (CrtRand() % evadeOdds == 0 && g.StartEvade(1))
            return;
        if (g.StartGuard(-1))
            return;
    } else if (g.IsPlayerFocusedOnMe() || g.patience < 0) {
        if (g.TryAttack(attackMode))
            return;
    }
    g.ChangeState(kZakoStateDefence);
}

// How long a knocked-down kind stays down, relative to the others.
float LyingFactor(int32_t weaponKind)
{
    switch (weaponKind) {
    case kZakoKnife:
        return 0.5f;
    case kZakoKakuto:
    case kZakoNihonto:
    case kZakoBeamKatana:
        return 0.2f;
    case kZakoWarPick:
    case kZakoChainSaw:
        return 0.7f;
    default:
        return 1.0f;
    }
}

} // namespace

// --- "State_Damage" ---

void ZakoDamageState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    g.SetLifeState(1);
    g.Stand();
    subStep = 0;
    // These lists hold motion numbers, not actions to resolve. Motions that already end on the
    // ground skip to sub-step 2, and 26 and 29 begin a throw into the air. The side noted here is
    // read again by Zako::FinishingReaction, which picks death motion 36 for side 0 and 37 for
    // side 1.
    const int32_t m = g.motionId;
    if (In(m, {23, 24, 32, 37})) {
        g.downSide = 1;
        subStep = 2;
    } else if (In(m, {25, 33, 36})) {
        g.downSide = 0;
        subStep = 2;
    } else if (m == 26) {
        g.downSide = 1;
        subStep = 1;
    } else if (m == 29) {
        g.downSide = 0;
        subStep = 1;
    } else {
        g.downSide = -1;
    }
    // Comes after the choice above because a stun action overrides whatever sub-step the motion
    // number gave.
    if (IsAction(g, 42) || IsAction(g, 43) || IsAction(g, kStunMotion))
        subStep = 5;
    g.locomotion->SetMode(kLocoDamaged);
    frameCounter = 0;
}

// Sets the timer that sub-step 5 waits on. This class does not count it down; it leaves the stun
// when it finds the timer at zero.
void ZakoDamageState::StartStun(Zako& g)
{
    subStep = 5;
    g.stunFlag = 1;
    g.PlayMotion(kStunMotion, true, 0, false, kEnemyMotionBlend);
    g.stunTimer = ZakoStunTime();
}

// A grunt knocked back hard breaks the common objects it flies into.
void ZakoDamageState::HitObjectsInTheWay(Zako& g)
{
    const float speed = g.knockback.kbSpeed;
    // Written as a negated comparison so that a speed that is not a number also leaves here.
    if (!(speed > kObjectPushSpeed))
        return;
    const Vec3 forward = Forward(g.rotation.y);
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor == &g || actor->kind != Actor::kKindCommonObject)
            continue;
        const float dx = actor->position.x - g.position.x, dy = actor->position.y - g.position.y,
                    dz = actor->position.z - g.position.z;
        // The 1.5 is applied to the radius and again to its square, so the real limit is about
        // 1.84 radii between the two positions. A radius of 10 gives 15, then 225 * 1.5 = 337.5, a
        // distance of about 18.4.
        const float reach = actor->bodyRadius * 1.5f;
        if (dx * dx + dy * dy + dz * dz < reach * reach * 1.5f)
            actor->ReceiveDamage(2.0f * speed, 0, 0, -1, kObjectHitKnock, kObjectHitKind, forward, false, &g);
    }
}

// Picks the lying motion that continues the fall, works out how long to lie, and moves on to
// sub-step 3. Motions 32 and 33 swap their lying sides for motion group 3.
void ZakoDamageState::LieDown(Zako& g)
{
    const int32_t m = g.motionId;
    const bool groupD = g.motionGroup == 3;
    int32_t lying = 39;
    bool clearDownHit = false;
    if (m == 32)
        lying = groupD ? 38 : 39;
    else if (In(m, {23, 24, 28}))
        lying = 39;
    else if (m == 33)
        lying = groupD ? 39 : 38;
    else if (In(m, {25, 31}))
        lying = 38;
    else if (m == 36) {
        lying = 38;
        clearDownHit = true;
    } else {
        clearDownHit = true;
    }
    // While this bit is set, sub-step 3 does not let the grunt get up, so it is dropped for motion
    // 36 and for motions the chain above does not name.
    if (clearDownHit)
        g.flags &= ~kDownHitBit;
    g.PlayMotion(lying, true, 0, true, kEnemyMotionBlend);

    static constexpr int32_t kBaseFrames[4] = {60, 120, 140, 180};
    const int32_t base = kBaseFrames[CrtRand() % 4];
    // A grunt without a life measure lies as one at full life; life outside its range counts as its end.
    float spent = g.maxLife > 0.0f ? 1.0f - g.life / g.maxLife : 0.0f;
    // The negated test also turns a value that is not a number into 0. The more life is lost, the
    // longer the grunt lies: at 25 of 100 life, a base of 120 and a knife's factor of 0.5, it is
    // 0.75 * 120 * 0.5 = 45 frames. At full life the count is 0.
    spent = !(spent > 0.0f) ? 0.0f : spent > 1.0f ? 1.0f : spent;
    const float frames = spent * float(base) * LyingFactor(g.weaponKind);
    frameCounter = frames > 0.0f ? int32_t(frames) : 0;
    // A stunned grunt lies just briefly whatever its life, because its stun continues on its feet
    // once the get-up motion has ended.
    if (g.stunFlag != 0) {
        g.StartDizzyStars();
        frameCounter = kStunnedLieFrames;
    }
    g.flags |= kZakoSolidBit;
    subStep = 3;
}

void ZakoDamageState::BackToTheFight(Zako& g)
{
    if (g.motionId == 6) {
        g.ChangeState(kZakoStateDefence);
        return;
    }
    Recover(g, 2, -1);
}

void ZakoDamageState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    HitObjectsInTheWay(g);

    // These checks come before the switch so that a stunned grunt that finishes getting up goes
    // into the stun, instead of having sub-step 4 send it back to the fight.
    if (g.IsMotionOver()) {
        if (IsAction(g, 42) || IsAction(g, 43)) {
            g.StartDizzyStars();
            StartStun(g);
            return;
        }
        if ((IsAction(g, 40) || IsAction(g, 41)) && g.stunFlag != 0) {
            StartStun(g);
            return;
        }
        if (g.motionId == 6) {
            g.ChangeState(kZakoStateDefence);
            return;
        }
    }

    switch (subStep) {
    case 0:
        if (g.IsMotionOver())
            subStep = 6;
        break;
    case 1: {
        if (g.IsMotionOver()) {
            const int32_t m = g.motionId;
            if (m == 21) {
                subStep = 6;
            } else if (m == 26) {
                g.PlayMotion(27, false, 0, false, kEnemyMotionBlend);
            } else if (m == 28 || m == 31) {
                subStep = 2;
            } else if (m == 29) {
                // The launch motion has ended, so the grunt now leaves the ground. The airborne
                // mark must be set before the landing check below, or motion 30 would count as
                // landed in the same frame.
                g.knockback.jumpSpeed = kLaunchSpeed;
                g.knockback.airborne = 1;
                g.knockback.gravity = kLaunchGravity;
                g.PlayMotion(30, false, 0, false, kEnemyMotionBlend);
            }
        }
        // Read afresh because the block above may have changed the motion. Once the grunt is no
        // longer airborne, 27 turns into 28 and 30 into 31, and the end of either leads to
        // sub-step 2.
        const int32_t m = g.motionId;
        if ((m == 27 || m == 30) && g.knockback.airborne == 0) {
            g.PlayMotion(m == 27 ? 28 : 31, false, 0, true, kLandBlend);
            return;
        }
        break;
    }
    case 2:
        if (g.IsMotionOver())
            LieDown(g);
        break;
    case 3: {
        // Once run out the count stays where it is, however long a grunt hit again keeps lying.
        if (frameCounter >= 0)
            frameCounter -= GameFrame.frames;
        // The count has to fall below zero: with one frame per update a count of 2 goes 1, 0, -1,
        // and the grunt rises on the third update. The down-hit bit holds it down even after that.
        if (frameCounter >= 0 || (g.flags & kDownHitBit) != 0)
            break;
        const int32_t getUp = g.ResolveMotion(g.motionId == 38 ? 40 : 41);
        // A kind without the motion stays down until another reaction moves it.
        if (getUp >= 0) {
            g.PlayMotion(getUp, false, 0, false, kEnemyMotionBlend);
            subStep = 4;
        }
        break;
    }
    case 4:
        if (g.IsMotionOver()) {
            g.ResetPatience();
            subStep = 6;
        }
        break;
    case 5:
        if (g.stunTimer == 0) {
            g.stunFlag = 0;
            g.StopDizzyStars();
            subStep = 6;
        }
        break;
    case 6:
        BackToTheFight(g);
        break;
    default:
        break;
    }
}

// Clears the vertical motion so that a grunt that leaves this state in mid-air does not carry its
// launch into the next one.
void ZakoDamageState::Exit(Zako* grunt)
{
    Zako& g = *grunt;
    g.SetLifeState(0);
    g.knockback.jumpSpeed = 0.0f;
    g.knockback.airborne = 0;
    g.knockback.gravity = 0.0f;
}

// --- "State_ThroughDamage" ---

bool ZakoThroughDamageState::Frames(int32_t action, int32_t* eventFrame, int32_t* endFrame)
{
    static constexpr int32_t kFrames[19][2] = {
        {70, 124},  {70, 144},  {62, 150},  {86, 144},  {76, 140},  {48, 124},  {62, 130},
        {114, 160}, {134, 204}, {132, 204}, {220, 302}, {114, 196}, {126, 244}, {136, 208},
        {110, 180}, {302, 336}, {104, 166}, {4, 132},   {74, 110},
    };
    // Keeps the row index within 0 to 18. Action 78 reads row 1, event frame 70 and end frame 144;
    // on false the outputs are left untouched.
    if (action < 77 || action > 95)
        return false;
    *eventFrame = kFrames[action - 77][0];
    *endFrame = kFrames[action - 77][1];
    return true;
}

void ZakoThroughDamageState::Enter(Zako* grunt)
{
    Zako& g = *grunt;
    // Ground snapping and body sway stay off for as long as the grunt is carried; Exit turns both
    // back on.
    g.flags |= kZakoNoGroundSnapBit;
    g.bodySway = 0;
    g.Stand();
    endHandled = 0;
}

// Gives the rumble and the effects at the carried grunt, then measures the other grunts from the
// player's position, not from the grunt's. Without a player body nobody is thrown, but the voice
// still plays.
void ZakoThroughDamageState::Impact(Zako& g)
{
    if (gPadInput != nullptr)
        gPadInput->RequestRumble18();
    // A big ring lying flat on the ground.
    GetCharacterEffectMaker().SpawnShockWave(g.position, {0.0f, 1.0f, 0.0f}, kImpactRingGrowth, kImpactRingSize,
                                             kImpactRingFrames);
    Smoke::Spawn(g.position, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0x13C8E6E3u, 7.0f, 3.0f, 4, 80, 0.8f, 9);
    GetEffectMaker().SpawnBlowDamage({g.position.x, g.position.y + 3.0f, g.position.z}, Forward(g.rotation.y), 0);

    Actor* player = GetEnemyPlayer().Body();
    if (player != nullptr) {
        for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
            Zako* other = AsZako(actor);
            // Leaves out the carried grunt itself, grunts already dying or dead (life states 2 and
            // 3) and those still making their entrance.
            if (other == nullptr || other == &g || other->lifeState == 2 || other->lifeState == 3 ||
                Zako::IsAppearanceState(other->stateIndex))
                continue;
            const float dx = other->position.x - player->position.x, dy = other->position.y - player->position.y,
                        dz = other->position.z - player->position.z;
            const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (!(distance < kImpactReach))
                continue;
            // Thrown away from the player, as hard as it stands far.
            const float yaw = Vec3GetYaw({dx, dy, dz, 0.0f});
            // Deals no damage; the distance serves as the knock strength, so a grunt 12 units away
            // gets 12, and the reach keeps the value below about 30.
            other->ReceiveDamage(0.0f, 0, 0, -1, distance, kObjectHitKind, Forward(yaw), false, &g);
        }
    }
    g.PlayVoice(6, false);
}

void ZakoThroughDamageState::Execute(Zako* grunt)
{
    Zako& g = *grunt;
    int32_t action = -1;
    // Stops at the first match, so if two actions resolve to the same motion the lower one
    // supplies the frames.
    for (int32_t a = 77; a <= 95 && action < 0; ++a)
        if (IsAction(g, a))
            action = a;
    if (action < 0) {
        Recover(g, 3, 2);
        return;
    }
    int32_t eventFrame = 0, endFrame = 0;
    Frames(action, &eventFrame, &endFrame);

    EnemyPlayer& player = GetEnemyPlayer();
    // The carry counts as over when all four signs agree: no grab timer, no throw motion, a last
    // reaction other than 94 and the held bit clear. Any one of them keeps the grunt in the
    // attack.
    if (player.GrabTimer() == 0 && !player.IsThrowMotion() && g.lastReaction != 94 && (g.flags & kHeldBit) == 0) {
        g.StopDizzyStars();
        if (!g.TryAttack(2))
            g.ChangeState(kZakoStateDefence);
        return;
    }

    const float frame = g.MotionFrame();
    if (TruncToInt32(frame) != eventFrame) {
        // Tested with "at or past", so a motion that steps over the end frame is still cut. For
        // action 77 the impact comes at frame 70 and the cut from 124 on. The latch and the cut
        // mark keep the kill from being counted twice.
        if (endHandled == 0 && frame >= float(endFrame) && g.cut == 0) {
            g.flags &= ~kZakoSolidBit;
            player.CountKill();
            g.CutBody(kCutLifeTime, 0, kCutSecondDelay);
            g.PlayVoice(7, false);
            endHandled = 1;
        }
        return;
    }
    // Every game frame spent on the event frame (a slowed attack stays on it) strikes again.
    Impact(g);
}

void ZakoThroughDamageState::Exit(Zako* grunt)
{
    grunt->flags &= ~kZakoNoGroundSnapBit;
    grunt->bodySway = 1;
}

// --- "State_Dying" ---

ZakoDyingState& ZakoDyingState::Instance()
{
    static ZakoDyingState state;
    return state;
}

void ZakoDyingState::Enter(Zako* grunt)
{
    // Set here as well as in the death start, because leaving the damage state puts the life state
    // back to 0.
    grunt->SetLifeState(2);
}

void ZakoDyingState::Execute(Zako* grunt)
{
    grunt->Stand();
}
