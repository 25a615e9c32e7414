#pragma once
// The loading icon: a small spinning mark in the middle of the screen over everything else while data
// loads. Not a task: one set of globals that the game step loads at start-up, steps once per tick and draws
// after the task draw pass. It grows in while shown, shrinks out once removed, spins slowly when idle and
// speeds up while a load is in progress, and can be drawn dimmed. Its show and remove flags are the screen
// transitions' loading-mark pair (shown, and its complement), which the visibility setter writes together.
// Main thread only.
#include <cstdint>

#include "libsrc2/ravav/render/GcTexture.h"

struct LoadingIconState {
    GcTexture icon; // "load\2x_l_icin02.BIN", unrotated, on slot 0; its size sets the icon's
    GcTexture ring; // "load\2x_l_icin01.BIN", with turning coordinates, on slot 1
    uint8_t loaded = 0;
    uint8_t dimmed = 0;
    uint8_t loadInProgress = 0; // set while the game reads its data: the icon spins up
    float scale = 0.0f;         // 0 to 0.5; 0 is invisible
    float angle = 0.0f;         // radians, 0 to 6.28
    float speed = 0.0f;         // radians a tick
};

class LoadingIcon {
public:
    static constexpr float kIdleSpeed = 0.025f;
    static constexpr float kMostSpeed = 1.0f;
    static constexpr float kSpeedUp = 0.0075f;
    static constexpr float kSlowDown = 0.0005f;
    static constexpr float kGrowth = 0.01f;
    static constexpr float kFullScale = 0.5f;
    static constexpr float kTurn = 6.28f;
    static constexpr float kCentreX = 327.0f;
    static constexpr float kCentreY = 240.0f;
    static constexpr float kWidthFactor = 0.8f;
    static constexpr uint8_t kDimmedGrey = 156;

    static LoadingIconState& State();
    // Hidden and not dimmed, both textures bound from the global archive, idle speed; loaded.
    static void Init();
    // The visibility setter: shown sets the show flag and clears the remove flag; hidden the reverse.
    static void SetVisible(bool shown);
    static void SetDimmed(bool on) { State().dimmed = on ? 1 : 0; }
    // The icon's growth, shrinking and spin of one tick.
    static void Update();
    // Nothing while the icon texture is unbound or the scale is 0.
    static void Draw();
    // Texture coordinate set 1 of corner c (0 to 3): the unit square's corner turned by angle about its centre.
    static void RingCoordinate(float angle, int32_t corner, float* u, float* v);
    // Releases nothing (the images are the archive's): forgets the state, as at process start.
    static void Forget();
};
