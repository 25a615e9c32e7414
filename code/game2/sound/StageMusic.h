#pragma once
// The stage's background music: the one music handle, and the volume and pitch requests that move it
// step by step once per tick. Starting or stopping the music also fades the stage's area sounds.
#include <cstdint>

struct BgmRequest {
    int32_t counter = -1; // time left in 1/6000 s; 0 applies the target at the next update; < 0 idle
    float step = 0.0f;
    float target = 0.0f;
};

struct StageMusicState {
    uint32_t handle = 0; // the playing music, 0 for none
    int32_t number = 0;  // the sound number last started
    BgmRequest volume;
    BgmRequest pitch;
};

StageMusicState& StageMusic();

// Plays number in category 1 as the music and fades the area sounds up to 1.0 over 120 frames.
uint32_t PlayStageBgm(int32_t number);
// Stops the music with a fade in 1/6000 s: true. Without live music, fades the area sounds down to 0
// over 120 frames instead: false.
bool StopStageBgm(int32_t fade);
// A request replaces the running one: over time (1/6000 s) towards the target, or at the next update
// for time 0; a negative time leaves it idle. True.
bool RequestBgmVolume(int32_t time, float volume);
bool RequestBgmPitch(int32_t time, float pitch);
// The stage's area sounds fade to target over 120 frames from where they stand.
void FadeAreaSounds(float target);
// Once per tick: each request's counter goes down by 100 whatever the tick's frame count.
void UpdateBgmRequests();
// Pauses (pause != 0) or resumes the music with a fade of fade / 100 frames.
void BgmPauseResume(int32_t pause, int32_t fade);
bool IsBgmPlaying();
