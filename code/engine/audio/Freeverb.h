#pragma once
// The sound player's software reverb: eight parallel low-pass-feedback combs and four series all-passes
// per channel (the right channel's lines 23 samples longer), run over float samples before they reach a
// voice. The user values are scaled inside (room size x 0.28 + 0.7, damping x 0.4, wet x 3, dry x 2) and
// read back unscaled. A mode of 0.5 or more freezes the reverb: no new input enters the lines and they
// ring on unchanged.
#include <cstdint>

#include "engine/audio/AudioEffect.h"

class Freeverb final : public AudioEffect {
public:
    Freeverb(float roomSize, float damping, float wet, float dry, float width, float mode);

    void SetRoomSize(float value);
    void SetDamping(float value);
    void SetWet(float value);
    void SetDry(float value);
    void SetWidth(float value);
    void SetMode(float value);
    float RoomSize() const { return (roomSize - kRoomOffset) / kRoomScale; }
    float Damping() const { return damping / kDampScale; }
    float Wet() const { return wet / kWetScale; }
    float Dry() const { return dry / kDryScale; }
    float Width() const { return width; }
    // 1.0 when frozen, else 0.
    float Mode() const { return mode >= kFreezeMode ? 1.0f : 0.0f; }

    // Room size over damping, in the user's values; 0 without damping, where the quotient has no end.
    float GetTailSeconds() const override;
    // One channel: bytes / 4 frames, the input read as both channels, only the left output written.
    // Otherwise bytes / 8 interleaved left/right frames.
    void Process(const float* input, float* output, uint32_t bytes, const AudioStreamFormat& format) override;
    // The reverb runs in software before the voice: nothing to give the voice.
    int32_t ApplyToVoice(AudioVoice*) override { return 0; }

private:
    static constexpr float kRoomScale = 0.28f;
    static constexpr float kRoomOffset = 0.7f;
    static constexpr float kDampScale = 0.4f;
    static constexpr float kWetScale = 3.0f;
    static constexpr float kDryScale = 2.0f;
    static constexpr float kFreezeMode = 0.5f;
    static constexpr float kInputGain = 0.015f;
    static constexpr uint32_t kCombs = 8;
    static constexpr uint32_t kAllPasses = 4;
    static constexpr uint32_t kStereoSpread = 23;
    static constexpr uint32_t kCombLengths[kCombs] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr uint32_t kAllPassLengths[kAllPasses] = {556, 441, 341, 225};

    struct Comb {
        float* buffer;
        uint32_t length;
        uint32_t position;
        float filterStore;
    };
    struct AllPass {
        float* buffer;
        uint32_t length;
        uint32_t position;
    };

    ~Freeverb() override = default;
    void Update();
    // One channel's combs and all-passes over one input value.
    static float Run(Comb* combs, AllPass* allPasses, float input, float feedback, float damp);

    float roomSize;
    float damping;
    float wet;
    float dry;
    float width;
    float mode;
    float wet1 = 0.0f;
    float wet2 = 0.0f;
    float feedback = 0.0f;
    float damp = 0.0f;
    float inputGain = 0.0f;
    Comb combs[2][kCombs];
    AllPass allPasses[2][kAllPasses];
    // Every line of both channels, one after another; zero at creation.
    float lines[2 * (1116 + 1188 + 1277 + 1356 + 1422 + 1491 + 1557 + 1617 + 556 + 441 + 341 + 225) +
                (kCombs + kAllPasses) * kStereoSpread] = {};
};
