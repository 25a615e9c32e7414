#pragma once
// The massage's input step: the main stick drives the cat's and the player's stroke motions frame by frame
// and counts strokes. Modes 2 and 3 move the stick along x or y: the frame follows the stick and every
// two full stick widths travelled count a stroke. Modes 0 and 1 turn the stick in a circle, one way each:
// the frame follows the stick's angle and every half turn the bout's way counts a stroke; turning the
// other way, or holding still, changes nothing. The sums carry over bouts; only a counted stroke clears
// them. Main thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

class CatStrokeInput {
public:
    enum Mode : int32_t { kTurnA = 0, kTurnB = 1, kAlongX = 2, kAlongY = 3 };
    static constexpr float kStickMax = 127.0f;
    static constexpr float kStickZero = 0.01f;
    static constexpr float kTurnFrames = 12000.0f;

    // The motion frame a stick value gives along the mode's axis (modes 2 and 3), not clamped.
    static float AxisFrame(int32_t mode, float stickX, float stickY);

    // One update of a bout: the stick as the pad layer leaves it. False when the step ended without moving
    // the motions (a result is on screen, or a turn went the wrong way or nowhere); otherwise *frame is
    // what both models' motion slot 0 shows now.
    bool Step(int32_t mode, float stickX, float stickY, bool resultShown, float* frame);
    // A bout has ended: its stroke count starts again; the sums stay.
    void EndBout() { strokes = 0; }

    Vec4 previous = {};
    Vec4 current = {};
    float linearSum = 0.0f;
    float circularSum = 0.0f;
    int32_t strokes = 0;
};

// The strokes a bout asks for: a random 10..15 (random is any non-negative draw), halved once more than
// ten bouts are complete, then scaled down by the cat's mood (1 - mood / 100), each step truncated.
int32_t CatBoutStrokes(int32_t random, int32_t boutsDone, int32_t mood);
