#pragma once
// Camera shakes: fourteen shake motions from the global archive ("VIBA00000.GA2" to "VIBA00013.GA2", channels
// 0-2 a translation, 3-5 rotation angles) and five slots that play them. Each frame the active slots jolt
// the view the player camera hands out (never its working view, so shakes do not accumulate). The player
// camera owns the one set of the game; its load and release go with the player camera's. Main thread only.
#include <cstdint>

#include "game2/camera/CameraLookAt.h"
#include "game2/camera/CameraShake.h"

class AnimInstance;
class Motion;

struct CameraShake {
    AnimInstance* instance = nullptr; // null: a free slot
    float amplitude = 1.0f;
    uint8_t attenuated = 0; // the amplitude follows the distance to source
    float nearAmplitude = 1.0f;
    float farAmplitude = 1.0f;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    Vec4 source = {0.0f, 0.0f, 0.0f, 1.0f};

    // The same operations on the player camera's set (PlayerCameraShakes).
    static int32_t Start(int32_t number, bool loop, float amplitude);
    static int32_t StartAt(float nearAmplitude, float farAmplitude, float nearDistance, float farDistance,
                           const Vec4& source);
    static bool Stop(int32_t slot);
    static void StopAll();
};

class CameraMotionSet final : public CameraShakeLink {
public:
    static constexpr int32_t kMotions = 14;
    static constexpr int32_t kSlots = 5;
    // The shake that StartAt plays.
    static constexpr int32_t kDistanceShake = 5;

    CameraMotionSet() = default;
    CameraMotionSet(const CameraMotionSet&) = delete;
    CameraMotionSet& operator=(const CameraMotionSet&) = delete;

    // Each shake motion from the loaded global archive, converted in place; one that is missing or does not
    // convert stays null. The number of motions loaded.
    int32_t Load();
    // Every slot stopped; the motions handed to the frame-delayed release (30 frames).
    void Release();

    // Plays shake number (0-13) in the first free slot with an amplitude drawn from [0.85, 1.15) x the one
    // asked: the slot, or -1 when every slot is busy or the shake's motion is missing (the slot stays free).
    int32_t Start(int32_t number, bool loop, float amplitude);
    // Shake 5 once, its amplitude falling from nearAmplitude (each end drawn as Start draws) inside
    // nearDistance of source to farAmplitude beyond farDistance; the slot or -1.
    int32_t StartAt(float nearAmplitude, float farAmplitude, float nearDistance, float farDistance,
                    const Vec4& source);
    // False for a slot outside 0-4 or a free one.
    bool Stop(int32_t slot);
    void StopAll();
    // Steps every active slot (a slot whose animation ended frees itself) and adds their translations, along
    // the view's axes and never through a wall, and their rotations to view, which the player camera has
    // just copied from its working view.
    void Apply(CameraLookAt& view);

    // Motion events' shakes: not looping.
    void StartShake(int32_t number, float amplitude) override { Start(number, false, amplitude); }

    Motion* motions[kMotions] = {};
    CameraShake slots[kSlots];

private:
    void Free(CameraShake& slot);
    // amplitude x [0.85, 1.15) from the 15-bit runtime random number.
    static float Jittered(float amplitude);
};

// The player camera's set, the one the motion events start shakes on.
CameraMotionSet& PlayerCameraShakes();
