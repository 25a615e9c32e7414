/*
 * Shares out the fight among the grunts around the player. Each step first refreshes the list of
 * fighting grunts and the ring of points; the counts, roles and removals then work from that list.
 * Roles are handed out periodically or when a caller asks, while points and tokens go to whoever
 * requests them first. Hits during a grab pass through a single place: one call posts, another
 * takes.
 */
#include "game2/enemy/AttackCoordinator.h"

#include <cmath>
#include <cstring>

#include "game2/actor/ActorList.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/Zako.h"
#include "game2/stage/StageLineTests.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"
#include "platform/crt/CrtRand.h"

AttackCoordinator Attackers;

namespace {

constexpr int32_t kStageRunning = 17;
constexpr int32_t kRolePeriod = 300;
constexpr int32_t kAttackers = 3;
constexpr int32_t kBoldAttackers = 100;
constexpr int32_t kBoldPlayerState = 13;
constexpr int32_t kUnranked = 10000;
constexpr float kFarthestPoint = 10000000.0f;
constexpr float kPointRaise = 5.0f;
constexpr float kPointTurn = 0.7853982f;
constexpr int32_t kProbeDone = 5;

bool StageRunning()
{
    StageManagerLink* stage = DaRidiziVude::stageManager;
    return stage != nullptr && stage->StateValue() == kStageRunning;
}

} // namespace

bool IsFightingGrunt(const Zako& grunt)
{
    return !Zako::IsAppearanceState(grunt.stateIndex) && grunt.lifeState != 2 && grunt.lifeState != 3;
}

void AttackCoordinator::Step()
{
    // Raised before the test below, so counting from zero the first periodic ranking comes on step
    // 300, not on the first step.
    ++stepCount;
    Scan();
    StepWallProbe();
    voiceGate += GameFrame.frames;
    if (stepCount % kRolePeriod == 0)
        AssignRoles(nullptr);
    // Falls by elapsed frames, not by steps: at 2 frames a step, the 4 set by a posted hit is gone
    // after two steps.
    grabHitCooldown -= GameFrame.frames;
    if (grabHitCooldown < 0)
        grabHitCooldown = 0;
}

void AttackCoordinator::Scan()
{
    for (AttackToken* token : {&closeToken, &flankToken}) {
        if (token->held == 0)
            continue;
        // Released only below zero: a token given 1 step survives one scan (1 to 0) and is freed
        // by the next (0 to -1).
        if (--token->steps < 0) {
            token->steps = -1;
            token->held = 0;
        }
    }
    if (!StageRunning()) {
        // Unlink moves head on, so this ends with an empty list. The walk below still runs, so
        // outside a running stage the list is built afresh on each scan.
        while (head != nullptr)
            Unlink(head);
    }
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = AsZako(actor);
        // Life state 5 only bars a new entry; a grunt already listed is not taken out here for
        // reaching it.
        if (grunt != nullptr && IsFightingGrunt(*grunt) && grunt->lifeState != 5 && !Contains(grunt))
            Append(grunt);
    }
    // A snapshot: a later removal lowers listCount at once, but this count only at the next scan.
    gruntCount = listCount;
    if (Actor* player = GetEnemyPlayer().Body()) {
        for (int32_t i = 0; i < kPoints; ++i) {
            // Points lie 45 degrees apart, turning from +z toward +x: at distance 100, point 0 is
            // 100 along z from the player and point 2 is 100 along x. A point whose distance is
            // still 0 sits on the player.
            const float turn = float(i) * kPointTurn;
            ApproachPoint& point = points[i];
            point.x = player->position.x + point.distance * std::sin(turn);
            point.y = player->position.y;
            point.z = player->position.z + point.distance * std::cos(turn);
        }
    }
}

int32_t AttackCoordinator::CountInState(int32_t state)
{
    std::memset(stateCounts, 0, sizeof stateCounts);
    for (const Node* node = head; node != nullptr; node = node->next) {
        const int32_t index = node->grunt->stateIndex;
        // An index outside the table is left uncounted, as it would write past the array.
        if (index >= 0 && index < kStates)
            ++stateCounts[index];
    }
    return state >= 0 && state < kStates ? stateCounts[state] : 0;
}

int32_t AttackCoordinator::CountBehindPlayer() const
{
    int32_t behind = 0;
    for (const Node* node = head; node != nullptr; node = node->next)
        behind += node->grunt->viewAngle > 3.14159265f / 2.0f ? 1 : 0;
    return behind;
}

void AttackCoordinator::AssignRoles(Zako* first)
{
    Zako* order[kRanked] = {};
    const auto inOrder = [&order](const Zako* grunt) {
        for (const Zako* ranked : order) {
            if (ranked == grunt)
                return true;
        }
        return false;
    };
    // Takes the first place whatever its patience, and need not be listed; inOrder keeps it from
    // being ranked a second time.
    if (first != nullptr)
        order[0] = first;
    for (int32_t pass = 0; pass < kRanked; ++pass) {
        Zako* best = nullptr;
        // Each pass takes the lowest patience not yet placed, so 5, 2, 9 is ranked 2, 5, 9. The
        // strict test lets the earlier entry win a tie and leaves out any grunt with a patience of
        // 10000 or more.
        int32_t bestPatience = kUnranked;
        for (const Node* node = head; node != nullptr; node = node->next) {
            Zako* grunt = node->grunt;
            if (grunt->patience < bestPatience && !inOrder(grunt)) {
                best = grunt;
                bestPatience = grunt->patience;
            }
        }
        if (best == nullptr)
            continue;
        // When first is given, thirty passes share twenty-nine free places, so the last find may
        // get none and stay unranked.
        for (Zako*& place : order) {
            if (place == nullptr) {
                place = best;
                break;
            }
        }
    }
    // The bold limit of 100 exceeds the thirty places, so every ranked grunt then gets role 0;
    // otherwise places 0 to 2 get it and the rest role 2.
    const int32_t attackers = GetEnemyPlayer().MainState() == kBoldPlayerState ? kBoldAttackers : kAttackers;
    for (int32_t i = 0; i < kRanked && order[i] != nullptr; ++i) {
        Zako& grunt = *order[i];
        grunt.attackRole = i < attackers ? 0 : 2;
        // A grunt busy with something else gets the role but keeps its state, so its action is not
        // cut short.
        if (grunt.attackRole == 2 && Zako::IsMovementState(grunt.stateIndex) && grunt.CanDecide())
            grunt.ChangeState(kOutFieldState);
    }
}

int32_t AttackCoordinator::ReserveApproachPoint(const Vec3& position, float distance)
{
    int32_t best = -1;
    float bestDistance = kFarthestPoint;
    for (int32_t i = 0; i < kPoints; ++i) {
        const ApproachPoint& point = points[i];
        if (point.reserved != 0)
            continue;
        const float dx = point.x - position.x, dy = point.y - position.y, dz = point.z - position.z;
        // Kept squared, which orders the points just as well; the starting limit therefore means
        // about 3162 units.
        const float d = dx * dx + dy * dy + dz * dz;
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0)
        return -1;
    ApproachPoint& point = points[best];
    // Only the nearest free point is tried: if its line is blocked the answer is -1, even when a
    // farther point is clear.
    if (TestLineAgainstStageWithoutBodies(position, {point.x, point.y, point.z}, false, false, nullptr, kPointRaise))
        return -1;
    point.reserved = 1;
    // Moves the point only at the next scan; the choice and the line test used its old place.
    point.distance = distance;
    return best;
}

bool AttackCoordinator::TryTakeToken(int32_t token)
{
    // Any value other than kCloseToken selects the flank token.
    AttackToken& taken = token == kCloseToken ? closeToken : flankToken;
    if (taken.held != 0)
        return false;
    const int32_t least = token == kCloseToken ? 1 : 10;
    const int32_t most = token == kCloseToken ? 7 : 50;
    // The remainder spans the range with both ends included: a draw of 13 gives 13 % 7 + 1 = 7 for
    // the close token and 13 % 41 + 10 = 23 for the flank one.
    taken.steps = CrtRand() % (most - least + 1) + least;
    taken.held = 1;
    return true;
}

void AttackCoordinator::RemoveGrunt(const Zako* grunt)
{
    for (Node* node = head; node != nullptr;) {
        // Read before Unlink, which deletes the node.
        Node* next = node->next;
        if (node->grunt == grunt)
            Unlink(node);
        node = next;
    }
    // A later grunt may be made at this one's address; it must not inherit the player's focus.
    if (lastHitGrunt == grunt)
        lastHitGrunt = nullptr;
}

void AttackCoordinator::PostGrabHit(float damage, int32_t kind)
{
    if (grabHitCooldown > 0)
        return;
    // There is no queue: a hit still waiting once the cooldown is over is replaced by the new one.
    grabHit = {1, damage, kind};
    grabHitCooldown = kGrabHitCooldown;
}

bool AttackCoordinator::TakeGrabHit(float* damage, int32_t* kind)
{
    // The outputs are left untouched when nothing waits.
    if (grabHit.pending != 1)
        return false;
    grabHit.pending = 0;
    *damage = grabHit.damage;
    *kind = grabHit.kind;
    return true;
}

void AttackCoordinator::SetGrab(uint8_t flag)
{
    grabFlag = flag;
    // Cleared for any flag, even a raised one, so a caller that has a grabber to name uses
    // SetGrabber, which raises the flag itself.
    grabber = nullptr;
}

bool AttackCoordinator::SetGrabber(Actor* actor)
{
    const Zako* grunt = AsZako(actor);
    if (grunt == nullptr || grunt->weaponKind != kZakoKakuto)
        return false;
    grabber = actor;
    grabFlag = 1;
    return true;
}

bool AttackCoordinator::Contains(const Zako* grunt) const
{
    for (const Node* node = head; node != nullptr; node = node->next) {
        if (node->grunt == grunt)
            return true;
    }
    return false;
}

void AttackCoordinator::Reset()
{
    // The nodes must go before the assignment clears head, or nothing would point to them any
    // more.
    while (head != nullptr)
        Unlink(head);
    *this = AttackCoordinator{};
}

void AttackCoordinator::Append(Zako* grunt)
{
    Node* node = new Node{grunt, tail, nullptr};
    if (tail != nullptr)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++listCount;
}

void AttackCoordinator::Unlink(Node* node)
{
    (node->previous != nullptr ? node->previous->next : head) = node->next;
    (node->next != nullptr ? node->next->previous : tail) = node->previous;
    --listCount;
    delete node;
}

// One wall-probe step of one grunt a frame: the cursor stays on a grunt until its probe is done, then the
// walk goes on down the actor list (the cursor is checked against the list, as its grunt may be gone).
void AttackCoordinator::StepWallProbe()
{
    Actor* actor = Zako::wallProbeCursor;
    if (actor != nullptr && !ActorList::Contains(actor))
        actor = nullptr;
    if (actor == nullptr)
        actor = ActorList::First();
    Zako* reached = nullptr;
    for (; actor != nullptr; actor = ActorList::Next(actor)) {
        Zako* grunt = AsZako(actor);
        if (grunt == nullptr || (grunt->lifeState != 0 && grunt->lifeState != 1))
            continue;
        // A finished grunt is made ready for its next round and passed over, which is what moves
        // the cursor on.
        if (grunt->wallProbeStep == kProbeDone) {
            grunt->wallProbeStep = 0;
            continue;
        }
        reached = grunt;
        break;
    }
    // Null when the walk ran off the end; the next step then starts again from the first actor.
    Zako::wallProbeCursor = reached;
    if (reached != nullptr)
        reached->ProbeWalls();
}
