#pragma once
// The cut-scene's effect emitters (kind 6): one entry per child of the parts' "EFFECT" node. While an
// emitter's switch channel (9) is on, its effect is spawned once with the number and parameters its track
// carries and the effect list embedded in the cut-scene list; when the switch goes off, its effects end.
#include <cstdint>

#include "game2/system/ybdemo/DemoObject.h"

class AnimInstance;
class EffectSpawnList;
class RslTable;
struct AnimTrack;

// The entry the effect spawn list reads: the effect number and parameters of the emitter's track.
struct DemoEmitter {
    AnimTrack* track;
    void* spawned;
    int32_t effectNumber; // channel 0
    float parameters[8];  // channels 1 to 8
    uint32_t key[2];      // the emitter's 8-character name
    uint8_t flag;
    uint8_t spawnedFlag;
    RslTable* resources; // the first table of the list's "<emitter>.RSL", or null
};

class DemoEffect final : public DemoObject {
public:
    static constexpr int32_t kSwitchChannel = 9;

    DemoEffect(Motion* motion, RslTable* list);
    ~DemoEffect() override;

    void Seek(float time) override;
    void SetPartData(Motion* motion) override;
    void Update() override;

    // The emitter entry whose name is the 8-character key; null when none.
    DemoEmitter* FindEntry(const char* key);

    EffectSpawnList* spawnList;
    int32_t emitterCount = 0;
    Motion* parts[2] = {nullptr, nullptr};
    AnimInstance* animation = nullptr;
    DemoEmitter* emitters = nullptr;
    int32_t playSlot = 0;
    int32_t afterBind = 10; // 10: bound, go on to state 2; 9: no "EFFECT" node
    RslTable* list;

private:
    bool Bind();
    void StepEmitters();
    void EndEmitters();
};
