#pragma once
// The scripts' full-screen colour over the 3D scene: one RGBA word (red in the top byte). While its alpha
// byte is not 0, the running stage's draw queues a callback that fills the screen with it.
#include <cstdint>

uint32_t& StageScreenColour();
// Queues the fill for this frame when the colour shows.
void QueueStageScreenColour();
