#pragma once
// The moves both twin bosses make the same way, each with its own fields: the flight across the arena, the
// walk to a down twin and its revive, the rise of a revived twin, the death (down while the other lives,
// the battle's end when it is the last), and the eye beam's hits. Each twin's states call these and keep
// their own deciding steps. A twin without its partner passes null, and every move then treats it as
// fighting alone. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;
class CommonCharacter;
class EnemyBase;
class GenBeam;
class TwinArena;
struct TwinSide;

// --- the flight: take-off, rise, turn, cruise, brake, descent and landing ---
struct TwinFlight {
    static constexpr float kSpeed = 6.0f;
    static constexpr float kCruiseHeight = 80.0f;
    static constexpr float kTurnRate = 0.1f;
    static constexpr int32_t kLandMotion = 68;
    // Where a flight from the twin's flightBox lands (the twin's own choice).
    using Chooser = Vec3 (*)(EnemyBase& boss);

    EnemyBase& boss;
    const TwinArena& arena;
    TwinSide& side;
    int32_t& flightBox;
    Vec3& flightTarget;
    Vec3& velocity;
    Chooser choose;

    // Takes off from the flight box it stands in, walks to its zone's take-off point, or takes off where
    // it stands toward the centre box when its zone has none.
    void Enter();
    // One frame of the flight; true once the landing motion has ended (the deciding step is due).
    bool Step();

private:
    void TakeOff(int32_t box);
    void TakeOffHere();
};

// --- the walk to the down twin and its revive ---
struct TwinRestoreWalk {
    static constexpr int32_t kWalkMotion = 6;
    static constexpr int32_t kReviveMotion = 59;
    static constexpr int32_t kReviveAt = 12800;
    static constexpr int32_t kReviveState = 18;

    enum Outcome { kWalking, kReviving, kReviveOver, kGiveUp };

    // Walking; the restore cooldown starts.
    void Start(EnemyBase& boss, TwinSide& side);
    // One frame: the walk toward the partner's sight point, the revive motion once within reach, the
    // partner made to rise once when the motion's clock passes kReviveAt (however far a frame advances it).
    // kGiveUp after three stalls past 12000 units of walking, or without a partner.
    Outcome Step(EnemyBase& boss, EnemyBase* partner, TwinSide* partnerSide);

    int32_t walkTimer = 0;
    int32_t stallCount = 0;
    Vec3 lastPosition{};
    // The revive motion's clock as last seen (-1 before its first frame).
    int32_t lastClock = -1;
};

// The rise after a revive: motion 60 from frame 64, life 50 / count (within 0 and the maximum), the count
// up by one, the twin lockable again.
void RiseRevived(EnemyBase& boss, int32_t& reviveCount);

// --- the death ---
// Down (motion 42, no longer lockable) while the partner lives; when it is the last (or alone): the death
// sounds, the final motion 61 with its camera, the finish display, the HUD closed and the player's control
// taken.
void EnterTwinDeath(EnemyBase& boss, const EnemyBase* partner, uint8_t& scriptCalled);
// The last twin's final motion: the rematch ended once it is over, the death script called once within 400
// units of its end.
void RunTwinDeath(EnemyBase& boss, const EnemyBase* partner, uint8_t& scriptCalled);

// --- the bind ---
// The end of the scene of a bind the twin won: the player thrown away from it (knocked flat while alive,
// damage 5 with hit flags 140), then the twin idles.
void ThrowAfterTwinBind(EnemyBase& boss);

// --- the eye beam and the twins' shots ---
// A common object with a collision model of its own (which shots test instead of a sphere), or null.
CommonCharacter* TwinSolidObject(Actor* actor);
struct TwinBeamDamage {
    float player;
    // Under the player's special guard.
    float guardedPlayer;
    float partner;
    float object;
};
// The eye beam's hits on the player (only with canHit), the partner (of partnerKind) and the common
// objects; an accepted hit ends the firing (the attack timer 0), and one on the player drains its battery
// and ends the beam. True when the beam has ended on the player (the caller forgets it).
bool TwinEyeBeamHits(EnemyBase& boss, GenBeam& beam, EnemyBase* partner, int32_t partnerKind, bool canHit,
                     const TwinBeamDamage& damage);
