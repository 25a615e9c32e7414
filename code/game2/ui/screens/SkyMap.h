#pragma once
// The town's travel view. Opened at a destination, the camera lifts off from where it looks, climbs through
// the cloud layer (speed blur, the stage in sky mode with its own fog) into a view 5000 above the
// destination's camera node, and the menu lists the unlocked destinations; the view follows the highlighted
// one, and choosing one glides onto it (state 3, reported once settled). The descent waits in the sky until
// more than three high-detail areas around the landing point have loaded, then comes down through the
// clouds to the landing view (state 5).
//
// Destinations are numbered 1 to 37; each has an unlock event bit (none for 16, always listed), a name text,
// a picture and a colour group, and two town-model nodes: its camera node and its marker node. One sky map
// lives with the town stage. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Model;
class rSkyMapMenu;

struct SkyDestination {
    int32_t unlockBit;   // -1: always listed
    int32_t nameText;    // entry of the built-in interface texts
    int32_t picture;     // 0..29
    int32_t colourGroup; // 0 gold with a star, 1 blue, 2 green, 3 red
};

class SkyMap {
public:
    static constexpr int32_t kDestinations = 37;
    static constexpr float kSkyHeight = 5000.0f;
    static constexpr float kHeightScale = 5000.0f;
    static constexpr float kCloudHeight = 2000.0f;
    static constexpr float kFadeSpan = 1000.0f;
    static constexpr uint32_t kTint = 0x1E8200FFu;
    static constexpr uint32_t kColours[4] = {0xFFCD12FFu, 0x2828FFFFu, 0x00BE00FFu, 0xBE0000FFu};

    enum State : int32_t { kIdle = 0, kRising = 1, kChoosing = 2, kChosen = 3, kDescending = 4, kDone = 5 };

    // The destination's record; null outside 1..37.
    static const SkyDestination* Destination(int32_t number);
    // The destination's camera and marker node names in the town model.
    static void NodeNames(int32_t number, char (&camera)[9], char (&marker)[9]);
    // The picture's name in the language, "2x_" + its name + the language's suffix.
    static void PictureName(int32_t picture, int32_t language, char (&name)[32]);

    // At stage start: the speed blur, the town-stage and low-detail nodes of the model, the menu task.
    void Init(Model* stageModel);
    // Kills the speed blur and the menu and stops the lift-off sound.
    void Release();
    // Only in states 0 and 5, for a destination whose nodes the town has; false otherwise, nothing changed.
    bool Open(int32_t destination);
    void SelectDestination(int32_t number);
    void StartDescent(const Vec3& landingEye, const Vec3& landingTarget);
    bool IsDestinationReached() const { return state == kChosen && moving == 0; }
    void Update();
    // The menu chose destination number: state 3 with the lift-off sound, the flight to it.
    void Choose(int32_t number);

    int32_t state = kIdle;
    int32_t townStage = -1;
    int32_t townLow = -1;
    float progress = 0.0f;
    float rate = 0.0f;
    Vec3 eye{};
    Vec3 target{};
    Vec3 endEye{};
    Vec3 endTarget{};
    Vec3 startEye{};
    Vec3 startTarget{};
    Vec3 landingEye{};
    Vec3 landingTarget{};
    float heightOffset = 0.0f;
    float blend = 1.0f;
    float blendDistance = 1.0f;
    Vec3 offsetFrom{};
    Vec3 offsetTo{};
    Vec3 offsetUsed{};
    uint8_t moving = 0;
    float cloudFade = 0.0f;
    int32_t destination = 0;
    int32_t cameraNode = -1;
    int32_t markerNode = -1;
    int32_t followDelay = 0;
    rSkyMapMenu* menu = nullptr;
    uint8_t descentStarted = 0;
    uint8_t inSky = 0;
    int32_t savedFog[7] = {};
    uint32_t liftOffSound = 0;
    uint32_t ambientSound = 0;
    uint32_t townMusic = 0;
    float markerScale = 1.0f;
    float pulsePhase = 0.0f;

private:
    // The cloud factor of the climb and the descent.
    float CloudFactor() const;
    bool TakeNodes(int32_t number, int32_t* camera, int32_t* marker, Vec3* offset);
    void AfterStep();
};

// The town stage's sky map while it exists, else null.
SkyMap* CurrentSkyMap();
