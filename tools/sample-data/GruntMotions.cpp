// The sample grunt's motions. The grunt's states play motions by number (its common list first, its kind's
// list after it) and skip what they do not find, so a grunt whose lists lack a number stands where it is:
// every number the armed pipe grunt asks for is here. As with the player, a motion's root movement carries
// the grunt while it plays: the walks, the run and the swings move it (the grunt's own steering
// only turns it and adds a little); the pipe's attacks carry the attack phase the grunt's hit test reads.
#include "GruntMotions.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/Ga2Writer.h"
#include "support/game2/LoadedMotion.h"
#include "support/ravav/RslWriter.h"

namespace {

// The common list's size and the first number of the kind's list (the armed grunts' common count).
constexpr int32_t kCommonMotions = 108;
constexpr int32_t kFirstKindMotion = 108;
constexpr int32_t kKindMotions = 12;
// The pipe's attack motions: its three combo swings, its two step-in swings and its special one.
constexpr int32_t kFirstAttack = 114;

// A reaction, step or pose: short enough that a hit grunt is soon back in the fight.
constexpr int32_t kShortFrames = 30;
// The deaths and the lying poses, and the taunts, which their states loop.
constexpr int32_t kLongFrames = 60;
// The stands and walks, which loop.
constexpr int32_t kLoopFrames = 60;
// The root movements, 1/16 units over the motion's length (x to the grunt's right, z ahead): the walks at
// the player's pace and the run at twice it.
constexpr int16_t kWalkMove = 15 * 16;
constexpr int16_t kRunMove = 30 * 16;
struct Move {
    int16_t x, z;
};
// The kind's list by its index (motion number - 108): stand, walk ahead, walk to either side, walk back, run.
constexpr Move kLocomotionMoves[6] = {{0, 0}, {0, kWalkMove}, {-kWalkMove, 0}, {kWalkMove, 0}, {0, -kWalkMove},
                                      {0, kRunMove}};
// The attacks by their index (motion number - 114): each lunges ahead as it swings, so that a grunt that
// starts its attack from its stance, or its combo from where the last swing left it, reaches the player:
// the combo's opening swing and its two follow-ups, the two step-in swings, the special swing.
constexpr Move kAttackMoves[6] = {{0, 10 * 16}, {0, 6 * 16}, {0, 6 * 16}, {0, 14 * 16}, {0, 14 * 16}, {0, 10 * 16}};
// An attack: the wind-up, the blow (phase 2, when the hit test runs), and two phases of recovery.
constexpr HeldValue kAttackPhases[] = {{1, 16}, {2, 6}, {3, 10}, {4, 10}};

// The common motions all stand still, the evasions too (0 and 1 the side steps, 2 the step back): the sample
// player's slashes name no reaction, so a grunt they land on plays motion 0 as its reaction or answers with an
// evasion, and a step that carried it would throw every slashed grunt out of the player's reach.
bool IsLongCommonMotion(int32_t number)
{
    // 0 and 1, the side steps, as long as the stand: the player's next moves find a slashed grunt still
    // reeling; 23, 34, 35, 38 and 39 the taunts; 36 to 39 the lying poses; 44 to 49 the deaths.
    return number <= 1 || number == 23 || (number >= 34 && number <= 39) || (number >= 44 && number <= 49);
}

// A motion of the grunt's body node "A" over the given frames with its root movement; with phases, a
// frame-info track whose channel 0 holds them.
Bytes GruntMotion(int32_t frames, Move move, const std::vector<HeldValue>& phases = {})
{
    const uint32_t length = uint32_t(frames) * 100u;
    Ga2Writer motion;
    motion.length = length;
    motion.move[0] = move.x;
    motion.move[1] = 0;
    motion.move[2] = move.z;
    for (int16_t& axis : motion.endOffset)
        axis = 0;
    motion.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 0, double(length), 0})}}},
                               length)};
    if (!phases.empty())
        motion.roots.push_back(KeyedTrack("FRM_INFO", {HeldValuesChannel(0, phases)}, length));
    return motion.Build(false);
}

std::string ItemName(const char* prefix, int32_t index)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%04d.GA2", prefix, int(index));
    return name;
}

// The "LIST" item of a definition group: its "MOTION" table, in the order of the numbers.
Bytes MotionList(const RslWriter& motions)
{
    return RslWriter().Table("MOTION", motions).Build(true);
}

RslWriter NestedTable()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

} // namespace

Bytes GruntCommonMotionList()
{
    RslWriter motions = NestedTable();
    for (int32_t number = 0; number < kCommonMotions; ++number) {
        motions.Item(ItemName("ZKA", number),
                     GruntMotion(IsLongCommonMotion(number) ? kLongFrames : kShortFrames, Move{0, 0}));
    }
    return MotionList(motions);
}

Bytes GruntPipeMotionList()
{
    const std::vector<HeldValue> phases(std::begin(kAttackPhases), std::end(kAttackPhases));
    int32_t attackFrames = 0;
    for (const HeldValue& phase : phases)
        attackFrames += phase.frames;
    RslWriter motions = NestedTable();
    for (int32_t i = 0; i < kKindMotions; ++i) {
        const bool attack = kFirstKindMotion + i >= kFirstAttack;
        motions.Item(ItemName("ZKP", i), attack ? GruntMotion(attackFrames, kAttackMoves[kFirstKindMotion + i - kFirstAttack], phases)
                                                : GruntMotion(kLoopFrames, kLocomotionMoves[i]));
    }
    return MotionList(motions);
}
