// The player's grabs and throws: the grab swing, the choice of a throw by where the player stands, the
// enemy's size, the room around and the learned moves, the hero's close-range throw or shove, the stick
// prompt of a running throw and the release of the throw's hold.
//
// The throw choices draw from the game generator (GameRandom), so a run replays the same throws.
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/boss/BossOperations.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/PadInput.h"

namespace {

constexpr uint32_t kActorBound = 1u << 10;
constexpr uint32_t kActorCounterHeld = 1u << 20;
constexpr float kRoomRadius = 8.0f;
// A candidate must lie strictly inside this horizontal distance. Height is judged apart, with
// inclusive limits, so an enemy may be up to 20 above the player or 25 below.
constexpr float kCloseGrabRange = 18.0f;
constexpr float kCloseGrabAbove = 20.0f;
constexpr float kCloseGrabBelow = 25.0f;
constexpr int32_t kCloseThrowMotion = 110;
constexpr int32_t kShoveMotion = 118;
constexpr uint32_t kCloseThrowKind = 64;
constexpr int32_t kCloseThrowTween = 1200;

// A throw: the player's motion and the enemy's.
struct Throw {
    // In each pair of this file the enemy's number is the player's less 16, such as 101 with 85,
    // so a new pair needs both motions to exist.
    int32_t player;
    int32_t enemy;
};
// A negative player motion marks that nothing has been chosen yet. ChooseThrow tests for it, and
// both -1 values reach its caller when no case applies.
constexpr Throw kNoThrow = {-1, -1};

bool IsDestroyedOrDead(const Actor& actor)
{
    // Empty life alone is not enough: an actor with no life left but a lifeState other than 3
    // still counts as present.
    return (actor.flags2 & kActor2Destroyed) != 0 || (actor.life <= 0.0f && actor.lifeState == 3);
}

float HeadingTo(const Vec3& from, const Vec3& to)
{
    // The arguments are x first and z second, so yaw 0 points along +z and a target straight along
    // +x gives pi/2. HasRoom's sine and cosine follow the same convention.
    return std::atan2(to.x - from.x, to.z - from.z);
}

// How far (0 to pi) the direction from the enemy to the player lies from the enemy's facing.
float AngleFromFacing(const Actor& enemy, const Vec3& player)
{
    // The difference is wrapped before its sign is dropped. With a heading of -3.0 and a facing of
    // 3.0 the raw -6.0 becomes about 0.28, a player almost straight ahead, not far behind.
    return std::fabs(WrapAngle(HeadingTo(enemy.position, player) - enemy.rotation.y));
}

// The learned move a boss needs for its throw; -1 when the boss cannot be thrown.
int32_t BossThrowMove(int32_t kind, const uint8_t* learned)
{
    // The result indexes the learned table, and the player's motion for a learned throw is 100
    // plus that index, so kind 19 needs move 3 and plays 103. Kind 31 has two moves: 9 is named
    // when 8 is not learned, so the caller's test fails only if neither is.
    switch (kind) {
    case 18: return 0;
    case 19: return 3;
    case 22: return 6;
    case 23: return 4;
    case 24: return 5;
    case 25: return 1;
    case 26: return 2;
    case 31: return learned[8] != 0 ? 8 : 9;
    case 34: return 7;
    default: return -1;
    }
}

// The player's motion for a boss's throw by its kind; 0 for the bosses whose own reaction plays alone, -1
// for the bosses that are never thrown. Kind 31 is chosen by the caller.
int32_t BossThrowMotion(int32_t kind)
{
    switch (kind) {
    case 18: return 100;
    case 19: return 103;
    case 22: return 106;
    case 23: return 104;
    case 24: return 105;
    case 25: return 101;
    case 26: return 102;
    case 34: return 107;
    case 20: case 21: case 27: case 28: case 29: case 30: case 32: case 33: case 35: case 36: case 37:
        return 0;
    default: return -1;
    }
}

// The stick codes each throw prompt asks for: left stick, right stick; none for other prompts.
bool PromptCodes(int32_t kind, int32_t* left, int32_t* right)
{
    // The outputs are written only when the result is true, so they must not be read after a false
    // one.
    switch (kind) {
    case 0: *left = 1; *right = 1; return true;
    case 7: *left = 2; *right = 3; return true;
    case 8: *left = 2; *right = 1; return true;
    default: return false;
    }
}

} // namespace

bool Player::HasRoom(float side, float forward)
{
    // Turns a local offset into a world one. At yaw 0 forward is +z and side is +x; at yaw pi/2 a
    // forward of 10 adds 10 to x and a side of 10 takes 10 from z. A negative forward probes
    // behind the player.
    const float sine = std::sin(rotation.y);
    const float cosine = std::cos(rotation.y);
    const Vec3 to = {position.x + sine * forward + cosine * side, position.y,
                     position.z + cosine * forward - sine * side};
    return !TestLineAgainstStageWall(position, to, kRoomRadius, true, nullptr, nullptr);
}

bool Player::TryGrab(Actor* enemy)
{
    if (enemy == nullptr || throwBlockFlag != 0)
        return false;
    // With no lock any enemy may be tried; with one, only the locked enemy.
    if (lockTarget != nullptr && lockTarget != enemy)
        return false;
    if (IsBossKind(enemy->kind)) {
        const int32_t move = BossThrowMove(enemy->kind, learnedThrows);
        // The sign test has to come first, since -1 would otherwise index before the table.
        if (move < 0 || learnedThrows[move] == 0)
            return false;
    } else if (IsGruntKind(enemy->kind) && enemy->motionId >= 36 && enemy->motionId <= 39) {
        return false;
    }
    // This character succeeds without a swing being started or throwTarget being set here, so a
    // true result does not by itself mean that throwTarget holds the enemy.
    if (PlayerFrame::Character() == 1)
        return true;
    // The swing's height is remembered only through the motion: ChooseThrow later compares
    // motionId with the 225 entry. The target is stored once the motion has been accepted, so a
    // refused swing leaves the old one in place.
    if (!PlayMotion(GetSetMotionNumber(attackLow != 0 ? 227 : 225), false, 0, true, 0.1f))
        return false;
    throwTarget = enemy;
    return true;
}

int32_t Player::ChooseThrow(Actor* enemy, int32_t* playerMotion)
{
    *playerMotion = -1;
    if (enemy == nullptr)
        return -1;
    // The turn comes before the room tests because they measure along the player's yaw: from here
    // on, forward means towards the enemy and negative values mean the space behind the player.
    SetYaw(WrapAngle(HeadingTo(position, enemy->position)));
    // Type 1 is a player behind the enemy, 0 one in front, and 3 one in front while frontThrowNext
    // is set. Exactly 90 degrees counts as front. The flag is spent by any choice from the front,
    // even for sizes that treat 0 and 3 alike, but survives a choice from behind.
    int32_t type = 1;
    if (AngleFromFacing(*enemy, position) <= kPi * 0.5f) {
        type = frontThrowNext != 0 ? 3 : 0;
        frontThrowNext = 0;
    }
    const uint8_t* learned = learnedThrows;
    // Both random throws start at the drawn case and fall through to the plain throw; 0 draws it at once.
    auto rearThrow = [this, learned]() -> Throw {
        // Falling through favours the later throws. If only move 7 is learned and there is room,
        // draws 1 to 4 all end at 107 and only draw 0 gives 95.
        switch (RandBelow(5)) {
        case 1:
            if (learned[1] != 0 && HasRoom(0.0f, -30.0f))
                return {101, 85};
            [[fallthrough]];
        case 2:
            if (learned[2] != 0 && HasRoom(0.0f, 30.0f))
                return {102, 86};
            [[fallthrough]];
        case 3:
            if (learned[4] != 0 && HasRoom(0.0f, -30.0f))
                return {104, 88};
            [[fallthrough]];
        case 4:
            if (learned[7] != 0 && HasRoom(0.0f, -20.0f))
                return {107, 91};
            [[fallthrough]];
        default:
            return {95, 79};
        }
    };
    auto frontThrow = [this, learned]() -> Throw {
        // Draw 1 asks for room but no learned move, and draw 3 for a learned move but no room, so
        // this list can vary even before anything is learned.
        switch (RandBelow(5)) {
        case 1:
            if (HasRoom(0.0f, -20.0f))
                return {96, 80};
            [[fallthrough]];
        case 2:
            if (learned[0] != 0 && HasRoom(0.0f, 20.0f))
                return {100, 84};
            [[fallthrough]];
        case 3:
            if (learned[5] != 0)
                return {105, 89};
            [[fallthrough]];
        case 4:
            if (learned[6] != 0 && HasRoom(0.0f, 50.0f))
                return {106, 90};
            [[fallthrough]];
        default:
            return {93, 77};
        }
    };
    auto wideThrow = [this, learned]() -> Throw {
        // This throw needs space on both sides, 60 behind and 15 ahead. The fallback is taken
        // without a room test, so the result is never kNoThrow.
        if (learned[8] != 0 && HasRoom(0.0f, -60.0f) && HasRoom(0.0f, 15.0f))
            return {108, 92};
        return {94, 78};
    };

    if (IsBossKind(enemy->kind)) {
        BossOperations* boss = dynamic_cast<BossOperations*>(enemy);
        if (boss == nullptr)
            return -1;
        int32_t motion = BossThrowMotion(enemy->kind);
        if (enemy->kind == 31) {
            uint8_t variant;
            // With both moves learned the draw decides: 1 gives 108 and 0 gives 109. With only one
            // learned, either draw ends at that one; with only move 9, draw 1 sets variant 1 and
            // draw 0 does too. The variant stays equal to the motion less 108 and is handed over
            // before the reaction is asked for.
            if ((RandBelow(2) & 1) != 0) {
                variant = learned[8] == 0 ? 1 : 0;
                motion = 108 + variant;
            } else {
                variant = learned[9] != 0 ? 1 : 0;
                motion = variant != 0 ? 109 : 108;
            }
            boss->SetThrowVariant(variant);
        }
        if (motion < 0)
            return -1;
        // For motion 0 the output stays -1 while a reaction is still returned, so the caller has
        // to look at the two results separately.
        if (motion > 0)
            *playerMotion = motion;
        return boss->GetGrabReaction();
    }

    GruntOperations* grunt = IsGruntKind(enemy->kind) ? dynamic_cast<GruntOperations*>(enemy) : nullptr;
    if (grunt == nullptr)
        return -1;
    // Read from the motion now playing, so the choice must be made before another motion replaces
    // the grab swing.
    const bool highGrab = motionId == GetSetMotionNumber(225);
    Throw chosen = kNoThrow;
    switch (grunt->SizeClass()) {
    case 0:
    case 1: {
        const bool large = grunt->SizeClass() == 1;
        // A low grab with room gets a fixed throw by size. The generator is drawn from only when
        // that throw is ruled out, so changing this condition also shifts later draws in a replay.
        if (type == 1)
            chosen = !highGrab && HasRoom(0.0f, -20.0f) ? (large ? Throw{96, 80} : Throw{95, 79}) : rearThrow();
        else if (type == 3)
            chosen = {98, 82};
        else
            chosen = !highGrab && HasRoom(0.0f, -30.0f) ? Throw{97, 81} : frontThrow();
        break;
    }
    case 2:
        if (type == 1) {
            chosen = {99, 83};
            break;
        }
        // The breaks inside the ifs leave only this inner switch. Draw 0 without room, for
        // instance, tries 103, then 108, and ends at 109 or 94.
        switch (RandBelow(4)) {
        case 0:
            if (HasRoom(0.0f, -20.0f)) {
                chosen = {94, 78};
                break;
            }
            [[fallthrough]];
        case 1:
            if (learned[3] != 0 && HasRoom(0.0f, 40.0f)) {
                chosen = {103, 87};
                break;
            }
            [[fallthrough]];
        case 2:
            if (learned[8] != 0 && HasRoom(0.0f, -60.0f) && HasRoom(0.0f, 15.0f)) {
                chosen = {108, 92};
                break;
            }
            [[fallthrough]];
        default:
            chosen = learned[9] != 0 ? Throw{109, 93} : Throw{94, 78};
            break;
        }
        break;
    case 3:
        if (type == 1) {
            chosen = {99, 83};
            break;
        }
        switch (RandBelow(3)) {
        case 0:
            if (HasRoom(0.0f, -20.0f))
                chosen = {94, 78};
            else if (learned[3] != 0 && HasRoom(0.0f, 40.0f))
                chosen = {103, 87};
            break;
        case 1:
            if (learned[3] != 0 && HasRoom(0.0f, 40.0f))
                chosen = {103, 87};
            break;
        default:
            break;
        }
        // Either draw may have found no room or no learned move, and draw 2 chooses nothing, so
        // all three can arrive here empty; wideThrow then fills the gap.
        if (chosen.player < 0)
            chosen = wideThrow();
        break;
    case 4:
        chosen = type == 1 ? Throw{99, 83} : Throw{94, 78};
        break;
    default:
        break;
    }
    *playerMotion = chosen.player;
    return chosen.enemy;
}

bool Player::TryCloseGrab()
{
    if (PlayerFrame::Character() != 0 || IsBonusModeActive() || IsDodgeMotion() || motionId == 32 || motionId == 33)
        return false;
    Actor* enemy = nullptr;
    // Starts at the limit and shrinks with each nearer candidate. The comparison is strict, so at
    // equal distances the actor earlier in the list wins.
    float best = kCloseGrabRange;
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        if (actor == this || !(IsGruntKind(actor->kind) || IsBossKind(actor->kind)))
            continue;
        const float height = actor->position.y - position.y;
        if (height > kCloseGrabAbove || height < -kCloseGrabBelow)
            continue;
        const float distance = std::hypot(actor->position.x - position.x, actor->position.z - position.z);
        if (distance < best) {
            best = distance;
            enemy = actor;
        }
    }
    // The nearest enemy decides: a boss or a grunt that may not be hit now stops the move.
    if (enemy == nullptr || !IsGruntKind(enemy->kind) || !enemy->CanBeHit(-1, 0, true))
        return false;
    GruntOperations* grunt = dynamic_cast<GruntOperations*>(enemy);
    if (grunt == nullptr || !DirectionWithinCone(position, enemy->position, kPi, rotation.y))
        return false;
    const float fromFacing = AngleFromFacing(*enemy, position);
    const uint8_t stance = grunt->GrabStance();
    // The enemy's stance must agree with the side: within 45 degrees of its front with stance 0,
    // or of its back with stance 1. A player 60 degrees off the front gets the shove instead, and
    // size 3 gets it from anywhere.
    const bool front = fromFacing <= kPi * 0.25f && stance == 0;
    const bool behind = fromFacing > kPi * 0.75f && stance == 1;
    if ((!front && !behind) || grunt->SizeClass() == 3) {
        PlayMotion(kShoveMotion, false, 0, true, 0.1f);
        counterTarget = enemy;
        enemy->flags |= kActorCounterHeld;
    } else {
        grabbedActor = enemy;
        PlayMotion(kCloseThrowMotion, false, 0, true, 0.1f);
        const Vec3 facing = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
        // The hit does no damage and serves to start the reaction. It must precede the reading of
        // enemy->motionId below, which looks up the end offset of the motion the enemy is then in.
        enemy->ReceiveDamage(0.0f, grunt->GetThrowReaction(kCloseThrowMotion), 0, kCloseThrowMotion, 0.0f,
                             kCloseThrowKind, facing, false, this);
        // From the front the enemy is turned by pi to face the player; from behind it shares the
        // player's yaw.
        throwRelativeYaw = front ? kPi : 0.0f;
        enemy->SetYaw(WrapAngle(rotation.y + throwRelativeYaw));
        throwStartPosition = position;
        const Motion* motion = enemy->GetMotion(enemy->motionId);
        // Without a motion the offset is zero, and the tween then leads to the player's own x and
        // z.
        throwEndOffset = motion != nullptr ? motion->GetEndOffset() : Vec3{};
        Vec3 offset = throwEndOffset;
        RotateXZByAngle(offset, rotation.y);
        const Vec3 target = {position.x + offset.x, enemy->position.y, position.z + offset.z};
        // The tween takes a displacement, not a destination, so the enemy's current place is
        // subtracted; its height is left alone.
        enemy->StartMoveTween({target.x - enemy->position.x, 0.0f, target.z - enemy->position.z}, kCloseThrowTween,
                              0);
        enemy->SetMotionSpeed(1.0f);
        enemy->flags = (enemy->flags | kActorCounterHeld) & ~kActorSolid;
    }
    SetYaw(WrapAngle(HeadingTo(position, enemy->position)));
    return true;
}

void Player::ReleaseThrowHold()
{
    throwPromptDone[0] = throwPromptDone[1] = 0;
    grappleCatchFlag = 0;
    SetImmovable(false);
    // Actors already dead or destroyed are passed over here and below. The lock itself is kept,
    // while the grabbed actor and the throw target are dropped only after their last use.
    if (lockTarget != nullptr && !IsDestroyedOrDead(*lockTarget))
        lockTarget->UnmarkAsTarget(true);
    if (grabbedActor != nullptr && !IsDestroyedOrDead(*grabbedActor) && (grabbedActor->flags & kActorBound) == 0)
        grabbedActor->SetBattleIconMode(false);
    throwPromptTimer = 0;
    grabbedActor = nullptr;
    throwTarget = nullptr;
    // The battery record is found from the equipped blade each time, so clearing its flag is all it takes.
    if (!IsThrowMotion() && BatteryOf(-1).flag != 0)
        BatteryOf(-1).flag = 0;
}

void Player::UpdateThrowPrompt()
{
    int32_t codes[2];
    // Without a pad or a known prompt only the stick tests are skipped; the two-part throw still
    // advances.
    if (gPadInput != nullptr && PromptCodes(grappleKind, &codes[0], &codes[1])) {
        for (int32_t stick = 0; stick < 2; ++stick) {
            // Each stick is latched by itself, so the two need not be moved at the same moment.
            // The latches last until ReleaseThrowHold clears them.
            if (throwPromptDone[stick] == 0 && InControl() &&
                gPadInput->TestDirection(codes[stick], stick, 0))
                throwPromptDone[stick] = 1;
        }
    }
    StepTwoPartThrow();
}

void Player::StepTwoPartThrow()
{
    // The flag lets the second part begin once per throw; ReleaseThrowHold clears it for the next.
    if (grappleCatchFlag != 0 || model == nullptr)
        return;
    const float frame = model->GetMotionFrame(0);
    // The times are compared with >= because a step may pass over the exact value. Kind 0 makes
    // UpdateThrowPrompt ask for code 1 on both sticks from the next update.
    if ((motionId == 96 && frame >= 2800.0f) || (motionId == 97 && frame >= 4000.0f)) {
        grappleCatchFlag = 1;
        grappleKind = 0;
        BeginGrapple();
    }
}
