#pragma once
// The once-per-frame composition of model shadows through the frame buffer's destination alpha. Shadow
// meshes (queued by the node walk, flattened by the shadow projection) and projected shadows (a model
// rendered from the light into its own texture, then projected onto a receiver model) write the shadow
// strength into the destination alpha; one full-screen rectangle of the shadow colour is then blended over
// the picture by it. A shadow colour with alpha 0 therefore shows nothing. Main thread only.
#include <cstdint>

class Model;

namespace ModelShadowPass {

// The light the shadows need is on: the cut-scene light 3 while a cut-scene other than kind 13 runs,
// else the stage light 0.
bool ShadowsEnabled();
// Renders model's projected-shadow texture (with its sharers in view) as seen from the light. Uses the
// frame buffer as scratch space: it must run before the scene is drawn.
void DrawStage(Model* model);
// The composition, after the scene: empties the receiver list and the shadow-mesh queue.
void Draw();
// The frame's receiver list, newest first (linked through the models' nextReceiver).
Model*& Receivers();
// Takes model out of the receiver list (a released model must not be reached through it).
void ForgetReceiver(Model* model);

} // namespace ModelShadowPass

// "#SHADOW_COLOR" r g b a of a parameter text of length bytes that ends at "#EOF" within them: the low byte
// of each value becomes the shadow colour. A text without the key or the marker, or with fewer than four
// numbers after the key, changes nothing.
void ReadShadowColorParams(const char* text, int32_t length);
// 0xRRGGBBAA.
void SetShadowColorRgba(uint32_t rgba);
