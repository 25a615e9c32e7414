#pragma once
// The game's whole per-frame work, on the main thread: a draw half (game camera and view values, the task
// system's draw pass with the step's own draw callbacks, the deferred model lists), an update half (frame
// time, pads and files, play time, the per-tick services and the start-up sequence, whose last state runs
// the task system's update pass every tick), then the frame end (sound, the frame's render commands, pad
// rumble from the end of the first tick on). Drawing comes before updating, so what an update changes
// shows in the next tick's draw pass.
#include <cstdint>

// The draw-callback priorities of the step's own callbacks.
constexpr int32_t kFilmNoiseCapturePriority = 188;
constexpr int32_t kFilmNoiseDrawPriority = 190;
constexpr int32_t kScreenFlashPriority = 161;

// One tick; false in every case.
bool GameStep();

// The start-up sequence: runs the current state, and the next at once while a state changes the value;
// stops for this tick at the first state that keeps it (GameStartUpState).
void RunStartUpStates();
