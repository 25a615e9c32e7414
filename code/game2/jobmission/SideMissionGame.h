#pragma once
// The timed side mission: for the countdown task's two minutes the player catches the creatures that come
// out of the ground around him, while each can strike and poison him; a poisoned player must reach one of
// seven cure spots (each good once) before his poison time runs out. The mission registers 21 creatures
// (entry 20 the special one) and 7 cure-spot objects in the common-object table, and creates the score
// board (ScorpInter) that shows the poison gauge while it runs and the tally when it ends.
// States: 0 loading, 1 start banner, 2 running, 3 poisoned out, 4 time up, 5 ended (tally), 6 finished.
// Times in 1/6000 s, counted down by 100 times the game time scale a frame. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/simple/WildCreature.h"
#include "game2/jobmission/ScorpInter.h"
#include "game2/ui/hud/SideMiMn.h"

class SideMissionWorld;

// The mission object as its countdown task drives it: Load until it answers true, ChangeState between
// states, Update while running, Draw in every state but 0, the hooks while ended, Release before deletion.
class SideMissionGameBase : public SideMissionPlay {
public:
    ~SideMissionGameBase() override = default;

    virtual bool Load() { return true; }
    virtual bool Release() { return true; }
    virtual void Update() {}
    void Draw() override {}
    virtual void DrawHook() {}
    virtual void EndedHook() {}
    virtual void ResultHook() {}
    // Stores the state; entering 2 starts the mission music (the stage music stopped), 3 and 4 stop it and
    // start their result banners and set event bit 873 (4 with a catch only).
    virtual void ChangeState(int32_t next);

    // The countdown task's view.
    bool Ready() final { return Load(); }
    void UpdateRunning() final { Update(); }
    void UpdateFinishing() final { EndedHook(); }
    void DrawFinishing() final { ResultHook(); }
    int32_t State() const final { return state; }
    void SetState(int32_t next) final { ChangeState(next); }

    static constexpr int32_t kMissionMusic = 115;
    static constexpr int32_t kClearedBit = 873;

    int32_t state = 0;
    uint32_t music = 0;
    uint8_t stageMusicStopped = 0;

protected:
    // Whether any creature was caught; the base knows of none.
    virtual bool AnyCatch() const { return false; }
    SideMissionWorld& world;
    explicit SideMissionGameBase(SideMissionWorld& missionWorld) : world(missionWorld) {}
};

class SideMissionGame final : public SideMissionGameBase, public WildCreatureOwner {
public:
    static constexpr int32_t kCreatures = 21;
    static constexpr int32_t kSpecialEntry = 20;
    static constexpr int32_t kSpots = 7;
    static constexpr int32_t kKinds = 5;
    static constexpr int32_t kCreatureClass = 45;
    static constexpr int32_t kSpotClass = 1000;
    static constexpr int32_t kSpotVariant = 300;
    static constexpr int32_t kSpawnInterval = 6000;
    static constexpr float kReachRange = 10.0f;
    static constexpr float kSpotReachSquared = 100.0f;
    static constexpr float kCatchFrame = 2000.0f;
    // Action states.
    static constexpr int32_t kIdle = -1;
    static constexpr int32_t kStung = 0;
    static constexpr int32_t kReaching = 1;
    static constexpr int32_t kCatching = 2;
    static constexpr int32_t kMissed = 3;
    static constexpr int32_t kCuring = 5;
    // Button-guide layouts.
    static constexpr int32_t kGrabPrompt = 4;
    static constexpr int32_t kFlickPrompt = 6;
    // Player motions.
    static constexpr int32_t kStungMotion = 0, kReachMotion = 1, kCatchMotion = 2, kMissMotion = 3, kCureMotion = 5;

    static const Vec3 kSpotPositions[kSpots];

    // Over the world (the program's backend when null).
    explicit SideMissionGame(SideMissionWorld* missionWorld = nullptr);
    // Releases first unless Release has run.
    ~SideMissionGame() override;

    // The first call loads (false, finished at once, when the mission's data is missing); later calls
    // only hang the hand model back and show the display again.
    bool Load() override;
    // Everything the mission took from the player, the display and the stage given back; once only.
    bool Release() override;
    void Update() override;
    void Draw() override;
    void ChangeState(int32_t next) override;

    // The kind a spawn roll (0..100) gives an ordinary creature.
    static int32_t KindOfRoll(int32_t roll);

    // WildCreatureOwner.
    int32_t CreatureCount() override { return kCreatures; }
    WildCreature* Creature(int32_t index) override;

    WildCreature* creatures[kCreatures] = {};
    int32_t creatureEntries[kCreatures];
    ManagedActor* spotObjects[kSpots] = {};
    int32_t spotEntries[kSpots];
    uint8_t spotAvailable[kSpots] = {};
    uint8_t actorsResolved = 0;
    int32_t spawnTimer = 0;
    float reachRange = kReachRange;
    int32_t action = kIdle;
    uint8_t poisoned = 0;
    WildCreature* candidate = nullptr;
    WildCreature* held = nullptr;
    int32_t catches[kKinds] = {};
    int32_t poisonTimer = 0;
    TaskHandle board;
    uint8_t loaded = 0;
    uint32_t poisonSounds[2] = {};
    uint8_t catching = 0;
    uint8_t released = 0;

protected:
    bool AnyCatch() const override;

private:
    ScorpInter* Board() const;
    bool ResolveActors();
    void Spawn();
    void FindCandidateAndStrikes();
    void Sting(WildCreature& creature);
    void Grab();
    // Whether a spot was in reach.
    bool Cure();
    void StepAction();
    bool InReach(WildCreature& creature);
    void StopPoisonSounds();
    void ResetCreatures();
    void TurnPlayerAlong(float dx, float dz);
};

// The countdown task's maker of the timed mission, installed at start-up.
void InstallSideMissionGame();
