// The versus fighter's class: its machine, the duel's set-up and tear-down, the per-frame work (the scene
// ends, the camera, the pad, the lane, the jump, the display, the special's start), its melee hits, its hit
// filter and its damage rule. Its states are in VersusFighterStates.cpp.
#include "game2/boss/VersusFighter.h"

#include <cmath>

#include "game2/actor/ActorList.h"
#include "game2/actor/CharacterUtil.h"
#include "game2/boss/SDPBoss.h"
#include "game2/boss/common/AttackTable.h"
#include "game2/boss/common/BossGeometry.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/CutMark.h"
#include "game2/effect/Explosion.h"
#include "game2/effect/ModelBeam.h"
#include "game2/effect/PointSpark.h"
#include "game2/effect/SlashGuard.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneEffectManager.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Runs a duel on one lane between a fighter steered by the pad and the giant it holds as opponent.
// LoadResources hides the player, fills the state machine, makes the blade beam and the display
// and links the giant; Unload takes this down once. Think waits out a special scene, then goes
// through camera, pad, timers, state, position limits, melee hits, jump and display in that order.
// Landed and guarded blows fill the gauge; when it is full ReadPad can raise a request,
// StartSpecial turns it into a scene, and specialPhase holds Think back until EndSpecialScene
// deals the scene's blow. Blows against the fighter go through CanBeHit and ReceiveDamage, which
// choose between guard, damage and death.
constexpr AttackRow kFighterAttackRows[] = {
    {900.0f, 1.5707964f, 8.0f, 300.0f, 1, 15},
    {1000.0f, 1.5707964f, 10.0f, 600.0f, 2, 16},
    {1000.0f, 1.5707964f, 8.0f, 400.0f, 130, 17},
};
// MeleeHitStep reads the columns by number: 0 reach, 1 cone angle, 2 damage, 3 power, 4 hit flags.
// The last field is the motion the row serves, so motion 16 reaches 1000 units and deals 10.
constexpr AttackTable kFighterAttacks{kFighterAttackRows};

// The names the display's images are built from: the fighter on the left, the giant on the right.
constexpr RoboInterFighters kDuelNames{"KEL", "SDP", "SDP"};

constexpr uint32_t kFighterCrushFlags = 130;
constexpr uint32_t kFighterSparkColour = 0xff4664e6u;
constexpr uint32_t kScenePlacementFlagsOpponent = 138;
// 1154 is 0x482. In ReceiveDamage its bit 0x80 goes through a guard and its bit 0x400 leaves out
// the explosion.
constexpr uint32_t kScenePlacementFlagsFighter = 1154;
constexpr float kSceneDamage = 20.0f;
constexpr float kScenePlacementX = 1000.0f;
constexpr float kCameraHeight = 600.0f;
constexpr int32_t kLoopSound = 1362;
constexpr int32_t kLoopEndSound = 1363;
constexpr int32_t kKickLandedSound = 1389;
constexpr int32_t kBlowLandedSound = 1390;

float FighterDistance(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The gain or loss of difficulty 0, 1 or 2.
float ByDifficulty(float easy, float normal, float hard)
{
    const int32_t level = ProgressOptions::GameLevel();
    // Any level other than 0 and 1 takes the hard value.
    return level == 0 ? easy : level == 1 ? normal : hard;
}

bool DownedMotion(int32_t motion)
{
    return motion == 7 || motion == 8 || motion == 9 || motion == 11;
}

void SetPlayerShown(bool body, bool weapon)
{
    if (Actor* player = GetEnemyPlayer().Body()) {
        player->SetVisible(body);
        player->SetWeaponVisible(weapon);
    }
}

MiniDemoArgs SpecialSceneArgs(int32_t kind, int32_t scene)
{
    MiniDemoArgs args;
    args.motionIndex = kind;
    args.soundBase = scene;
    args.placeAtStagePosition = 1;
    args.playerFlagRestore = 1;
    args.pauseFlag = 0;
    args.startFadeScale = 1.0f;
    args.destroyAtEnd = 0;
    args.cameraReturnMode = -1;
    return args;
}

} // namespace

// --- the machine ---

VersusFighterState* VersusFighterMachine::Entry(int32_t index) const
{
    // An index out of range, such as -1 for no state, gives null just like an empty slot, so
    // callers need a single test.
    return index >= 0 && index < kStateCount ? states[index] : nullptr;
}

int32_t VersusFighterMachine::SetState(int32_t index, VersusFighterState* state)
{
    if (index < 0 || index >= kStateCount)
        return -1;
    states[index] = state;
    return index;
}

// An unknown index or empty slot leaves the running state alone. Asking for the state already
// running is not filtered out: it exits and enters again.
void VersusFighterMachine::ChangeState(int32_t index)
{
    VersusFighterState* next = Entry(index);
    if (next == nullptr)
        return;
    previousIndex = currentIndex;
    // Exit runs while currentIndex still names the old state. The index is moved before Enter, so
    // a state that changes state again from its Enter starts from the right place.
    if (VersusFighterState* current = Entry(currentIndex))
        current->Exit(owner);
    currentIndex = index;
    next->Enter(owner);
}

void VersusFighterMachine::Update()
{
    if (VersusFighterState* global = Entry(globalIndex))
        global->Execute(owner);
    // Looked up after the global state has run, so a change made there takes effect in the same
    // frame.
    if (VersusFighterState* current = Entry(currentIndex))
        current->Execute(owner);
}

// Calls Exit on all registered states, not just the running one, so a state's Exit has to cope
// with never having been entered.
void VersusFighterMachine::ExitAll()
{
    for (VersusFighterState* state : states)
        if (state != nullptr)
            state->Exit(owner);
}

void VersusFighterMachine::ReleaseAll()
{
    for (VersusFighterState* state : states)
        if (state != nullptr)
            state->Release();
}

// --- life cycle ---

VersusFighter::VersusFighter()
{
    kind = kKind;
    maxLife = life = kLife;
    bodyRadius = 250.0f;
    flags2 |= 0x1u;
}

VersusFighter::~VersusFighter()
{
    // Repeats what Unload does, for a fighter destroyed without it; the player would otherwise
    // stay hidden.
    SetPlayerShown(true, true);
}

bool VersusFighter::LoadResources()
{
    ActorManager* actors = ActorManager::Instance();
    if (actors != nullptr)
        actors->flags |= kDuelManagerBit;

    // The two angles are -25 and 180 degrees in radians.
    camera.Place({0.0f, kCameraHeight, 0.0f}, DuelCamera::kNearest, -0.4363323f, 3.1415927f);

    Actor::LoadResources();
    // A state's place in this array becomes its index in the machine, so the order has to agree
    // with the constants handed to ChangeState, such as kDamage and kDeath.
    VersusFighterState* bank[] = {&idleState, &walkState, &jampState, &damageState,
                                  &guardState, &comboState, &kickState, &deathState};
    for (int32_t i = 0; i < 8; ++i)
        machine.SetState(i, bank[i]);

    EnemyPlayer& player = GetEnemyPlayer();
    player.ReleaseControl();
    if (Actor* body = player.Body())
        body->SetVisible(false);
    cutColor = kCutColour;

    // An earlier beam is killed before a new one is held, so loading again does not leave two.
    // Creation may give null; later users ask the slot for a live beam first.
    bladeBeam.Kill();
    if (ModelBeam* beam = ModelBeam::Create(GetWeaponModel1(), 1.0f)) {
        beam->colour = kBladeColour;
        beam->enabled = 1;
        bladeBeam.Hold(beam);
    }
    vsHud.Kill();
    vsHud.Hold(RoboInter::Create(kDuelNames));
    FindNodes();

    player.ReleaseControl();
    player.SetBossProximity(1);
    loopSound = 0;
    nextSpecial = 0;
    // Re-arms the one-time part of Unload for this load.
    unloadDone = 0;
    LinkGiant();
    return true;
}

void VersusFighter::LinkGiant()
{
    // The giant links itself when it loads after the fighter; a giant already on the stage is linked here,
    // both ways, so the order the stage loads the two in does not matter.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (auto* giant = actor->kind == SDPBoss::kKind ? dynamic_cast<SDPBoss*>(actor) : nullptr) {
            // The first giant found is taken. Without one the link is left as it was, and Think
            // does nothing until a giant is there.
            giant->opponent = this;
            opponent = giant;
            return;
        }
}

void VersusFighter::FindNodes()
{
    // Looked up once and kept. ReceiveDamage uses it to place the guard's sparks and falls back to
    // the fighter's position when it is null.
    wristNode = model != nullptr ? model->FindNodeByName("WRISTL") : nullptr;
}

bool VersusFighter::Unload()
{
    // The actor manager asks again each frame until the actor's unload agrees; the duel ends only once.
    if (unloadDone == 0) {
        unloadDone = 1;
        bladeBeam.Kill();
        vsHud.Kill();
        if (ActorManager* actors = ActorManager::Instance())
            actors->flags &= ~kDuelManagerBit;
        GameCamera::Instance().SetMode(kCameraPlayer, false);
        SetPlayerShown(true, true);
        GetEnemyPlayer().SetBossProximity(0);
        // A scene's engine loop must not outlive the fighter.
        if (loopSound != 0) {
            if (GameSoundSlots* slots = GetGameSoundSlots())
                slots->Stop(loopSound, 0);
            loopSound = 0;
        }
        // States exit before they are released. Beam and display are gone by now, so an Exit that
        // wants them has to accept null.
        machine.ExitAll();
        machine.ReleaseAll();
    }
    return Actor::Unload();
}

SDPBoss* VersusFighter::Opponent() const
{
    // The giant may leave the stage first: a giant no longer listed is no opponent.
    return opponent != nullptr && ActorList::Contains(opponent) ? opponent : nullptr;
}

RoboInter* VersusFighter::Display()
{
    // Null when the display could not be made or has ended, which is why callers test the result
    // each time.
    return vsHud.Live();
}

// --- the per-frame work ---

bool VersusFighter::Think()
{
    // Without a giant on the stage the whole frame is skipped, input and timers included.
    SDPBoss* rival = Opponent();
    if (rival == nullptr)
        return false;
    ActorManager* actors = ActorManager::Instance();
    // Done ahead of the tests that hold the fight still, so it also applies on frames where
    // nothing else runs.
    if (actors != nullptr && actors->hud != nullptr)
        actors->hud->SetAllElementsShown(1, kHudKept);
    if (actors != nullptr && ((actors->flags & 0x1u) != 0 || actors->enemyTimeFactor == 0.0f))
        return false;
    if (GetEnemyPlayer().IsWorldFrozen())
        return false;

    // Has to come before the return below, because the loop sound belongs to the frames in which a
    // scene is running.
    RunLoopSound(*rival);
    // While the scene plays, the duel stands still. On the first frame after it, EndSpecialScene
    // resets specialPhase to -1 and the rest of the frame runs as usual.
    if (specialPhase != -1) {
        if (!MiniDemo::IsFinished())
            return false;
        EndSpecialScene(*rival);
    }
    CrushCommonObjects(800.0f, 100.0f, motionId);
    UpdateCamera(*rival);
    // Read before the machine runs, so a state chosen by a button already executes in this frame.
    ReadPad();

    const int32_t step = EnemyBase::FrameStep();
    if (downTimer > 0)
        downTimer = downTimer - step > 0 ? downTimer - step : 0;
    if (reHitTimer > 0)
        reHitTimer = reHitTimer - step > 0 ? reHitTimer - step : 0;

    machine.Update();

    Vec3 at = position;
    // Applied after the state has moved the fighter. It stays on the giant's +x side, at least
    // kSpacing away, and z is put back on the lane; UpdateCamera and Move build on this
    // arrangement.
    if (at.x < rival->position.x + kSpacing)
        at.x = rival->position.x + kSpacing;
    at.z = kLaneZ;
    SetPosition(at, 0, 8.0f);

    // Reach is measured from the corrected position, so this has to follow SetPosition.
    MeleeHitStep();

    const float frames = GameFrame.framesAsFloat;
    if (specialRequested == 0 && jumping != 0) {
        // Height moves first, by half of speed times frames, and gravity lowers the speed
        // afterwards: a speed of 20 lifts by 10 in the first frame. Below the ground the height
        // becomes 0 and the jump ends. A pending special freezes the jump in the air.
        jumpHeight += verticalSpeed * frames * 0.5f;
        if (jumpHeight < 0.0f) {
            jumpHeight = 0.0f;
            jumping = 0;
        } else {
            verticalSpeed -= frames * kGravity;
        }
    }
    SetHeightOffset(jumpHeight);

    RoboInter* hud = Display();
    if (hud != nullptr) {
        // The display takes shares from 0 to 1: 150 life of 300 gives 0.5. A maximum of 0 gives an
        // empty bar instead of a division by zero.
        hud->health[RoboInter::kLeft].target = maxLife > 0.0f ? life / maxLife : 0.0f;
        hud->health[RoboInter::kRight].target = rival->maxLife > 0.0f ? rival->life / rival->maxLife : 0.0f;
        hud->power[RoboInter::kLeft].target = gauge;
        hud->power[RoboInter::kRight].target = rival->specialGauge;
    }
    // ReadPad sets both the request and the start flag, so the special can start in the frame of
    // the button press. It is held back when either fighter is dead.
    if (specialRequested != 0 && hud != nullptr && hud->startFlag != 0 && life > 0.0f && rival->life > 0.0f)
        StartSpecial(*rival);
    return true;
}

// Keeps one looping sound at the fighter while a scene runs and the giant lives. A handle of 0
// means that none is playing.
void VersusFighter::RunLoopSound(SDPBoss& rival)
{
    GameSoundSlots* slots = GetGameSoundSlots();
    if (MiniDemo::IsRunning() && rival.life != 0.0f) {
        if (loopSound == 0 && !DownedMotion(motionId) && slots != nullptr)
            loopSound = slots->Play3D(kLoopSound, 0, position.x, position.y, position.z);
        if (loopSound != 0 && slots != nullptr) {
            slots->SetPosition(loopSound, position.x, position.y, position.z);
            if (DownedMotion(motionId)) {
                slots->Stop(loopSound, 0);
                // Clearing the handle makes the end sound play once, since the next frame in a
                // downed motion finds no loop to stop.
                loopSound = 0;
                slots->Play3D(kLoopEndSound, 0, position.x, position.y, position.z);
            }
        }
        return;
    }
    if (loopSound != 0 && slots != nullptr)
        slots->Stop(loopSound, 0);
    loopSound = 0;
}

// Puts both fighters back on the lane, 2000 units apart, and deals the scene's 20 damage: to the
// giant after phases 0 and 1, to the fighter otherwise.
void VersusFighter::EndSpecialScene(SDPBoss& rival)
{
    const int32_t phase = specialPhase;
    jumpHeight = 0.0f;
    jumping = 0;
    SetHeightOffset(0.0f);
    // A giant that is already dead is not pulled back to idle.
    if (rival.life > 0.0f)
        rival.ChangeState(kEnemyRoleIdle);
    SetPosition({kScenePlacementX, 0.0f, kLaneZ}, 1, 8.0f);
    rival.SetPosition({-kScenePlacementX, 0.0f, kLaneZ}, 1, 8.0f);
    if (phase == 0 || phase == 1) {
        rival.AddSpecial(-0.1f);
        rival.ReceiveDamage(kSceneDamage, 0, 0, 0, 0.0f, kScenePlacementFlagsOpponent, YawDirection(0.0f), false,
                            this);
    } else {
        AddGauge(-0.1f);
        // Makes CanBeHit skip its usual refusals, so the blow lands even if its id repeats the
        // last one or the fighter is lying in motion 9. It is cleared straight after, so ordinary
        // hits are filtered again.
        sceneBlow = true;
        ReceiveDamage(kSceneDamage, 0, 0, 0, 0.0f, kScenePlacementFlagsFighter, YawDirection(0.0f), false, this);
        sceneBlow = false;
        // A blow that emptied the life has already started the death; it stays dead.
        if (life > 0.0f) {
            // Timer and motion are set after the state change, so they stand over whatever
            // entering the damage state chose.
            ChangeState(kDamage);
            downTimer = kLyingDown;
            PlayMotion(9, true, 0, false, 0.1f);
        }
    }
    // StartSpecial showed the player for the scene. The player is hidden again if the duel goes on
    // and stays visible if the giant is dead.
    if (rival.life > 0.0f)
        SetPlayerShown(false, false);
    SetWeaponVisible(true);
    if (ModelBeam* beam = bladeBeam.Live())
        beam->enabled = 1;
    // After phase 2 the fighter is in its damage or death state, which idle would cut short.
    if (phase != 2)
        ChangeState(kIdle);
    specialPhase = -1;
}

void VersusFighter::CrushCommonObjects(float reach, float damage, int32_t attackerMotion)
{
    // Think calls this on each running frame with a reach of 800 and a damage of 100, so common
    // objects near the fighter are hit without an attack.
    for (Actor* actor = ActorList::First(); actor != nullptr; actor = ActorList::Next(actor))
        if (actor->kind == kKindCommonObject && FighterDistance(actor->position, position) <= reach)
            actor->ReceiveDamage(damage, 0, 0, attackerMotion, 0.0f, kFighterCrushFlags, YawDirection(0.0f), false,
                                 this);
}

void VersusFighter::UpdateCamera(SDPBoss& rival)
{
    const Vec3 middle = {(position.x + rival.position.x) * 0.5f, 0.0f, (position.z + rival.position.z) * 0.5f};
    // Measured between the navel points, while the look-at point is midway between the positions:
    // 1000 and -1000 give x = 0. Its height stays fixed, so a jump does not lift the view.
    const float apart = FighterDistance(*GetNavelPositionRef(), *rival.GetNavelPositionRef());
    camera.SetYawOffsetFromX(position.x);
    camera.SetDistance(apart);
    camera.FollowTarget({middle.x, kCameraHeight, middle.z});
    camera.Apply();
}

void VersusFighter::StartSpecial(SDPBoss& rival)
{
    // Only one mini-demo exists at a time: while another is still current (or fading out after its end)
    // the scene cannot start, and the request, the gauge and the display's start flag stay as they are for
    // the next frame to try again, rather than counting a scene that never played.
    const int32_t phase = nextSpecial == 0 ? 0 : 1;
    // Phase 0 plays scene 371 and phase 1 plays 372.
    MiniDemo* demo = MiniDemo::Begin(SpecialSceneArgs(phase, 371 + phase));
    if (demo == nullptr)
        return;
    demo->bossWait = 1;
    camera.dollyOn = 0;
    camera.dolly = 0.0f;
    camera.dollySpeed = 0.5f;
    specialRequested = 0;
    jumping = 0;
    if (RoboInter* hud = Display())
        hud->startFlag = 0;
    SetPlayerShown(true, false);
    // Emptied directly, because AddGauge leaves a full gauge unchanged.
    gauge = 0.0f;
    rival.OnFlinch();
    specialPhase = phase;
    if (phase == 0) {
        SetWeaponVisible(false);
        if (ModelBeam* beam = bladeBeam.Live())
            beam->enabled = 0;
    }
    // The two scenes take turns. This is reached just when a scene has started, so a failed try
    // does not use up a turn.
    nextSpecial = phase == 0 ? 1 : 0;
}

bool VersusFighter::Move()
{
    Actor::Move();
    // During a scene the limit below is left out and prevPos is not updated.
    if (MiniDemo::IsRunning())
        return true;
    Vec3 at = position;
    // With the two too far apart, a step towards +x, away from the giant, is taken back while a
    // step towards it passes. The limited position is stored, so a refused step is not carried
    // into the next frame.
    if (camera.distance > kFarApart && at.x > prevPos.x)
        at.x = prevPos.x;
    prevPos = at;
    SetPosition(at, 0, 8.0f);
    return true;
}

// --- the pad ---

bool VersusFighter::ButtonHeld(int32_t entry)
{
    // The entry indexes the pad's array without a range check, so callers have to pass a valid
    // button.
    return GcPad::State().buttons[entry].hold != 0;
}

bool VersusFighter::ButtonPressed(int32_t entry)
{
    return GcPad::State().buttons[entry].trigger != 0;
}

void VersusFighter::ReadPad()
{
    SDPBoss* rival = Opponent();
    const int32_t state = machine.currentIndex;
    // No command is taken while the fighter is dying or in motion 17, once the giant is dead, or
    // while the giant's own special is pending.
    if (rival == nullptr || state == kDeath || motionId == 17 || rival->life == 0.0f || rival->specialPending != 0)
        return;

    if (gauge >= 1.0f && specialRequested == 0 && life > 0.0f && rival->life > 0.0f) {
        RoboInter* hud = Display();
        if (hud != nullptr && hud->introState == RoboInter::kIntroOff)
            hud->Show(true);
        // The request is announced on the display; without one there is nothing to start it from.
        if (hud != nullptr && ButtonHeld(kButtonSpecial)) {
            camera.dollyOn = 1;
            camera.dolly = 0.0f;
            camera.dollySpeed = 2.5f;
            hud->Show(false);
            // The fighter goes to idle and both models have their motion state reset before the
            // request is raised. The return keeps the other buttons from changing the state in
            // this frame.
            ChangeState(kIdle);
            if (model != nullptr)
                model->ResetMotionState();
            if (rival->model != nullptr)
                rival->model->ResetMotionState();
            specialRequested = 1;
            hud->startFlag = 1;
            return;
        }
    }

    if (motionId == 9 && ButtonPressed(kButtonKickA))
        downTimer = downTimer > 400 ? downTimer - 400 : 0;

    if (motionId == 13) {
        // Allows one kick for each stretch of motion 13; the latch is set again in any other
        // motion. The test has to stand above the general return below, which turns motion 13
        // away.
        if (kickReady != 0 && (ButtonPressed(kButtonKickA) || ButtonPressed(kButtonKickB))) {
            kickReady = 0;
            ChangeState(kKick);
            return;
        }
    } else {
        kickReady = 1;
    }

    if (specialRequested != 0 || state == kDamage || motionId == 12 || motionId == 13)
        return;
    // An early combo motion cannot be broken off: 15 is locked until 8000 and 16 until 7000. After
    // that a combo press enters kCombo again.
    if (state == kCombo && ((motionId == 15 && MotionTime() < 8000.0f) || (motionId == 16 && MotionTime() < 7000.0f)))
        return;

    // The order sets the priority: combo, jump, walk, guard, so walking wins when guard is held
    // too. Just the guard is tested against the current state; a held walk button enters kWalk
    // anew on each frame that gets here.
    if (ButtonPressed(kButtonCombo))
        ChangeState(kCombo);
    else if (ButtonPressed(kButtonJump))
        ChangeState(kJump);
    else if (ButtonHeld(kButtonWalkBack) || ButtonHeld(kButtonWalkOn))
        ChangeState(kWalk);
    else if (state != kGuard && ButtonHeld(kButtonGuard))
        ChangeState(kGuard);
}

void VersusFighter::AirDrift()
{
    float stick = GcPad::State().leftX;
    if (std::fabs(stick) < 0.01f)
        stick = 0.0f;
    // Full deflection of 127 moves 20 units per call with the sign turned round: 127 gives -20 in
    // x, and 63.5 gives -10.
    SetPosition({position.x + stick / 127.0f * -20.0f, position.y, position.z}, 0, 8.0f);
}

// --- hits ---

int32_t VersusFighter::GetAttackIndex(int32_t motion) const
{
    return kFighterAttacks.RowOfMotion(motion);
}

float VersusFighter::GetTableValue(int32_t row, int32_t column)
{
    return kFighterAttacks.Value(row, column);
}

bool VersusFighter::IsTarget(const Actor* actor)
{
    return actor != nullptr && (actor->kind == SDPBoss::kKind || actor->kind == kKindCommonObject);
}

// Hits targets while channel 0 of the motion's frame data is 2. The test repeats on each such
// frame, so it is up to the target's ReceiveDamage to refuse a blow it has already taken.
void VersusFighter::MeleeHitStep()
{
    if (FrameKey() != 2)
        return;
    const int32_t row = GetAttackIndex(motionId);
    // A motion without a row gets a reach of 0. No distance is below that, so the loop does not
    // read the table with row -1.
    const float reach = row >= 0 ? kFighterAttacks.Value(row, 0) : 0.0f;
    for (Actor* target = ActorList::First(); target != nullptr; target = ActorList::Next(target)) {
        if (!IsTarget(target) || !(FighterDistance(target->position, position) < reach))
            continue;
        if (!DirectionWithinCone(position, target->position, kFighterAttacks.Value(row, 1), rotation.y))
            continue;
        const int32_t reaction = model != nullptr ? model->GetFrameInfoChannel(6) : -1;
        const int32_t reactionMotion = model != nullptr ? model->GetFrameInfoChannel(7) : -1;
        // A refused hit skips everything after it: no sound, no cut mark, no gauge.
        if (!target->ReceiveDamage(kFighterAttacks.Value(row, 2), reaction, reactionMotion, motionId,
                                   kFighterAttacks.Value(row, 3), uint32_t(kFighterAttacks.Value(row, 4)),
                                   YawDirection(rotation.y), false, this))
            continue;
        GameSoundSlots* slots = GetGameSoundSlots();
        if (motionId == 17) {
            if (slots != nullptr)
                slots->Play3D(kKickLandedSound, 0, position.x, position.y, position.z);
        } else {
            // The mark is cut into the giant's model: a blow that lands on anything else leaves none.
            if (SDPBoss* rival = Opponent(); rival == target && rival->model != nullptr)
                CutMark::Spawn(rival->model, rival, bladeTip, cutColor, 2, false, 20.0f);
            if (slots != nullptr)
                slots->Play3D(kBlowLandedSound, 0, position.x, position.y, position.z);
        }
        // Paid for each target that accepts the hit. From empty, about 10 hits fill the gauge on
        // level 0, 13 on level 1 and 17 on level 2.
        AddGauge(ByDifficulty(0.1f, 0.08f, 0.06f));
    }
}

void VersusFighter::AddGauge(float amount)
{
    // A full gauge ignores losses as well as gains until StartSpecial empties it. This also makes
    // the display's call below happen once per filling.
    if (gauge >= 1.0f)
        return;
    const float next = gauge + amount;
    // A loss stops at 0: 0.05 less 0.1 leaves an empty gauge.
    gauge = next < 0.0f ? 0.0f : next;
    if (gauge >= 1.0f) {
        gauge = 1.0f;
        if (RoboInter* hud = Display())
            hud->Show(true);
    }
}

void VersusFighter::PostHitEvent(Actor* attacker, bool guarded)
{
    Model* drawn = GetActiveModel();
    if (drawn == nullptr || drawn->boneEffects == nullptr)
        return;
    PendingHit* hit = drawn->boneEffects->NewHitEntry();
    // With no free entry the hit's effect is dropped; life and state are handled by the caller and
    // do not depend on it.
    if (hit == nullptr)
        return;
    hit->active = 1;
    hit->flagA = guarded ? 1 : 0;
    hit->flagB = IsBusyMotion() ? 1 : 0;
    hit->flagC = 1;
    hit->attacker = attacker;
}

// Not a pure question: for attackers that hit repeatedly, a call that gets past the timer also
// starts the timer again. Asking twice for the same blow would refuse it the second time.
bool VersusFighter::CanBeHit(int32_t attackId, int32_t multiHit, bool)
{
    if (sceneBlow)
        return machine.currentIndex != kDeath;
    if (multiHit == 1) {
        if (reHitTimer > 0)
            return false;
        reHitTimer = 1000;
    } else if (attackId == knockback.lastHitId) {
        return false;
    }
    return machine.currentIndex != kDeath && motionId != 9;
}

bool VersusFighter::ReceiveDamage(float damage, int32_t reaction, int32_t reactionMotion, int32_t attackerMotion,
                                  float power, uint32_t flags, const Vec3& direction, bool, Actor* attacker)
{
    const int32_t multiHit = attacker != nullptr && attacker->QueryK() ? 1 : 0;
    const bool downedHit = attacker != nullptr && attacker->QueryL();
    if (!CanBeHit(attackerMotion, multiHit, downedHit))
        return false;
    hitFlags = flags;
    knockback.damage = damage;
    knockback.reactionMotion = reaction;
    knockback.word2 = reactionMotion;
    // Recorded before the guard is tested, so a guarded blow also blocks a repeat of the same
    // attack id.
    knockback.lastHitId = attackerMotion;
    knockback.hitKind = flags;
    knockback.kbDirection = direction;
    knockback.word5 = 0;

    // Bit 0x80 marks blows that go through a guard. A guarded blow costs no life and adds to the
    // gauge, yet the answer is false, so the attacker sees it as not landed.
    if (machine.currentIndex == kGuard && (flags & 0x80u) == 0) {
        Vec3 wrist = position;
        if (wristNode != nullptr && model != nullptr) {
            const Mtx34& world = model->GetNodeMatrix(wristNode, true);
            // The fourth column of the node's matrix holds its world position.
            wrist = {world.m[0][3], world.m[1][3], world.m[2][3]};
        }
        SlashGuard::Spawn(wrist, rotation.y, 30.0f);
        PointSpark::Spawn(wrist, 5.0f, 50.0f, 30.0f);
        PlayMotion(4, false, 0, true, 1.0f);
        PostHitEvent(attacker, true);
        AddGauge(ByDifficulty(0.12f, 0.1f, 0.07f));
        return false;
    }

    PostHitEvent(attacker, false);
    const float left = life - damage;
    // Limited at both ends, so negative damage heals up to maxLife and no further.
    life = left < 0.0f ? 0.0f : left > maxLife ? maxLife : left;
    // On level 2 each blow that lands also costs a tenth of the gauge, unless the gauge is full.
    if (ProgressOptions::GameLevel() == 2)
        AddGauge(-0.1f);

    if (life <= 0.0f) {
        if (RoboInter* hud = Display())
            hud->clock.flags &= uint8_t(~EffectClock::kVisible);
        ChangeState(kDeath);
    } else {
        StartKnockback(power, 20.0f, direction);
        // In motion 10 the blow still costs life and pushes, but the damage state is not entered
        // anew.
        if (motionId != 10)
            ChangeState(kDamage);
    }
    if (jumping != 0)
        verticalSpeed = -10.0f;
    if ((flags & 0x400u) == 0) {
        Vec3 at = *GetNavelPositionRef();
        at.y += float(GameRandom::Below(41) - 20);
        Explosion::Spawn(at, 1, 1000.0f, kFighterSparkColour, 12, 15, 1.0f, 0);
    }
    return true;
}

// --- the model ---

bool VersusFighter::MotionStopped()
{
    // Without a model a motion counts as ended, so a state that waits for the end does not hang.
    return model == nullptr || !model->IsMotionPlaying(0);
}

float VersusFighter::MotionTime()
{
    return model != nullptr ? model->GetMotionFrame(0) : 0.0f;
}

int32_t VersusFighter::FrameKey()
{
    // Without a model the answer is -1, which MeleeHitStep takes as no hit window.
    return model != nullptr ? model->GetFrameInfoChannel(0) : -1;
}
