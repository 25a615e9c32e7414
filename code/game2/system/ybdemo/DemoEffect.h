#pragma once
// The cut-scene's effect emitters (kind 6): one entry per child of the parts' "EFFECT" node. While an
// emitter's switch channel (9) is on, its effect is spawned once with the number and parameters its track
// carries and the effect list embedded in the cut-scene list; when the switch goes off, its effects end.
#include <cstdint>

#include "game2/system/ybdemo/DemoObject.h"

#include "game2/effect/EffectSpawnList.h"

class AnimInstance;
class RslTable;

// An emitter is an effect record of the spawn list: its track, channels 0 to 8 as translation, rotation and
// scale, its 8-character name as the code, its spawned mark and its resource list (the first table of the
// list's "<emitter>.RSL", or null).
using DemoEmitter = EffectRecord;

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

    EffectSpawnList* spawnList; // owned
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
