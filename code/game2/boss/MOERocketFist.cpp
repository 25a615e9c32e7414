// The rocket-fist robot's flying fist: its set-up from the boss's resources, its flight (launch, homing,
// strike, the grab and smash of the player or the miss and flight away), its release of a held player and
// its model, flames, light and sound.
#include <cfloat>
#include <cmath>

#include "game2/actor/CharacterUtil.h"
#include "game2/boss/MOEBoss.h"
#include "game2/camera/CameraMotionSet.h"
#include "game2/chrfx/CharEffectTask.h"
#include "game2/chrfx/EffectGmfEf.h"
#include "game2/chrfx/MissileEffects.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/ShockWave.h"
#include "game2/enemy/EnemyAttacks.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/VectorAngles.h"
#include "game2/motion/Motion.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

// Flies the fist as a body of its own, driven by a state number. SetUpFist fills it from the
// boss's resources, and the boss launches it by setting state 1. On each think Update first
// releases a held player if due, then lets Step choose the state and move the fist, and last
// passes the pose to the model and the sound. A flight ends in state 7, after a hold or a miss,
// and the fist waits there for the boss.
constexpr int32_t kFistFirstMotion = 66;
constexpr int32_t kFistLoopSound = 1942;
constexpr const char* kFistFlameNodes[2] = {"BOOST_PL", "BOOST_PR"};
constexpr const char* kFistGrabName = "WYLA50000.GA2";
constexpr int32_t kFistGrabMotion = 65;
constexpr float kFistTurnDivisor = 10.0f;
constexpr float kFistSpeedStep = 0.1f;
constexpr float kFistLeaveSpeed = 4.0f;
// Two degrees per step, so a level fist needs 45 steps to reach the limit of 90 degrees straight
// up.
constexpr float kFistClimbStep = 0.0349066f;
constexpr float kFistClimbLimit = -1.5708f;
constexpr float kFistStep = 0.5f;

// The player's event motions during which nothing grabs it.
bool PlayerUngrabbable(const Actor& player)
{
    return player.motionId >= 895 && player.motionId <= 898;
}

} // namespace

void MOEBoss::SetUpFist()
{
    fist.owner = this;
    // Made only when there is no model yet, so a repeated set-up does not create a second one.
    if (fist.model == nullptr && resourceTable != nullptr && resourceTable->IndexOfItem("ROCKET_PUNCH") >= 0)
        fist.model = CreateProjectileModelByName(resourceTable, "ROCKET_PUNCH", 1);
    for (int32_t i = 0; i < MoeRocketFist::kMotions; ++i)
        fist.motions[i] = GetMotion(kFistFirstMotion + i);
    if (fist.motionIndex != 0)
        fist.Play(0, false);
    RslTable* boosterTable = resourceTable != nullptr ? resourceTable->FindTable("EFFECT_BOOSTER") : nullptr;
    // The flames hang on nodes of the fist's model, so without the model none are made. Slots
    // whose flame is still alive are skipped.
    if (boosterTable != nullptr && fist.model != nullptr) {
        const EffectImage flameModel = {boosterTable->GetItemData(0), boosterTable->GetItemSize(0)};
        const EffectImage flameMotion = {boosterTable->GetItemData(1), boosterTable->GetItemSize(1)};
        for (int32_t i = 0; i < 2; ++i) {
            if (fist.boosters[i].Live() != nullptr || flameModel.data == nullptr)
                continue;
            fist.boosters[i].Hold(EffectGmfEf::Create(flameModel, flameMotion, true));
            if (EffectGmfEf* flame = fist.boosters[i].Live()) {
                flame->AttachTo(fist.model->FindNodeByName(kFistFlameNodes[i]));
                flame->ScaleTo(1.0f, 1.0f, 1.0f, 0);
            }
        }
    }
    // Comes after the flames are made, so that they are hidden together with the model.
    fist.SetVisible(false);
    // The sound is started once and kept running; Update silences it through its volume while the
    // fist is hidden.
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && fist.sound == 0) {
        fist.sound = slots->PrepareSound(true, kFistLoopSound, fist.position.x, fist.position.y, fist.position.z, 0);
        slots->StartPrepared(fist.sound);
    }
}

void MOEBoss::CallFistBack()
{
    // Moves the fist to the boss wherever it was, but leaves its flight state unchanged.
    fist.TakeOwnerPose();
    if (fist.motionIndex != 1)
        fist.Play(1, false);
}

void MoeRocketFist::TakeOwnerPose()
{
    if (owner == nullptr)
        return;
    position = owner->position;
    pitch = owner->rotation.x;
    yaw = owner->rotation.y;
    roll = owner->rotation.z;
}

void MoeRocketFist::Play(int32_t index, bool loop)
{
    // Set before the check, so the current index is right even when nothing can be played. The
    // index must be 0 to 4; it is not checked.
    motionIndex = index;
    if (model == nullptr || motions[index] == nullptr)
        return;
    model->PlayMotion(1.0f, motions[index], 0, true);
    model->SetMotionLoop(loop, 0);
    model->SetMotionFrame(0, 0.0f, false);
}

bool MoeRocketFist::MotionEnded() const
{
    // Without a model (or its motion) nothing plays: every wait is over at once.
    if (model == nullptr || motionIndex < 0 || motions[motionIndex] == nullptr)
        return true;
    return !model->IsMotionPlaying(0);
}

// The largest integer when nothing plays, so that a wait for a clock mark, such as the smash at
// 8000, is over at once.
int32_t MoeRocketFist::MotionTime() const
{
    if (model == nullptr || motionIndex < 0 || motions[motionIndex] == nullptr)
        return INT32_MAX;
    return TruncToInt32(model->GetMotionFrame(0));
}

void MoeRocketFist::SetVisible(bool on)
{
    visible = on ? 1 : 0;
    if (model != nullptr)
        model->SetVisible(on);
    for (TaskSlot<EffectGmfEf>& slot : boosters)
        if (EffectGmfEf* flame = slot.Live()) {
            flame->SetVisible(on);
            if (on)
                flame->ScaleTo(1.0f, 1.0f, 1.0f, 6);
            else
                flame->ScaleTo(5.0f, 5.0f, 0.1f, 6);
        }
}

// Compared with squared limits: 1600 stands for 40 units, 2025 for 45 and 90000 for 300. Without a
// player the result never allows a strike and ends the flight away at once.
float MoeRocketFist::PlayerDistance2() const
{
    const Actor* player = GetEnemyPlayer().Body();
    if (player == nullptr)
        return FLT_MAX;
    const float dx = player->position.x - position.x, dy = player->position.y - position.y,
                dz = player->position.z - position.z;
    return dx * dx + dy * dy + dz * dz;
}

bool MoeRocketFist::TryGrab()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    Actor* player = hero.Body();
    // The grab reaches 45 units while the strike starts below 40, which leaves some room for a
    // player who moves away during the strike.
    if (player == nullptr || !player->CanBeHit(2, 0, false) || PlayerDistance2() >= kGrabReach2 ||
        PlayerUngrabbable(*player))
        return false;
    // Only the heading on the ground counts, up to 50 degrees to either side. The wrap is needed
    // near pi: headings of 3.1 and -3.1 differ by 6.2 but lie only about 0.08 apart.
    const float toPlayer = std::atan2(player->position.x - position.x, player->position.z - position.z);
    if (!(std::fabs(WrapAngle(toPlayer - yaw)) < kGrabCone))
        return false;
    if (motionIndex != 3 || MotionEnded())
        Play(3, false);
    // Input stays off until Update sees releasePending and gives it back.
    hero.SetInputEnabled(false);
    hero.PlayNamedMotion(owner != nullptr ? owner->GetMotion(kFistGrabMotion) : nullptr, kFistGrabName, 1.0f);
    // The player is put where the fist's grab motion ends. That offset is relative to the fist, so
    // it is turned by the yaw first.
    Vec3 offset = motions[3] != nullptr ? motions[3]->GetEndOffset() : Vec3{0.0f, 0.0f, 0.0f};
    RotateXZByAngle(offset, yaw);
    player->SetPosition({position.x + offset.x, position.y + offset.y, position.z + offset.z}, 1, 8.0f);
    // Half a turn from the fist's yaw, so that the two face each other.
    player->SetRotation(pitch, WrapAngle(yaw + kPi), roll);
    // Read back from the player, whose height may have changed when it was placed.
    position.y = player->position.y;
    releasePending = 1;
    return true;
}

void MoeRocketFist::Step()
{
    Actor* player = GetEnemyPlayer().Body();
    switch (state) {
    case 1:
        smashDone = 0;
        Play(0, true);
        state = 2;
        break;
    case 2: {
        Play(0, true);
        if (player != nullptr) {
            const Vec4 toPlayer = {player->position.x - position.x, player->position.y - position.y,
                                   player->position.z - position.z, 0.0f};
            // Homing steers by yaw only; the height comes from the ground probe below.
            TurnYawToward(yaw, toPlayer, kFistTurnDivisor);
        }
        // From rest it takes 50 steps to reach the top speed of 5.
        speed = std::fmin(speed + kFistSpeedStep, kTopSpeed);
        if (PlayerDistance2() < kStrikeReach2) {
            state = 3;
            if (motionIndex != 2 || MotionEnded())
                Play(2, false);
        }
        Vec3 ground{};
        int32_t material = -1;
        // Keeps the homing fist on the ground; where the probe finds none, the height stays as it
        // is.
        if (GetMissileGround().ProbeGround(position, &ground, &material))
            position.y = ground.y;
        break;
    }
    case 3:
        // The grab is tested only when the strike motion has ended, so the player has that long to
        // get out of reach.
        if (MotionEnded()) {
            if (TryGrab()) {
                state = 4;
            } else {
                Play(4, false);
                state = 5;
            }
        }
        break;
    case 4:
        if (player != nullptr)
            position.y = player->position.y;
        // smashDone limits the damage to one blow per flight, since the clock stays past the mark
        // on later steps.
        if (smashDone == 0 && MotionTime() >= kSmashAt && player != nullptr) {
            const Vec3 at = player->position;
            ShockWave::Spawn(at, {0.0f, 1.0f, 0.0f}, 1.3f, -1.0f, 20);
            if (owner != nullptr)
                owner->GroundImpact(at);
            CameraShake::Start(5, false, 1.0f);
            PlayerHitByEnemy(kSmashDamage, owner);
            smashDone = 1;
        }
        if (MotionEnded())
            state = 7;
        break;
    case 5:
        if (MotionEnded())
            state = 6;
        break;
    case 6:
        pitch = std::fmax(pitch - kFistClimbStep, kFistClimbLimit);
        speed = kFistLeaveSpeed;
        if (PlayerDistance2() > kLeaveReach2)
            state = 7;
        break;
    default: break;
    }
    // Uses the state as the switch left it: the launch step already moves, while the step that
    // begins a strike or finishes the flight does not.
    if (state == 1 || state == 2 || state == 6) {
        // (0, 0, 0.5) turned about X by the pitch, then about Y by the yaw.
        const float along = kFistStep * speed;
        // A negative pitch climbs. At -90 degrees and speed 4 the whole step of 2 units goes
        // upward.
        const float up = -std::sin(pitch) * along;
        const float flat = std::cos(pitch) * along;
        position = {position.x + std::sin(yaw) * flat, position.y + up, position.z + std::cos(yaw) * flat};
    }
}

void MoeRocketFist::Update()
{
    EnemyPlayer& hero = GetEnemyPlayer();
    // Checked before Step, so a player grabbed in this think is not considered for release until
    // the next. The hold ends when the player's motion does, or when there is no player.
    if (releasePending != 0) {
        Actor* player = hero.Body();
        if (player == nullptr || !player->IsMotionPlaying()) {
            hero.KnockFlat();
            hero.SetInputEnabled(true);
            releasePending = 0;
        }
    }
    Step();
    if (model != nullptr) {
        if (model->IsMotionPlaying(0)) {
            Vec4 velocity{};
            // The motion's own root movement is added to the flight step, and must be in the
            // position before it is passed to the model.
            if (model->GetRootMotionVelocity(velocity))
                position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
        }
        model->SetPosition(position.x, position.y, position.z);
        model->SetRotation(pitch, yaw, roll);
        model->UpdateMotion(-1.0f, nullptr);
        model->UpdateMatrices(nullptr, true);
    }
    if (visible != 0)
        MOEBoss::LightAndSparks(position);
    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && sound != 0) {
        slots->SetPosition(sound, position.x, position.y, position.z);
        slots->SetVolume(sound, 0, visible != 0 ? 1.0f : 0.0f);
    }
}
