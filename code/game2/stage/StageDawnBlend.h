#pragma once
// The night-to-morning blend of a boss arena, which its boss sets every frame as the fight goes on:
// t = 0 is night, 1 morning (held to that range). The stage model's "SHADOW1" node and the sky's
// "MORNING" node fade in as the sky's "NIGHT" node fades out; the fog thins and warms; the first three
// directional lights of the stage's light table and the lighting's colour entry 0 move from their night to
// their morning colours. Main thread only.
#include <cstdint>

class Model;

// The colour of the blend (bytes red, green, blue, alpha), each channel night x (1 - t) + morning x t,
// truncated.
struct DawnColour {
    uint8_t rgba[4];
};
DawnColour BlendDawnColour(const uint8_t (&night)[4], const uint8_t (&morning)[4], float t);

// stageModel and sky may be null: their nodes are then left alone.
void BlendMorningNight(float t, Model* stageModel, Model* sky);
