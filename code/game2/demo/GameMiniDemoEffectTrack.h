#pragma once
// The mini-demos' effect tracks in the running game: an animation instance of the scene motion's "EFFECT"
// node whose children are the records of the element's own effect spawn list, each named by its effect
// code. Deleting it ends the effects before their records go. Main thread only.
#include <cstdint>
#include <vector>

#include "game2/demo/MiniDemoScene.h"
#include "game2/effect/EffectSpawnList.h"

class AnimInstance;

class GameMiniDemoEffectTrack final : public MiniDemoEffectTrack {
public:
    // Null without an "EFFECT" node or when its instance cannot be made.
    static GameMiniDemoEffectTrack* Create(Motion* motion);
    ~GameMiniDemoEffectTrack() override;
    GameMiniDemoEffectTrack(const GameMiniDemoEffectTrack&) = delete;
    GameMiniDemoEffectTrack& operator=(const GameMiniDemoEffectTrack&) = delete;

    int32_t ChildCount() override { return int32_t(records.size()); }
    // Null outside the children.
    const char* ChildName(int32_t child) override;
    bool Channel(int32_t child, int32_t channel, float* value) override;
    void Start(float time) override;
    // Steps the tracks over frames game frames.
    void Advance(float frames) override;
    bool Ended() override;
    void UpdateSpawns() override { spawns.Update(); }
    void Place(int32_t child, const float (&channels)[9]) override;
    void Spawn(int32_t child, Model* defaultModel, RslTable* resources) override;
    void Kill(int32_t child) override;
    void KillAll() override { spawns.KillAll(); }

    // The spawn list's view, for the census and the tests.
    const EffectSpawnList& Spawns() const { return spawns; }

private:
    GameMiniDemoEffectTrack() = default;
    bool IsChild(int32_t child) const { return child >= 0 && child < int32_t(records.size()); }

    AnimInstance* animation = nullptr;
    // Sized once at creation: the spawned effects keep pointers into the records.
    std::vector<EffectRecord> records;
    std::vector<char> names; // 9 characters a child, zero-terminated
    EffectSpawnList spawns;
};
