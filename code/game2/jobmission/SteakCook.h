#pragma once
// The steak job's cook behind the grill and the kitchen around him: the cook's poses, his fetching of the
// raw steak (50 frames after the job asks for it the steak is put out), and the kitchen's background, burner
// strip and two small animations. Positions are job coordinates. Main thread only.
#include <cstdint>

#include "game2/system/minigame/SpriteAnim.h"

class SteakCook final : public SpriteAnim {
public:
    enum Pose : int32_t { kIdle = 0, kFetch = 1, kReady = 2, kGrill = 3, kServe = 4, kSpare = 5, kHit = 6 };
    // Requests the job makes: 1 fetch the steak; the cook answers 2 once it is out.
    enum Request : int32_t { kNoRequest = 0, kFetchRequest = 1, kSteakOut = 2 };
    static constexpr int32_t kFetchFrames = 50;

    // Shows the pose; a pose already shown keeps running.
    void SetPose(int32_t pose);
    // One frame: a fetch request turns into the steak being out after 50 frames; true on that frame.
    bool Step();

    int32_t pose = -1;
    int32_t request = kNoRequest;
    int32_t fetchTimer = 0;
};

// The kitchen: the stage's background over the play field, the burner strip and two small animations.
class SteakKitchen final : public SpriteAnim {
public:
    // The stage's background and the sheet of steaks and burners; burners = stage + 1.
    void Build(GameTexture* background, GameTexture* steaks, int32_t burners);
    void Step();
    void DrawKitchen();

    GameTexture* steakSheet = nullptr;
    int32_t burnerCount = 1;
    SpriteAnim pot, pan;
};
