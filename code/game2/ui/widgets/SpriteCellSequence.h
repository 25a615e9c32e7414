#pragma once
// A looping frame animation of sprite cells at a screen position. The frame list is a table of frames
// ended by a frame with cell index -1; every other frame lasts at least one frame. Playing from a frame
// loops from it through the end marker and back to it until Stop. Main thread only.
#include <cstdint>

#include "game2/ui/widgets/PhaseTimer.h"
#include "game2/ui/widgets/SpriteCell.h"

struct GameTexture;

struct SpriteFrame {
    int32_t cell = -1; // -1 ends the sequence
    int32_t duration = 0; // frames
    float offsetX = 0;
    float offsetY = 0;
};

class SpriteCellSequence {
public:
    static constexpr int32_t kStopped = 0;
    static constexpr int32_t kPlaying = 1;
    static constexpr float kPlayingFrames = 9999.9f;

    SpriteCellSequence(GameTexture** textures, const SpriteCell* cells, const SpriteFrame* frames);

    // Loops from frames[first], shown from the next Update on.
    void Play(int32_t first);
    void Stop();
    // Shows frame: its cell at (x, y) plus the frame's and the cell's offsets in the sequence's colour.
    void SetFrame(const SpriteFrame* frame);
    // Advances the phase time and steps through the frames whose time has passed: a frame stays until the
    // whole frames of the phase time exceed its duration, and the rest carries into the next frame.
    void Update();
    // The current frame's quad while playing.
    void Draw() const;

    PhaseTimer phase;
    GameTexture** textures = nullptr;
    const SpriteCell* cells = nullptr;
    const SpriteFrame* frames = nullptr;
    const SpriteFrame* sequenceStart = nullptr;
    const SpriteFrame* current = nullptr;
    float x = 0;
    float y = 0;
    uint32_t colour = 0xFFFFFFFFu;
    SpriteQuad quad;
};
