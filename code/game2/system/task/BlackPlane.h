#pragma once
// The full-screen fade: a plane of one colour over the whole 854 x 480 virtual screen whose opacity runs
// from 0 to 1 or back over a given time, slowing with the game time scale. The game flow starts fades
// toward black or white and waits for the done flag. Starts done and clear, so nothing is drawn before the
// first fade; a fade toward opaque keeps the screen covered until a fade toward clear has ended. The game's
// sound fades with it: each update that finds the cover changed by a 1/255 step sets the master fade to
// 1 - cover.
#include <cstdint>

#include "game2/system/task/Task.h"

class BlackPlane : public Task {
public:
    BlackPlane();

    // Fades toward full cover (towardOpaque 1) or toward clear over duration (1/6000 s), from the current
    // level; a duration of 0 or less jumps to the end. Returns the new done flag.
    bool Start(uint8_t towardOpaque, int32_t duration);
    // Fades toward full cover or clear by rate per frame at time scale 1.
    void StartAtRate(uint8_t towardOpaque, float rate);
    void SetColour(uint32_t colour) { colour_ = colour; }
    // A value the transition that started the fade leaves with the plane.
    void SetStoredValue(int32_t value) { storedValue_ = value; }
    int32_t StoredValue() const { return storedValue_; }
    uint8_t IsDone() const { return done_; }
    float Level() const { return level_; }

    void Update() override;
    void Draw() override;

    // The class loaders of the registry record: nothing to load, done on the second poll.
    static bool LoadRequest();
    static bool LoadPoll();
    static bool ReleaseRequest();
    static bool ReleasePoll();

private:
    void FadeSoundWithCover();

    uint8_t towardOpaque_ = 0;
    uint8_t done_ = 1;
    float level_ = 0;
    float rate_ = 0.1f;      // level per frame at time scale 1
    uint32_t colour_ = 255;  // 0xRRGGBBAA; the level replaces the alpha when drawn
    int32_t storedValue_ = 0;
    int32_t soundCover_ = 0; // the cover in 1/255 steps last passed to the sound
};

// The draw slot of the stage's screen effects (bloom, colour flashes).
class Bloom : public Task {
public:
    Bloom();
    void Draw() override;
};

Task* CreateBlackPlane();
Task* CreateBloom();
