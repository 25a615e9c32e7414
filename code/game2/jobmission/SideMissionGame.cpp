/*
 * Plays the timed creature-catching mission. Load registers creatures and cure spots as stage
 * objects and makes the score board; Update waits until their actors exist, then spawns creatures,
 * tests for stings, and handles grabbing, curing and the player's current action. These steps
 * share the candidate, the held creature and the action, so their order matters. ChangeState
 * starts and ends the music, announces the result and finally passes the catches to the board.
 * Release undoes what the mission did to player, sound and stage, and also runs from the
 * destructor if it has not been called.
 */
#include "game2/jobmission/SideMissionGame.h"

#include <cmath>

#include "game2/jobmission/SideMissionWorld.h"
#include "game2/model/GameUtility.h"
#include "game2/system/actors/ManagedActor.h"
#include "game2/system/util/GameRandom.h"

namespace side_mission {

constexpr int32_t kPoisonedOutBanner = 0;
constexpr int32_t kTimeUpBanner = 6;
// Both sounds of a pair are started together.
constexpr int32_t kPoisonedOutSounds[2] = {2725, 671};
constexpr int32_t kTimeUpSounds[2] = {2724, 670};
constexpr int32_t kPoisonSoundIds[2] = {2733, 666};
constexpr int32_t kStingSound = 2727;
constexpr int32_t kGrabSound = 2729;
constexpr int32_t kCureSound = 2707;
constexpr int32_t kEndedSound = 2711;
constexpr int32_t kOrdinaryVariant = 3;
constexpr int32_t kSpecialVariant = 2;
// KindOfRoll leaves this kind out; it comes from the special entry alone.
constexpr int32_t kSpecialKind = 3;
constexpr int32_t kSpecialRoll = 10;
// Below this on both axes the direction is treated as undefined.
constexpr float kTurnEpsilon = 0.0001f;

// A roll of the game generator: its upper 16 bits scaled to 0..100.
int32_t Roll()
{
    // Scaling by 101 makes 100 reachable: the highest input, 65535, gives 100, and 32768 gives 50.
    return int32_t(((GameRandomStep() >> 16) * 101u) >> 16);
}

// A whole degree 0..360 of the game generator, in radians.
float RandomYaw()
{
    // Both 0 and 360 can come up, and they mean the same direction.
    return float(((GameRandomStep() >> 16) * 361u) >> 16) * kRadiansPerDegree;
}

} // namespace side_mission

using namespace side_mission;

// The index of a position is also the index into spotEntries, spotObjects and spotAvailable, so
// the order has to match in all four.
const Vec3 SideMissionGame::kSpotPositions[kSpots] = {
    {-1825.1f, -6.2f, 1239.2f}, {-2107.1f, -25.2f, 1332.2f}, {-2596.1f, -17.2f, 1092.2f},
    {-2502.1f, -4.2f, 1761.2f}, {-1723.1f, -16.3f, 1489.6f}, {-1419.1f, 3.4f, 1887.6f},
    {-2043.1f, -7.7f, 1797.6f},
};

// Handles the state changes common to the mission: starting its music, and the shared ending for
// poison and time. The new state is stored first, before any of the calls it leads to.
void SideMissionGameBase::ChangeState(int32_t next)
{
    state = next;
    switch (next) {
    case kRunning:
        // A running mission track is not started a second time if kRunning is entered again.
        if (music == 0) {
            world.StopStageMusic();
            // Release reads this to decide whether the stage's music has to be started again.
            stageMusicStopped = 1;
            music = world.PlaySound(kMissionMusic, 1);
        }
        break;
    // Despite its name, kWon is entered when the poison timer runs out, and gets the poison banner
    // and sounds.
    case kWon:
    case kTimeUp: {
        const bool timeUp = next == kTimeUp;
        world.StopSound(music);
        music = 0;
        for (int32_t sound : timeUp ? kTimeUpSounds : kPoisonedOutSounds)
            world.PlaySound(sound, 0);
        world.SetPlayerControl(false);
        world.HideGuide();
        world.StartResult(timeUp ? kTimeUpBanner : kPoisonedOutBanner);
        // The bit is set only if time ran out with at least one catch; being poisoned out clears
        // it, whatever was caught.
        world.SetEventBit(kClearedBit, timeUp && AnyCatch());
        break;
    }
    default:
        break;
    }
}

// A null world selects the shared one.
SideMissionGame::SideMissionGame(SideMissionWorld* missionWorld)
    : SideMissionGameBase(missionWorld != nullptr ? *missionWorld : GetSideMissionWorld())
{
    for (int32_t& entry : creatureEntries)
        entry = -1;
    for (int32_t& entry : spotEntries)
        entry = -1;
}

SideMissionGame::~SideMissionGame()
{
    // Release may have run already, and its work must not be done twice.
    if (released == 0)
        Release();
}

WildCreature* SideMissionGame::Creature(int32_t index)
{
    // Besides a bad index, an entry whose actor has not been found yet also gives null.
    return index >= 0 && index < kCreatures ? creatures[index] : nullptr;
}

ScorpInter* SideMissionGame::Board() const
{
    // The board is a task that can end on its own terms, so the handle is checked before the
    // pointer is used.
    return board.IsValid() ? static_cast<ScorpInter*>(board.task) : nullptr;
}

bool SideMissionGame::AnyCatch() const
{
    for (int32_t count : catches) {
        if (count >= 1)
            return true;
    }
    return false;
}

int32_t SideMissionGame::KindOfRoll(int32_t roll)
{
    // Of the 101 possible rolls, 45 give kind 0, 35 kind 1, 15 kind 2 and 6 kind 4. A roll of 80
    // is the first to give kind 2.
    return roll < 45 ? 0 : roll < 80 ? 1 : roll < 95 ? 2 : 4;
}

// Sets the mission up once. A later call finds loaded set and just attaches the hand and shows the
// elements again, keeping catches, timers and the board.
bool SideMissionGame::Load()
{
    if (loaded != 0) {
        world.ReattachHand();
        world.ShowAllElements();
        return true;
    }
    // Without its models and motions the mission cannot be played: it goes straight to finished (the
    // world has logged why), so the main task ends it before any banner, creature or board is made.
    if (!world.LoadAssets()) {
        state = kFinished;
        return false;
    }
    spawnTimer = kSpawnInterval;
    reachRange = kReachRange;
    action = kIdle;
    poisoned = 0;
    poisonTimer = 0;
    for (int32_t& count : catches)
        count = 0;
    candidate = held = nullptr;
    poisonSounds[0] = poisonSounds[1] = 0;
    // The objects added below have no actors to work with yet; ResolveActors collects them later.
    actorsResolved = 0;
    for (int32_t i = 0; i < kCreatures; ++i) {
        const int32_t variant = i == kSpecialEntry ? kSpecialVariant : kOrdinaryVariant;
        // Creatures are first placed in a row 10 apart along z: entry 0 at z 10, entry 2 at z 30.
        creatureEntries[i] =
            world.AddCommonObject(variant, kCreatureClass, {10.0f, 0.0f, 10.0f + 10.0f * float(i)}, {});
        creatures[i] = nullptr;
    }
    for (int32_t i = 0; i < kSpots; ++i) {
        spotEntries[i] = world.AddCommonObject(kSpotVariant, kSpotClass, kSpotPositions[i], {0.0f, RandomYaw(), 0.0f});
        spotObjects[i] = nullptr;
        spotAvailable[i] = 1;
    }
    world.ShowAllElements();
    board = TaskHandle(ScorpInter::Create(this, world));
    loaded = 1;
    return true;
}

// Looks up the actors behind the registered entries, and is called each update until all are
// found. Those already known are kept, so actors may appear one by one.
bool SideMissionGame::ResolveActors()
{
    if (actorsResolved != 0)
        return true;
    int32_t known = 0;
    for (int32_t i = 0; i < kCreatures; ++i) {
        // The cast gives null for an actor of another class, which then counts as not found.
        if (creatures[i] == nullptr)
            creatures[i] = dynamic_cast<WildCreature*>(world.CommonObjectActor(creatureEntries[i]));
        if (creatures[i] != nullptr) {
            creatures[i]->SetOwner(this);
            ++known;
        }
    }
    for (int32_t i = 0; i < kSpots; ++i) {
        if (spotObjects[i] == nullptr)
            spotObjects[i] = world.CommonObjectActor(spotEntries[i]);
        if (spotObjects[i] != nullptr)
            ++known;
    }
    // The steps of Update use the creatures without null tests, so nothing may run while one is
    // missing.
    if (known < kCreatures + kSpots)
        return false;
    actorsResolved = 1;
    return true;
}

// Counts down to the next spawn and brings out at most one creature each time.
void SideMissionGame::Spawn()
{
    if (spawnTimer <= 0)
        return;
    // Falls by 100 an update at normal speed and by 50 at half speed, so slow motion delays
    // spawning too.
    spawnTimer -= int32_t(100.0f * world.TimeScale());
    if (spawnTimer >= 1)
        return;
    // Restarted before the stage test: if the stage isn't ready, this turn is lost and a full
    // interval passes before the next.
    spawnTimer = kSpawnInterval;
    if (!world.StageReady())
        return;
    const int32_t roll = Roll();
    WildCreature& special = *creatures[kSpecialEntry];
    // Rolls 0 to 9 bring the special creature if it is not out already. If it is, the same roll
    // goes on to KindOfRoll and gives kind 0.
    if (roll < kSpecialRoll && special.active == 0) {
        world.SpawnCreature(special, kSpecialKind);
        return;
    }
    // Takes the first idle ordinary creature; if all are out, nothing is spawned.
    for (int32_t i = 0; i < kSpecialEntry; ++i) {
        if (creatures[i]->active == 0) {
            world.SpawnCreature(*creatures[i], KindOfRoll(roll));
            return;
        }
    }
}

bool SideMissionGame::InReach(WildCreature& creature)
{
    return creature.IsCatchable() && creature.distanceToPlayer < reachRange;
}

// Breaks off whatever the player was doing, plays the stung motion and starts or shortens the
// poison time.
void SideMissionGame::Sting(WildCreature& creature)
{
    world.PlaySound(kStingSound, 0);
    world.CloseGuide(kFlickPrompt);
    if (held != nullptr) {
        // held is also set while the player is still reaching, so the creature is dropped only if
        // it was really in the hand.
        if (held->state == WildCreature::kHeld)
            world.DropCreature(*held);
        held = nullptr;
    }
    catching = 0;
    action = kStung;
    world.SetLookAt(nullptr);
    // Half a turn from the creature's own heading makes the player face against it.
    world.SetPlayerYaw(WrapAngle(creature.rotation.y + kPi));
    world.PlayPlayerMotion(kStungMotion, false);
    poisoned = 1;
    for (int32_t i = 0; i < 2; ++i) {
        // A sound still playing from an earlier sting is left to run, so stings in quick
        // succession don't stack it.
        if (!world.SoundPlaying(poisonSounds[i]))
            poisonSounds[i] = world.PlaySound(kPoisonSoundIds[i], 0);
    }
    const int32_t poison = int32_t(creature.biteTime);
    // The shorter time wins: with 300 left, a bite of 500 changes nothing, while a bite of 200
    // cuts it to 200.
    if (poisonTimer == 0 || poison < poisonTimer)
        poisonTimer = poison;
}

void SideMissionGame::FindCandidateAndStrikes()
{
    // Found anew each update. If several creatures are in reach, the last in the array is taken,
    // not the nearest.
    candidate = nullptr;
    for (WildCreature* creature : creatures) {
        if (InReach(*creature))
            candidate = creature;
        if (creature->state == WildCreature::kStartled && creature->startled != 0 && world.CreatureStrikes(*creature))
            Sting(*creature);
    }
}

void SideMissionGame::TurnPlayerAlong(float dx, float dz)
{
    if (std::fabs(dx) < kTurnEpsilon && std::fabs(dz) < kTurnEpsilon)
        return;
    // With x as the first argument, yaw 0 points along +z and a direction of (1, 0) gives a
    // quarter turn.
    world.SetPlayerYaw(std::atan2(dx, dz));
}

void SideMissionGame::Grab()
{
    // A sting earlier in the same update has already changed the action, so the player can't start
    // a grab while being stung.
    if (action != kIdle || held != nullptr || candidate == nullptr)
        return;
    if (!world.ActionPressed()) {
        world.OpenGuide(kGrabPrompt);
        return;
    }
    // From here held names the target; whether it is caught is decided in StepAction once the
    // reach motion has ended.
    held = candidate;
    // toPlayer points from the creature to the player, so it is negated to turn the player towards
    // the creature.
    TurnPlayerAlong(-held->toPlayer.x, -held->toPlayer.z);
    action = kReaching;
    world.PlayPlayerMotion(kReachMotion, true);
    world.SetPlayerControl(false);
    world.SetLookAt(&held->position);
    world.CloseGuide(kGrabPrompt);
    world.PlaySound(kGrabSound, 0);
}

// Offers a cure at a spot in reach and otherwise runs the poison down. The result tells Update
// that a spot still needs the prompt, which grabbing and curing share. Without poison the spots
// are ignored.
bool SideMissionGame::Cure()
{
    if (poisoned == 0)
        return false;
    bool inReach = false;
    const Vec3 player = world.PlayerPosition();
    for (int32_t i = 0; i < kSpots; ++i) {
        if (spotAvailable[i] == 0)
            continue;
        const Vec3& spot = kSpotPositions[i];
        const float dx = spot.x - player.x, dy = spot.y - player.y, dz = spot.z - player.z;
        // Compared as squares, which saves the root; height counts too.
        if (dx * dx + dy * dy + dz * dz >= kSpotReachSquared)
            continue;
        inReach = true;
        world.OpenGuide(kGrabPrompt);
        if (world.ActionPressed()) {
            // Each spot cures once; in this code Load alone makes it available again.
            spotAvailable[i] = 0;
            TurnPlayerAlong(dx, dz);
            world.SetAltStance(false);
            action = kCuring;
            world.PlayPlayerMotion(kCureMotion, false);
            poisoned = 0;
            poisonTimer = 0;
            StopPoisonSounds();
            world.PlaySound(kCureSound, 0);
            // Leaves before the countdown below, so a cure in the last moment beats the poison.
            return true;
        }
        // The first spot in reach settles the matter, so the remaining ones needn't be tested.
        break;
    }
    if (poisonTimer > 0) {
        poisonTimer -= int32_t(100.0f * world.TimeScale());
        if (poisonTimer < 1) {
            poisonTimer = 0;
            ChangeState(kWon);
        }
    }
    return inReach;
}

// Carries the current action on until its motion ends. The usual path is reaching, catching, idle;
// a creature that gets away leads through missed instead, and stung and curing go straight back to
// idle.
void SideMissionGame::StepAction()
{
    const auto backToIdle = [this] {
        action = kIdle;
        world.ClearPlayerEventMotion();
        world.SetPlayerControl(true);
    };
    switch (action) {
    case kStung:
        if (world.PlayerMotionEnded()) {
            backToIdle();
            // The changed stance lasts after the stung motion, until a cure or Release takes it
            // back.
            world.SetAltStance(true);
        }
        break;
    case kReaching:
        // ResetCreatures can clear the target in the middle of a reach; the player then simply
        // gets control back.
        if (held == nullptr) {
            backToIdle();
            break;
        }
        world.SetLookAt(&held->position);
        if (!world.PlayerMotionEnded())
            break;
        // After the reach the game waits for the flick for as long as the creature stays in reach.
        // If it leaves first, the grab has failed.
        if (!world.FlickMade()) {
            if (InReach(*held)) {
                world.OpenGuide(kFlickPrompt);
            } else {
                world.SetLookAt(nullptr);
                world.CloseGuide(kFlickPrompt);
                action = kMissed;
                world.PlayPlayerMotion(kMissMotion, true);
                held = nullptr;
            }
            break;
        }
        world.CloseGuide(kFlickPrompt);
        world.SetLookAt(nullptr);
        // Reach is tested again at the flick, since the creature may have moved since the grab
        // began.
        if (InReach(*held)) {
            world.HoldCreature(*held);
            action = kCatching;
            catching = 1;
            world.PlayPlayerMotion(kCatchMotion, true);
            // The catch counts from this moment, so a sting during the catch motion doesn't take
            // it away. The range test keeps an unknown kind from writing outside the array.
            if (held->creatureKind >= 0 && held->creatureKind < kKinds)
                ++catches[held->creatureKind];
        } else {
            action = kMissed;
            world.PlayPlayerMotion(kMissMotion, false);
            held = nullptr;
        }
        break;
    case kCatching:
        // The creature leaves the hand at a set frame of the motion, and the flag makes that
        // happen once although later frames pass the test too.
        if (catching != 0 && world.PlayerMotionFrame() >= kCatchFrame) {
            catching = 0;
            if (held != nullptr)
                world.DropCreature(*held);
            held = nullptr;
        }
        if (world.PlayerMotionEnded())
            backToIdle();
        break;
    case kMissed:
    case kCuring:
        if (world.PlayerMotionEnded())
            backToIdle();
        break;
    default:
        break;
    }
}

// Strikes come before Grab so that a sting blocks it, and candidates are found before Grab uses
// them. StepAction comes last, so it sees an action started in this same update.
void SideMissionGame::Update()
{
    if (!ResolveActors())
        return;
    Spawn();
    FindCandidateAndStrikes();
    Grab();
    const bool spotInReach = Cure();
    // The prompt serves creatures and spots alike, so it is closed only when neither is in reach.
    if (candidate == nullptr && !spotInReach)
        world.CloseGuide(kGrabPrompt);
    StepAction();
    // Cure may just have ended the mission; the board then keeps the last values it was given.
    if (state == kRunning) {
        if (ScorpInter* scoreBoard = Board()) {
            scoreBoard->poisoned = poisoned;
            scoreBoard->poisonTime = poisonTimer;
        }
    }
}

void SideMissionGame::Draw()
{
    for (int32_t i = 0; i < kSpots; ++i) {
        // A used spot loses its marker.
        if (spotAvailable[i] == 0)
            continue;
        Vec3 at = kSpotPositions[i];
        if (i == 0)
            at.y += 1.0f;
        world.DrawSpotMarker(at);
    }
    DrawHook();
}

void SideMissionGame::StopPoisonSounds()
{
    for (uint32_t& handle : poisonSounds) {
        world.StopSound(handle);
        // A cleared handle keeps a later call from stopping a sound that is no longer this
        // mission's.
        handle = 0;
    }
}

void SideMissionGame::ResetCreatures()
{
    held = candidate = nullptr;
    catching = 0;
    for (WildCreature*& creature : creatures) {
        // Entries are looked up afresh: a stage change may have taken the actors away meanwhile.
        if (creature == nullptr)
            continue;
        // The reference points into the array, so subtracting its start gives the index of the
        // matching entry.
        const int32_t index = int32_t(&creature - creatures);
        // The stored pointer is just compared here, not followed, because its actor may be gone.
        if (world.CommonObjectActor(creatureEntries[index]) != creature) {
            creature = nullptr;
            continue;
        }
        world.ResetCreature(*creature);
    }
}

// Adds the closing work to the shared handling: when the mission is finishing, sounds, creatures
// and prompts are cleared away and the board gets the catches.
void SideMissionGame::ChangeState(int32_t next)
{
    SideMissionGameBase::ChangeState(next);
    if (next != kFinishing)
        return;
    StopPoisonSounds();
    ResetCreatures();
    world.CloseGuide(kGrabPrompt);
    world.CloseGuide(kFlickPrompt);
    world.PlaySound(kEndedSound, 0);
    if (ScorpInter* scoreBoard = Board())
        scoreBoard->ShowTally(catches);
}

bool SideMissionGame::Release()
{
    if (released != 0)
        return true;
    // Set before the work starts, so a call made during the release returns at once.
    released = 1;
    StopPoisonSounds();
    world.SetLookAt(nullptr);
    world.SetAltStance(false);
    world.ClearPlayerEventMotion();
    world.SetPlayerControl(true);
    // The creatures are reset before the assets they were loaded from are given up.
    ResetCreatures();
    world.ReleaseAssets();
    world.EndResult();
    world.ClearNotices();
    board.Kill();
    // With the handle emptied, Board gives null from now on.
    board = TaskHandle();
    // After a normal ending ChangeState has already stopped the music and the handle is 0; this
    // covers a mission broken off while running.
    world.StopSound(music);
    music = 0;
    // Only music the mission stopped comes back: a mission ended before it ran leaves the stage's alone.
    if (stageMusicStopped != 0)
        world.RestartStageMusic();
    return true;
}

namespace side_mission {

// Lets the code that asks for a timed mission get one through the base interface, without knowing
// this class. Each call makes a new object and leaves it to the caller.
class TimedMissionMaker final : public SideMissionPlayMaker {
public:
    SideMissionPlay* MakeTimedMission() override { return new SideMissionGame(); }
};

// Lives as long as the program, so the pointer registered below stays valid.
TimedMissionMaker g_timedMissionMaker;

} // namespace side_mission

// Has to run before a timed mission is asked for, since it is what registers the maker.
void InstallSideMissionGame()
{
    SetSideMissionPlayMaker(&g_timedMissionMaker);
}
