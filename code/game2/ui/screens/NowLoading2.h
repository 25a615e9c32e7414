#pragma once
// The second loading screen: a freeze frame that cross-fades with the full-screen black plane. Style 1
// freezes the old scene's last frame, fades it in over time 2 and covers with the black plane; style 0
// covers with the plane at once. Covered, it waits in state 6 for Finish; style 0 then freezes the new
// scene's first frame, uncovers and fades the frame out over time 1, style 1 only uncovers over time 2;
// then it kills itself. The screen transitions of kinds 8 and 9 make it; at most one lives at a time,
// reached through Instance() from creation to its on-kill step. Its 640 x 480 capture target is a class
// resource made by the registry's load request. Main thread only.
#include <cstdint>

#include "game2/system/task/Task.h"

struct GameTexture;

class NowLoading2 final : public Task {
public:
    static constexpr int32_t kRegistryEntry = 49;
    static constexpr int32_t kCovered = 6;

    // Null when one exists. Times in 1/6000 s.
    static NowLoading2* Create(int32_t style, int32_t time1, int32_t time2);
    static NowLoading2* Instance();
    // True while one exists outside its covered state 6.
    static bool IsActive();

    // Starts the ending (state 7 for style 0, 8 for style 1); true.
    bool Finish();

    static bool LoadRequest();
    static bool LoadPoll();
    static void Unload();
    static GameTexture* Capture();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    float level = 1.0f;
    int32_t time1 = 0;
    int32_t time2 = 0;
    int32_t style = 0;
    int32_t captured = 0;
    int32_t state = 1;

private:
    NowLoading2();
    void Cover();
};
