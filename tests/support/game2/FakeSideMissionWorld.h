/*
 * Lets a test drive the mission through plain public fields: the test writes the inputs, and the
 * mission's calls read them or add to counters and lists. Some calls shape later answers: an added
 * object's number is the key its actor is looked up by, starting a motion clears the ended flag,
 * and a played sound stays live until it is stopped. No time passes in here, so a motion ends only
 * when the test sets the flag. The destructor passes null, so the lifetimes of two instances must
 * not overlap.
 */
#pragma once
// The timed side mission's view of the game, kept by the test: whether its data loads, the common-object
// table (full when asked; the test puts the actors of the entries), the creatures that strike, the player,
// the pad, and the progress record's bits and best total. It remembers what the mission did: registered
// objects, spawns, holds and drops, the player's motions, guide openings and closings, banners, sounds
// played and stopped, money paid and the fade. Installs itself while it lives.
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game2/enemy/simple/WildCreature.h"
#include "game2/jobmission/SideMissionWorld.h"

class FakeSideMissionWorld final : public SideMissionWorld {
public:
    struct Added {
        int32_t variant;
        int32_t objectClass;
        Vec3 at;
        Vec3 rotation;
    };

    FakeSideMissionWorld() { SetSideMissionWorld(this); }
    ~FakeSideMissionWorld() { SetSideMissionWorld(nullptr); }
    // Copying is barred because a copy's destructor would also pass null, while the first object
    // was still in use.
    FakeSideMissionWorld(const FakeSideMissionWorld&) = delete;
    FakeSideMissionWorld& operator=(const FakeSideMissionWorld&) = delete;

    bool LoadAssets() override
    {
        // Counted before the answer, so failed loads are included.
        ++loads;
        return assetsPresent;
    }
    void ReattachHand() override { ++reattached; }
    void ReleaseAssets() override { ++assetReleases; }
    void DrawSpotMarker(const Vec3& at) override { markers.push_back(at); }

    int32_t AddCommonObject(int32_t variant, int32_t objectClass, const Vec3& at, const Vec3& rotation) override
    {
        // A refused object leaves no record, so the list holds only objects that got a number.
        if (tableFull)
            return -1;
        added.push_back({variant, objectClass, at, rotation});
        // The number is the index in the list: the first object gets 0, the third gets 2. A test
        // puts an actor into the map under that same number.
        return int32_t(added.size()) - 1;
    }
    ManagedActor* CommonObjectActor(int32_t entry) override
    {
        // Null until the test has put an actor there, even for an object that was added.
        const auto found = actors.find(entry);
        return found != actors.end() ? found->second : nullptr;
    }
    bool StageReady() override { return stageReady; }
    float TimeScale() override { return timeScale; }
    void SpawnCreature(WildCreature& creature, int32_t kind) override
    {
        // The address is kept, not a copy, so the creature must outlive any reading of the list
        // through it. The fields set below are what mission code sees of the spawn.
        spawned.push_back({&creature, kind});
        creature.active = 1;
        creature.creatureKind = kind;
        creature.state = WildCreature::kAppearing;
    }
    bool CreatureStrikes(WildCreature& creature) override
    {
        // The startled mark is cleared on each question, whatever the answer turns out to be.
        creature.startled = 0;
        return strikers.count(&creature) != 0;
    }
    void HoldCreature(WildCreature& creature) override
    {
        // Only one creature is remembered as hanging. Holding a second replaces the first here but
        // leaves the first one's state as it was.
        creature.state = WildCreature::kHeld;
        hanging = &creature;
    }
    void DropCreature(WildCreature& creature) override
    {
        // A drop ends the creature's activity without touching its state. The hanging pointer is
        // cleared only if it is this creature, so dropping another keeps the held one.
        creature.active = 0;
        dropped.push_back(&creature);
        if (hanging == &creature)
            hanging = nullptr;
    }
    void ResetCreature(WildCreature& creature) override
    {
        // Unlike a drop, this leaves the creature active and out of the dropped list.
        creature.state = WildCreature::kFrozen;
        if (hanging == &creature)
            hanging = nullptr;
    }

    Vec3 PlayerPosition() override { return playerAt; }
    float PlayerYaw() override { return playerYaw; }
    void SetPlayerYaw(float yaw) override { playerYaw = yaw; }
    void PlayPlayerMotion(int32_t motion, bool byName) override
    {
        playerMotions.push_back({motion, byName});
        // The mission sees the motion as running from here until the test sets the flag again.
        motionEnded = false;
    }
    bool PlayerMotionEnded() override { return motionEnded; }
    float PlayerMotionFrame() override { return motionFrame; }
    void ClearPlayerEventMotion() override { ++eventMotionClears; }
    void SetPlayerControl(bool on) override { control = on; }
    void SetAltStance(bool on) override { altStance = on; }
    // Only whether a target was given is kept, not its position.
    void SetLookAt(const Vec3* target) override { lookAt = target != nullptr; }
    void AddMoney(int32_t amount) override
    {
        // Added in 64 bits so that the sum can't overflow before it is clamped. With the default
        // limit, 9999990 plus 50 gives 10000040 and is stored as 9999999; 20 minus 50 is stored as
        // 0.
        const int64_t sum = int64_t(money) + amount;
        money = int32_t(std::clamp<int64_t>(sum, 0, moneyLimit));
    }
    int32_t Money() override { return money; }
    void StopBladeHum() override { ++bladeHumStops; }

    bool ActionPressed() override { return actionPressed; }
    bool ConfirmPressed() override { return confirmPressed; }
    bool FlickMade() override { return flick; }

    void OpenGuide(int32_t layout) override { guide.insert(layout); }
    void CloseGuide(int32_t layout) override { guide.erase(layout); }
    void HideGuide() override { guide.clear(); }
    void ShowAllElements() override { ++elementsShown; }
    void ClearNotices() override { ++noticeClears; }
    void StartResult(int32_t kind) override { results.push_back(kind); }
    void EndResult() override { ++resultEnds; }

    uint32_t PlaySound(int32_t sound, int32_t category) override
    {
        sounds.push_back(sound);
        // Taken after the push, so the first handle is 1 and 0 is not handed out. The list keeps
        // stopped sounds too, so playing and stopping don't lead to a reused handle.
        const uint32_t handle = uint32_t(sounds.size());
        live[handle] = sound;
        return handle;
    }
    void StopSound(uint32_t handle) override
    {
        const auto found = live.find(handle);
        // An unknown or already stopped handle is ignored, so stopping twice records one stop.
        // What is recorded is the sound's number, not the handle.
        if (found == live.end())
            return;
        stopped.push_back(found->second);
        live.erase(found);
    }
    bool SoundPlaying(uint32_t handle) override { return live.count(handle) != 0; }
    void StopStageMusic() override { ++stageMusicStops; }
    void RestartStageMusic() override { ++stageMusicRestarts; }

    bool EventBit(int32_t n) override { return bits.count(n) != 0; }
    void SetEventBit(int32_t n, bool on) override
    {
        if (on)
            bits.insert(n);
        else
            bits.erase(n);
    }
    int32_t BestTotal() override { return best; }
    // Only a higher total replaces the best: with 300 kept, an offer of 250 changes nothing and
    // 320 becomes the new best.
    void OfferBestTotal(int32_t total) override { best = std::max(best, total); }
    void StartFadeOut() override { ++fades; }

    bool IsLive(int32_t sound) const
    {
        // Searched by sound number because the same sound can be live under several handles.
        for (const auto& [handle, id] : live) {
            if (id == sound)
                return true;
        }
        return false;
    }
    // Looks at the whole history, so a sound that has since been stopped still counts.
    bool Played(int32_t sound) const { return std::count(sounds.begin(), sounds.end(), sound) != 0; }

    // What the test sets.
    bool assetsPresent = true;
    bool tableFull = false;
    std::map<int32_t, ManagedActor*> actors;
    bool stageReady = true;
    float timeScale = 1.0f;
    std::set<WildCreature*> strikers;
    Vec3 playerAt = {};
    float playerYaw = 0.0f;
    // Starts true, so the player counts as done with motions before the first one is played.
    bool motionEnded = true;
    float motionFrame = 0.0f;
    int32_t money = 0;
    int32_t moneyLimit = 9999999;
    bool actionPressed = false;
    bool confirmPressed = false;
    bool flick = false;
    std::set<int32_t> bits;
    int32_t best = 0;

    // What the mission did.
    int32_t loads = 0;
    int32_t reattached = 0;
    int32_t assetReleases = 0;
    std::vector<Vec3> markers;
    std::vector<Added> added;
    std::vector<std::pair<WildCreature*, int32_t>> spawned;
    WildCreature* hanging = nullptr;
    std::vector<WildCreature*> dropped;
    std::vector<std::pair<int32_t, bool>> playerMotions;
    int32_t eventMotionClears = 0;
    bool control = true;
    bool altStance = false;
    bool lookAt = false;
    int32_t bladeHumStops = 0;
    std::set<int32_t> guide;
    int32_t elementsShown = 0;
    int32_t noticeClears = 0;
    std::vector<int32_t> results;
    int32_t resultEnds = 0;
    std::vector<int32_t> sounds;
    std::map<uint32_t, int32_t> live;
    std::vector<int32_t> stopped;
    int32_t stageMusicStops = 0;
    int32_t stageMusicRestarts = 0;
    int32_t fades = 0;
};
