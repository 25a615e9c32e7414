// The player's post-move update: once a frame, after its motion has advanced and its position has been
// resolved, everything the current motion drives that is not the motion itself — timed sounds, the shock-wave
// bonus's wave, the blade tip record, the camera's zoom and hand-over, the charge sounds and the completion of
// a held charge, the beam and trail switching, the lit blade's slow battery gain, the slow recharge, the blade
// pose and hum, the bonus clock, the blur record, burning, the weapon's visibility in grabs and throws, the
// screen-capture fade, the carried character, the auras after a finishing window and the hit-node spark.
#include <algorithm>
#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/camera/CameraShake.h"
#include "game2/camera/GameCamera.h"
#include "game2/effect/BattleItem.h"
#include "game2/effect/BodyEffectMaker.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/ModelFire.h"
#include "game2/enemy/EnemyServices.h"
#include "game2/model/Model.h"
#include "game2/player/AttackData.h"
#include "game2/player/Player.h"
#include "game2/player/PlayerFrame.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/player/PlayerThinkParts.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorServices.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"

Vec3 g_playerBladeTip = {};

namespace {

constexpr int32_t kChargeReady = 6000;
constexpr float kBaseFieldOfView = 55.0f;
constexpr int32_t kFireLimit = 30000;
constexpr float kBurnPerFrame = 0.025f;
constexpr int32_t kBurnRumbleEvery = 6000;
constexpr int32_t kBurnRumbleFrames = 4;
constexpr float kChargePulseSeconds = 1.0f / 6.0f;

constexpr int32_t kEventMotion = 126;
constexpr int32_t kShockWaveMotion = 114;
constexpr float kBreathTime = 19400.0f;
constexpr float kBreathDamage = 999.0f;
constexpr int32_t kBreathReaction = 12;
constexpr uint32_t kBreathHitKinds = 160;

// The trail step's hand numbers, right then left, as the trail records are indexed.
constexpr int32_t kTrailHands[2] = {3, 2};
constexpr int32_t kTrailFade = 20;
constexpr int32_t kQuickTrailFade = 4;
// A finishing blow's beam swings wider.
constexpr float kFinishWidths[2] = {1.5f, 0.75f};
// The battle idle's beam pulses only while the blade stands still to within this, on every axis.
constexpr float kStillTip = 2.0f;
constexpr float kSlowMotionPulse = 0.6f;
// The puffs a cutting blade sheds: their speed and size factors.
constexpr float kCutSmokeSpeed = 1.5f;
constexpr float kCutSmokeSize = 0.75f;

bool MiniDemoRuns()
{
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    int32_t state = 10;
    uint8_t block = 0;
    return demo != nullptr && demo->Status(&state, &block) && state != 10;
}

bool NodeWorld(Model* model, const char* name, Vec3* out)
{
    ModelNode* node = model != nullptr ? model->FindNodeByName(name) : nullptr;
    if (node == nullptr)
        return false;
    const Mtx34& world = model->GetNodeMatrix(node, true);
    *out = {world.m[0][3], world.m[1][3], world.m[2][3]};
    return true;
}

uint32_t PlayAt(int32_t sound, const Vec3& at)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    return slots != nullptr ? slots->Play3D(sound, 0, at.x, at.y, at.z) : 0;
}

void StartShake(int32_t number, float amplitude)
{
    if (CameraShakeLink* shake = GetCameraShakeLink())
        shake->StartShake(number, amplitude);
}

// The grab motions' window in which the weapon is out of the way, by motion set (0 to 3): generic 225 and
// 227 conceal it from the first time and show it from the second; generic 226 and 228 only show it again.
struct GrabWindow {
    int32_t start225, end225, start227, end227, show226, show228;
};
constexpr GrabWindow kGrabWindows[4] = {
    {800, 8400, 1000, 10200, 5600, 7400},
    {1000, 8600, 1000, 10000, 5800, 7200},
    {1000, 8400, 1000, 10000, 5600, 7200},
    {1000, 8800, 1200, 10200, 6000, 7400},
};

// The time at which a throw motion (93 to 109) gives the weapon back.
int32_t ThrowShowTime(int32_t motion)
{
    switch (motion) {
    case 93:
    case 98:
        return 11200;
    case 94:
    case 96:
        return 13400;
    case 95:
        return 12400;
    case 97:
        return 12200;
    case 99:
        return 11800;
    default:
        return 10000;
    }
}

} // namespace

void Player::SpawnElectricBolt()
{
    if (sparkBolts == nullptr)
        return;
    Vec3 from = position;
    GetChestPosition(&from);
    // Two turns drawn from the game generator point the bolt anywhere around the chest.
    const float yaw = float(RandBelow(6284)) / 1000.0f;
    const float pitch = float(RandBelow(6284)) / 1000.0f;
    const float length = 15.0f + float(RandBelow(501)) / 100.0f;
    const Vec3 direction = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const Vec3 to = {from.x + direction.x * length, from.y + direction.y * length, from.z + direction.z * length};
    static constexpr uint8_t kBoltColour[3] = {255, 255, 50};
    sparkBolts->AddBolt(from, to, kBoltColour, 0.5f, 6, 1.0f);
}

void Player::SetBlurRecord(float strength, float size, int32_t time, int32_t steps)
{
    slowMotionTime = time;
    blurStrength = strength;
    blurSize = size;
    blurSteps = steps;
    if (steps == 1)
        return;
    // The size comes down from the step count to the record's size over the time.
    blurRamp.Set(float(steps));
    if (time != 0)
        blurRamp.SetTarget(size, uint32_t(time));
}

void Player::EndSequenceState()
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->sequence.state != 2)
        return;
    manager->InitPlayerCamera(1, 0, 0);
    ContinueTurn();
    manager->sequence.state = 3;
    manager->sequence.time = manager->sequence.period;
    sequenceFlag = 0;
}

void Player::SetOnFire(float value)
{
    if (fireEffect != nullptr)
        return;
    fireEffect = GetBodyEffectMaker().SpawnModelFire(model, nullptr);
    fireClock = 0;
    fireStrength = value;
    fireLimit = kFireLimit;
    fireTimer = 0;
}

void Player::GetGroundDustColor(uint8_t out[4]) const
{
    static constexpr uint8_t kDust[5][4] = {
        {80, 30, 50, 80}, {60, 255, 250, 235}, {80, 80, 120, 120}, {80, 30, 50, 100}, {80, 120, 120, 120}};
    int32_t row = 4;
    switch (groundType) {
    case 3:
    case 12: row = 0; break;
    case 4:
    case 8: row = 1; break;
    case 6: row = 2; break;
    case 11: row = 3; break;
    default: break;
    }
    for (int32_t i = 0; i < 4; ++i)
        out[i] = kDust[row][i];
}

void Player::UpdateAfterMove()
{
    const int32_t step = PlayerFrame::Step();
    const int32_t character = PlayerFrame::Character();
    const int32_t set = GetMotionSet();
    const float time = model != nullptr ? model->GetMotionFrame(0) : 0.0f;

    if (character == kSecondCharacter && motionId == 790)
        SpawnElectricBolt();

    if (motionId != 111) {
        motion111Sound[0] = motion111Sound[1] = 0;
    } else if (motion111Sound[0] != 0 && motion111Sound[1] == 0 && time >= 4800.0f) {
        PlayAt(851, position);
        motion111Sound[1] = 1;
    }

    UpdateShockWave(time);

    if (bladeDrawn != 0 && !MiniDemoRuns()) {
        cameraZoom.Update();
        GameCamera& camera = GameCamera::Instance();
        camera.fieldOfView = kBaseFieldOfView - cameraZoom.value;
        camera.playerFieldOfView = camera.fieldOfView;
    }

    GetEnemyServices().UpdateMoneyDrops();
    BattleItem::UpdateAll();

    Model* blade = equipSlots[0].model;
    if (blade != nullptr) {
        laserTipPrevious = laserTip;
        NodeWorld(blade, "LASERT", &laserTip);
    }

    const ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr || manager->sequence.state != 4) {
        EndSequenceState();
        yawSnapshot = rotation.y;
        const GameCamera& camera = GameCamera::Instance();
        cameraRelativeAngle = std::atan2(camera.target.x - camera.eye.x, camera.target.z - camera.eye.z);
    }

    if (GameSoundSlots* slots = GetGameSoundSlots(); slots != nullptr && altStanceLoopSound != -1)
        slots->SetPosition(uint32_t(altStanceLoopSound), position.x, position.y, position.z);

    if (IsChargeHoldMotion(false) && GetBatteryCharge(-1) > 0)
        UpdateChargeHold(step, character);

    UpdateBeamAndTrails();
    // A clash that ended without its result (a hit, an event) lets its glow go too.
    if (clashGlow != nullptr && boundPartner == nullptr)
        CloseClashGlow();

    UpdateLitBlade(step, set);

    ++batteryFrame;
    for (int32_t type = 0; type < 4; ++type)
        RegenerateBattery(type);

    if (blade != nullptr) {
        NodeWorld(blade, "LASERT", &g_playerBladeTip);
        // The blade's own sounds on screen pan by where its tip shows.
        if (GameSoundControl* sound = GamePortSet.sound)
            sound->SetScreenSoundPoint(g_playerBladeTip);
    }

    // The second character's beam keeps the colour its own effect gave it.
    if (set != 4) {
        const uint32_t colour = GetBladeColor();
        SetLaserColor(int32_t(colour >> 24), int32_t(colour >> 16 & 0xFF), int32_t(colour >> 8 & 0xFF));
    }

    UpdateWeaponPose();

    UpdateBonusClock();

    UpdateVacuumWaves();

    if (IsBladeActive(1))
        UpdateBladeHum();
    else
        StopBladeHum(0);

    if (partnerTipEffect != nullptr && boundPartner != nullptr) {
        Vec3 tip = boundPartner->position;
        boundPartner->GetBladeTipPosition(&tip);
        partnerTipEffect->MoveTo(tip);
    }

    if (mainState != 5)
        UpdateSpeedBlur(step);

    if (fireEffect != nullptr)
        UpdateBurning(step);

    UpdateGrabWeapon(time, set);

    UpdateCaptureFade();

    if (hugWalk != 0 && huggedModel != nullptr && model != nullptr) {
        huggedModel->SetPosition(model->position);
        huggedModel->SetRotation(model->rotation.x, model->rotation.y, model->rotation.z);
        huggedModel->UpdateMotion(-1.0f, nullptr);
        huggedModel->UpdateMatrices(nullptr, false);
    }

    UpdateFinishWindowEffects(time);

    UpdateHitNodeSpark();
}

void Player::UpdateShockWave(float time)
{
    if (shockWaveMode == 0)
        return;
    const Vec3 facing = {std::sin(rotation.y), 0.0f, std::cos(rotation.y)};
    if (motionId == kShockWaveMotion && breathEffect == nullptr && time >= kBreathTime)
        breathEffect = GetBodyEffectMaker().CreateBreath(position, facing);
    if (breathEffect == nullptr)
        return;
    // Every frame inside the sphere is a hit: a grunt the wave catches does not outlive it.
    const Vec3 centre = breathEffect->Centre();
    const float reach = breathEffect->Radius() + 0.5f;
    for (Actor* other = ActorList::First(); other != nullptr; other = ActorList::Next(other)) {
        if (!IsWaveTarget(*other, kShockWaveMotion))
            continue;
        const float dx = centre.x - other->position.x;
        const float dy = centre.y - other->position.y;
        const float dz = centre.z - other->position.z;
        if (dx * dx + dy * dy + dz * dz < reach * reach)
            other->ReceiveDamage(kBreathDamage, kBreathReaction, 0, kShockWaveMotion, 0.0f, kBreathHitKinds, facing,
                                 false, this);
    }
}

void Player::UpdateChargeHold(int32_t step, int32_t character)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    for (int32_t i = 0; i < 2; ++i) {
        if (slots == nullptr || chargeSounds[i] == -1 || !slots->IsValid(uint32_t(chargeSounds[i])))
            continue;
        chargeSoundRamps[i].Update();
        slots->SetPosition(uint32_t(chargeSounds[i]), position.x, position.y, position.z);
        slots->SetPitch(uint32_t(chargeSounds[i]), chargeSoundRamps[i].value);
    }

    if (chargeTimer > 0)
        chargeTimer -= step;
    if (chargeTimer <= 0 && counterCharge != kChargeReady) {
        chargeTimer = 0;
        chargeCompleted = 1;
        SetBlurRecord(0.2f, 2.0f, 2000, 20);
        GetScreenEffectMaker().PulseFilmFilter(1.0f, kChargePulseSeconds);
        ChargeBladeAuras(false);
        counterCharge = kChargeReady;
        int32_t completeSound = -1;
        if (character == kSecondCharacter) {
            SetBladeFlashVisible(true);
            completeSound = 680;
        } else if (character == kThirdCharacter) {
            completeSound = 766;
        }
        if (completeSound != -1) {
            const uint32_t handle = PlayAt(completeSound, position);
            chargeSounds[1] = handle != 0 ? int32_t(handle) : -1;
        }
        chargeSoundRamps[1].Set(0.5f);
        chargeSoundRamps[1].SetTarget(2.0f, 12000);
        PlayAt(478, position);
        return;
    }
    if (character != 0 || idleShake != -1)
        return;
    const bool idle = motionId == GetSetMotionNumber(162) || motionId == GetSetMotionNumber(163) ||
                      InRange(motionId, GetSetMotionNumber(144), GetSetMotionNumber(147));
    // The shake link keeps no slot numbers: the number started stands for the running shake.
    idleShake = idle ? 7 : 8;
    StartShake(idleShake, 3.0f);
}

void Player::UpdateBeamAndTrails()
{
    const bool armedState =
        mainState == 3 || mainState == 4 || mainState == 7 || mainState == 9 || mainState == 10 || useWeaponEffect != 0;
    if (!armedState) {
        trailOn[0] = trailOn[1] = 0;
        for (const int32_t hand : kTrailHands)
            UpdateBladeTrail(false, kTrailFade, hand);
        SetLaserPulse(false);
        return;
    }
    // Motions that must leave no trail hold both off, whatever the event track asks for. Deciding that first
    // feeds each trail once a frame.
    const bool held = motionId == kEventMotion || controlOn == 0 || IsChargeMotion(-1) || IsBoundMotion() ||
                      InRange(motionId, 28, 33) || IsStaggerMotion();
    const int32_t event = model != nullptr ? model->GetFrameInfoChannel(2) : -1;
    if (GetBatteryCharge(-1) <= 0) {
        trailOn[0] = trailOn[1] = 0;
        for (const int32_t hand : kTrailHands)
            UpdateBladeTrail(false, kTrailFade, hand);
    } else if (event >= 1 && event <= 4) {
        // 1 and 2 switch the right trail on and off, 3 and 4 the left.
        trailOn[(event - 1) / 2] = event % 2 != 0 ? 1 : 0;
        for (int32_t index = 0; index < 2; ++index) {
            if (trailOn[index] == 0) {
                UpdateBladeTrail(false, kTrailFade, kTrailHands[index]);
                continue;
            }
            UpdateBladeTrail(!held, kTrailFade, kTrailHands[index]);
            // Every tick of a cut the blade's tip sheds a puff of smoke.
            if (!held && slashSmokes[index] != nullptr)
                slashSmokes[index]->EmitAlongSegment(kCutSmokeSpeed, kCutSmokeSize,
                                                     index == 0 ? bladeTip : leftBladeTip);
            SetLaserPulse(false);
            if (IsFinishStyleMotion() && bladeTrails[index] != nullptr)
                bladeTrails[index]->SetWidths(kFinishWidths[0], kFinishWidths[1]);
        }
    } else if (mainState != 4) {
        for (const int32_t hand : kTrailHands)
            UpdateBladeTrail(false, kQuickTrailFade, hand);
        SetLaserPulse(false);
    } else {
        for (const int32_t hand : kTrailHands)
            UpdateBladeTrail(false, kTrailFade, hand);
        const bool idle = motionId == GetSetMotionNumber(127) || motionId == GetSetMotionNumber(166);
        const bool still = std::fabs(laserTip.x - laserTipPrevious.x) < kStillTip &&
                           std::fabs(laserTip.y - laserTipPrevious.y) < kStillTip &&
                           std::fabs(laserTip.z - laserTipPrevious.z) < kStillTip;
        SetLaserPulse(idle && still);
    }
    UpdateLaserLength();
}

void Player::UpdateFinishWindowEffects(float time)
{
    const bool finishStyle = IsFinishStyleMotion();
    const bool finishing = IsFinishAttackMotion();
    if (!finishStyle && !finishing)
        return;
    const float windowEnd = GetAttackData(motionId).activeEnd * AttackTable::kFrameScale;
    if (finishStyle) {
        if (time > windowEnd)
            StopWeaponEffects();
        return;
    }
    if (quickComboMode != 0 && bonusModeTimer > 0)
        return;
    if (counterCharge == kChargeReady && time > windowEnd)
        DimBladeAuras();
}

void Player::UpdateLitBlade(int32_t step, int32_t set)
{
    const bool visible = (flags & kActorVisible) != 0;
    const bool armedState = mainState == 3 || mainState == 4 || mainState == 9 || mainState == 10 ||
                            (mainState == 7 && (savedMainState == 3 || savedMainState == 4));
    if (visible && (armedState || useWeaponEffect != 0)) {
        if ((flags & kActorBladeEffectsVisible) != 0 && useWeaponEffect == 0) {
            if (batteryTickTimer < 1) {
                const bool held = IsChargeHoldMotion(false) || motionId == GetSetMotionNumber(162) ||
                                  motionId == GetSetMotionNumber(164) || noAutoBatteryGain != 0 || controlOn == 0;
                if (!held)
                    AddBatteryCharge(1);
                batteryTickTimer = set == 3 ? 4500 : 18000;
            } else if (set != 1) {
                // Motion set 1's lit blade never earns charge: its timer stands still.
                batteryTickTimer -= step;
            }
        }
        SetBladeLit(IsBladeActive(0));
        return;
    }
    if (InRange(motionId, 34, 42) || mainState == 13 || controlBytes[1] != 0)
        return;
    SetBladeLit(false);
}

void Player::UpdateBonusClock()
{
    if (bonusModeTimer > 0) {
        if (mainState != 6)
            TickBonusTimer();
        if (bonusModeTimer > 0)
            return;
    }
    const bool anyMode = quickComboMode != 0 || instantFinishMode != 0 || waveMode != 0 || tigerMode != 0 ||
                         shockWaveMode != 0;
    if (anyMode || motionId == 114)
        EndDarkSideMode();
}

void Player::UpdateSpeedBlur(int32_t step)
{
    ScreenEffectMaker& effects = GetScreenEffectMaker();
    const ActorManager* manager = ActorManager::Instance();
    // The world's slow motion and the whole of the instant-finish mode run the blur; the film's pulse
    // follows the slow motion alone.
    if (manager != nullptr && (manager->slowMotionLeft > 0 || manager->instantFinishTimer > 0)) {
        if (speedBlurRunning == 0) {
            effects.SetSpeedBlur(1.0f, 10.0f, manager->slowMotionLeft, 1);
            // The film pulses with it and eases back over the slow motion's length and a second more.
            effects.PulseFilmFilter(kSlowMotionPulse, 1.0f + float(manager->slowMotionLeft) / 6000.0f);
            speedBlurRunning = 1;
        }
        return;
    }
    if (mainState == 13) {
        UpdateDeathBlur();
        return;
    }
    if (slowMotionTime > 0) {
        slowMotionTime = slowMotionTime > step ? slowMotionTime - step : 0;
        if (blurSteps != 1)
            blurRamp.Update();
        const float size = blurSteps != 1 ? blurRamp.value : blurSize;
        effects.SetSpeedBlur(blurStrength, size, slowMotionTime, blurSteps);
        speedBlurRunning = 1;
    } else if (speedBlurRunning != 0) {
        effects.SetSpeedBlur(0.0f, 0.0f, 0, 0);
        speedBlurRunning = 0;
    }
}

void Player::UpdateDeathBlur()
{
    ScreenEffectMaker& effects = GetScreenEffectMaker();
    if (deathBlurRamp.value >= 1.0f) {
        effects.SetSpeedBlur(deathBlurRamp.value, 10.0f, 0, 1);
        speedBlurRunning = 1;
    }
    // The blur dies away with the dying motion.
    if (IsMotionPlaying())
        return;
    if (deathBlurRamp.target != 0.0f)
        deathBlurRamp.SetTarget(0.0f, 3000);
    deathBlurRamp.Update();
    if (deathBlurRamp.value <= 0.0f && speedBlurRunning != 0) {
        effects.SetSpeedBlur(0.0f, 0.0f, 0, 0);
        speedBlurRunning = 0;
    }
}

void Player::UpdateBurning(int32_t step)
{
    // The flames grow with the ramp: full once the player burns.
    if (auto* fire = dynamic_cast<ModelFire*>(fireEffect); fire != nullptr && fireLimit > 0)
        fire->SetLevel(float(fireTimer) / float(fireLimit));
    if (fireTimer != fireLimit) {
        fireTimer = std::min(fireTimer + step, fireLimit);
        return;
    }
    if (mainState != 6 && mainState != 12 && controlOn != 0 && !IsBusyMotion() && !IsBoundMotion()) {
        life -= kBurnPerFrame;
        // The pad shakes once each whole second of burning.
        if ((fireClock + step) / kBurnRumbleEvery != fireClock / kBurnRumbleEvery)
            GcPad::StartRumble(kBurnRumbleFrames);
        fireClock += step;
    }
    const ActorManager* manager = ActorManager::Instance();
    const bool managerPlayerDying = manager != nullptr && manager->player != nullptr && manager->player->Mode() == 13;
    if (life <= 0.0f && controlBytes[1] == 0 && !managerPlayerDying) {
        if (IsChargeMotion(-1))
            EndBatteryCharge();
        OnDeath(false);
    }
}

void Player::UpdateGrabWeapon(float time, int32_t set)
{
    if (set >= 0 && set < 4) {
        const GrabWindow& window = kGrabWindows[set];
        const bool weaponShown = (flags & kActorWeaponsVisible) != 0;
        auto hideBetween = [&](int32_t start, int32_t end) {
            const bool inside = time >= float(start) && time < float(end);
            if (inside && weaponShown)
                SetWeaponVisible(false);
            else if (time >= float(end) && !weaponShown)
                SetWeaponVisible(true);
        };
        if (motionId == GetSetMotionNumber(225))
            hideBetween(window.start225, window.end225);
        else if (motionId == GetSetMotionNumber(227))
            hideBetween(window.start227, window.end227);
        else if (motionId == GetSetMotionNumber(226) && !weaponShown && time >= float(window.show226))
            SetWeaponVisible(true);
        else if (motionId == GetSetMotionNumber(228) && !weaponShown && time >= float(window.show228))
            SetWeaponVisible(true);
    }
    if (grabbedActor != nullptr && IsGruntKind(grabbedActor->kind) && InRange(motionId, 93, 109) &&
        (flags & kActorWeaponsVisible) == 0 && time >= float(ThrowShowTime(motionId)))
        SetWeaponVisible(true);
}

void Player::UpdateHitNodeSpark()
{
    if (sparkRequest == 0)
        return;
    sparkRequest = 0;
    Vec3 at;
    if (!NodeWorld(equipSlots[0].model, "HITPOS", &at))
        return;
    PlayerHitWorld& world = GetPlayerHitWorld();
    world.SpawnPointSpark(at, 2.0f, 1.0f, 1.0f);
    GetEffectMaker().SpawnHitSpark(at);
    if (ActorManager* manager = ActorManager::Instance())
        manager->StartLightFlash(27.0f, at, 0xFFF87FFFu, 900, 1.0f, 2);
    StartShake(3, 0.5f);
    // The streak runs the way the blade went; a blade that stood still has no way to give it.
    const Vec3 moved = {laserTip.x - laserTipPrevious.x, laserTip.y - laserTipPrevious.y,
                        laserTip.z - laserTipPrevious.z};
    if (moved.x == 0.0f && moved.y == 0.0f && moved.z == 0.0f)
        return;
    const float length = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    world.SpawnHitStreak(at, {moved.x / length, moved.y / length, moved.z / length}, 0xFF007FFFu, 15, 12, 2.0f);
}
