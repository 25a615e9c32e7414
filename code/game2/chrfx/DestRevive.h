#pragma once
// The flash over a boss's body when it revives: 200 dark red sparks cling to the lines between the bones of
// its skeleton and follow the animation while the model darkens; at 20 clock frames the sparks turn pale
// yellow and the model's colours come back; streaks of light rise from the waist every fourth frame; from
// 160 frames on, once the first spark is fully lit, everything fades out and the effect ends itself. The
// model is the boss's: it keeps it alive while the effect runs, and keeps whatever tint the effect last gave
// it. Game thread only.
#include <cstdint>

#include "game2/chrfx/CharEffectTask.h"

class Model;
class ModelNode;

class DestRevive final : public CharEffectTask {
public:
    static constexpr int32_t kClassIndex = 79;
    static constexpr int32_t kSparks = 200;
    static constexpr int32_t kStreaks = 60;
    static constexpr int32_t kBones = 16;
    static constexpr int32_t kPairs = 17;
    // Clock counters (1/100 frame): the turn to pale colours, and the earliest fade-out.
    static constexpr uint32_t kRecolourCounter = 2000;
    static constexpr uint32_t kStopCounter = 16000;

    // The bones in their order: "HEAD", "NECK", "SHOLDERL", "SHOLDERR", "ELBOWL", "ELBOWR", "WRISTL",
    // "WRISTR", "SPINEB", "WAIST", "HIPL", "HIPR", "KNEEL", "KNEER", "ANKLEL", "ANKLER".
    static const char* const kBoneNames[kBones];
    // Pair p as indices into the bones: first bone, second bone. Spark i lies on pair i mod 17.
    static const int32_t kBonePairs[kPairs][2];

    static DestRevive* Create(Model* model);

    // Textures and layers, the sparks placed on the bones, the model's tint to dark started; false (nothing
    // set) when a batch was set up already.
    bool SetUp(Model* model);
    // The fade-out: sparks over 60 frames, streaks over 20; once, later calls do nothing.
    void Stop();
    // Every spark on its pair's line: second bone + (first - second) x its factor. Pairs with a bone the
    // model lacks leave their sparks where they are.
    void PlaceOnBones();
    // A streak rises from the waist node in the sparks' current colour; nothing without the node or a free
    // streak.
    void EmitStreak();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // The model's tint as a colour fade of its own, channels 0 to 255.
    struct Tint {
        uint16_t counter = 0;
        uint16_t length = 0;
        float step[4] = {};
        float target[4] = {};
        float current[4] = {};
        uint8_t fading = 0;
    };

    Model* model = nullptr;
    ModelNode* bones[kBones] = {};
    EffectQuadLayer<kSparks> sparks;
    float sparkFactor[kSparks] = {};
    EffectQuadLayer<kStreaks> streaks;
    Tint tint;
    uint8_t stopped = 0;
    uint8_t recoloured = 0;

private:
    DestRevive() : CharEffectTask(kClassIndex) {}
    void StartTint(const float target[4], float stepFactor);
};
