#pragma once
// The heads of the stage's traffic-light models, one per node of each registered model, and the
// signal-light objects bound to them. The stage set-up registers its model, the stage's teardown clears the
// registry; a signal-light object binds itself when it receives its stage node and unbinds when it shuts
// down. A head's state starts at 0 (no lamp) and nothing here changes it, so a bound object's lamps are
// concealed. Main thread only.
#include <cstdint>

#include "game2/menu/NameTableEntry.h"

class Model;
class SignalLight;
struct ModelNode;

struct SignalLightHead {
    NameTableEntry entry; // its name: the first 8 characters of the node's name
    ModelNode* node = nullptr;
    int32_t kind = 0;  // 0 two lamps, 1 three lamps
    uint8_t group = 0; // 0 or 1
    int32_t state = 0; // 0 none, 1 lamp "b", 2 lamp "y", 3 lamp "r"
    SignalLight* owner = nullptr;
    ModelNode* lamps[4] = {}; // by state; state 0 has none
    uint8_t lit[4] = {};
};

struct SignalLightModel {
    Model* model = nullptr; // null: the entry is free
    int32_t capacity = 0;
    int32_t headCount = 0;
    SignalLightHead* heads = nullptr;
};

class SignalLightRegistry {
public:
    static constexpr int32_t kMaxModels = 300;

    // Phase 0 with a fresh random phase duration.
    SignalLightRegistry();
    ~SignalLightRegistry();
    SignalLightRegistry(const SignalLightRegistry&) = delete;
    SignalLightRegistry& operator=(const SignalLightRegistry&) = delete;

    // The first free entry takes model with one head per node of the model's node list, up to headCount;
    // nothing is stored when all entries are taken or model is null.
    void Register(Model* model, int32_t headCount);
    // The head made from the object's stage node takes the object and its lamps; each lamp is lit and
    // shown when its number equals the head's state, otherwise unlit and concealed.
    void BindObject(SignalLight* object);
    // The first head the object owns lets it go.
    void UnbindObject(SignalLight* object);
    // With models registered: every entry freed, phase and phase time 0, a new phase duration.
    void Clear();

    int32_t Count() const { return count; }
    const SignalLightModel& Entry(int32_t index) const { return models[index]; }
    float PhaseDuration() const { return phaseDuration; }

private:
    static float DrawPhaseDuration();
    static void Free(SignalLightModel& entry);

    int32_t phase = 0;
    float phaseDuration = 0.0f;
    float phaseTime = 0.0f;
    int32_t count = 0;
    SignalLightModel models[kMaxModels];
};

// The one registry of the program.
SignalLightRegistry& SignalLights();
