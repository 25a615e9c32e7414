#pragma once
// The player's attack data: one constant row per attack motion with its timing (frames of 1/30 s) and its
// effect on the target. Every row says where its values come from, so a later tuning pass can find the
// rows that are only stand-ins. The player's own queries (Player::GetAttackDataIndex and the windows built
// on it) pick the row for the player's state; this file only holds the table and its plain lookups.
#include <cstdint>

struct AttackData {
    float activeStart;  // from here until damageStart the swing can only clash with a blade
    float damageStart;  // first frame that deals damage; the cancel window opens here
    float activeEnd;    // the active part and the cancel window end here
    float chainEnd;     // end of the next combo step's input window; exactly 999: no window
    float reach;        // world units, added to the target's hit radius
    float arc;          // full opening of the hit cone in radians, centred on the player's yaw
    float damage;       // 999: decided elsewhere (finishers, grabs)
    float knock;        // knock-back strength handed to the target
    int32_t kind;       // reaction flags handed to the target's ReceiveDamage (bits 0-2 light/medium/heavy)
    float spare;        // 0 in every row
};

enum class AttackRowOrigin : uint8_t {
    Reference,   // values taken as the game's design lists them
    Placeholder, // tuning stand-ins within the ranges the listed rows span
};

struct AttackDataRow {
    // The motion number; for the grab rows the motion-set-0 number (225 or 227); -1 for the carrying row.
    int32_t motion;
    // -1: any character and set. 0-3: the motion set a grab row belongs to; 4: the second character's row.
    int8_t motionSet;
    AttackRowOrigin origin;
    AttackData data;
};

namespace AttackTable {

constexpr int32_t kRowCount = 180;
// The frames of a row count 1/30 s; the model's motion frames count 1/6000 s.
constexpr float kFrameScale = 200.0f;
// chainEnd exactly this has no chain window (998 and 999.9 keep it open to the motion's end instead).
constexpr float kNoChainWindow = 999.0f;
// damage exactly this is decided by the finisher or grab code.
constexpr float kDamageElsewhere = 999.0f;

// Row index (0 to kRowCount - 1); anything else reads row 0.
const AttackDataRow& Row(int32_t index);
// The general row of a motion: not the grab rows, the second character's 116 nor the carrying row; -1 when
// the motion has none.
int32_t FindMotionRow(int32_t motion);
// The grab row of set motion 225 or 227 (its motion-set-0 number) for motion set 0-3; -1 otherwise.
int32_t FindGrabRow(int32_t setZeroMotion, int32_t motionSet);
int32_t SecondCharacter116Row();
int32_t CarryingRow();
// The row motions without their own row read (motion 229's).
int32_t FallbackRow();

} // namespace AttackTable
