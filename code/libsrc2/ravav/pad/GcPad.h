#pragma once
// The game library's pad layer: what game code reads to learn what the player pressed. Once per game tick
// GcPad::Update samples the emulated console remote (EmulateRemoteStatus), turns the samples into 36
// logical buttons with held, pressed, released and auto-repeat flags, keeps the sticks and triggers
// after its own dead zone, keeps short histories of the raw samples, and runs the pad's rumble timer.
// Everything is global state on the main thread; game code reads GcPadState's fields directly, so their
// order and widths are part of the interface.
#include <cstdint>

#include "console/pad/PadStatus.h"

struct GcPadButton {
    uint8_t hold;     // 0/1
    uint8_t release;  // released this tick
    uint8_t trigger;  // pressed this tick
    uint8_t repeat;   // pressed this tick or an auto-repeat pulse
    uint32_t repeats; // repeat pulses since the press
    uint32_t frames;  // held frames counted for the repeat rhythm
};
static_assert(sizeof(GcPadButton) == 12);

// Logical button ids.
enum GcPadButtonId : int32_t {
    kGcPadLeft = 0, // d-pad left, right, down, up
    kGcPadRight = 1,
    kGcPadDown = 2,
    kGcPadUp = 3,
    kGcPadAnyLeft = 4, // d-pad or left stick: left, right, down, up
    kGcPadAnyRight = 5,
    kGcPadAnyDown = 6,
    kGcPadAnyUp = 7,
    kGcPadLeftStickLeft = 8, // left stick beyond the threshold: left, right, down, up
    kGcPadLeftStickRight = 9,
    kGcPadLeftStickDown = 10,
    kGcPadLeftStickUp = 11,
    kGcPadRightStickLeft = 12, // right stick beyond the threshold: left, right, down, up
    kGcPadRightStickRight = 13,
    kGcPadRightStickDown = 14,
    kGcPadRightStickUp = 15,
    kGcPadRightTrigger = 16,
    kGcPadRightShoulder = 17,
    kGcPadLeftShoulder = 18,
    kGcPadA = 19,
    kGcPadB = 20,
    kGcPadX = 21,
    kGcPadY = 22,
    kGcPadStart = 23,
    kGcPadConfirm = 24, // A again
    kGcPadCancel = 25,  // B again
    kGcPadHome = 26,    // never set
    kGcPadStartAgain = 27,
    kGcPadBack = 28,
    kGcPadRemoteX = 29,
    kGcPadRemoteY = 30,
    kGcPadRemoteLeftTrigger = 31,
    kGcPadRemoteRightShoulder = 32,
    kGcPadLeftTrigger = 33,
    kGcPadLeftStickClick = 34,
    kGcPadRightStickClick = 35,
    kGcPadButtonCount = 36,
};

struct GcPadState {
    uint32_t reserved0;
    int32_t deviceType; // of the last processed sample: 0 at start, 2 once samples arrive
    GcPadButton buttons[kGcPadButtonCount];
    float leftX; // -127..127 after the layer's dead zone, right and up positive
    float leftY;
    float rightX;
    float rightY;
    float leftTrigger; // 0..255, as the sample carries them
    float rightTrigger;
    uint8_t rumbling;    // a rumble started by this layer runs
    int32_t rumbleTime;  // frames left; -1 until stopped
    int32_t repeatSlow;  // held frames between the first repeats
    int32_t repeatCount; // slow repeats before the fast rate
    int32_t repeatFast;  // held frames between later repeats
    int32_t deadZone;    // in -127..127 units
    int32_t threshold;   // deflection that counts as a digital direction
    int32_t refreshCountdown;
    uint8_t rumbleEnabled;
    uint8_t rumbleAllowed;
    uint8_t suspended; // no new samples while set
    uint8_t reserved1;
};
static_assert(sizeof(GcPadState) == 500);

// The connection block that the game's controller monitor reads. Its first 20 bytes are zeroed at each
// refresh, which then sets the status bytes to 3 and 1. Channel c's status byte lies at c x 24.
struct GcPadConnection {
    uint8_t status;
    uint8_t subStatus;
    uint8_t reserved0[18];
    uint32_t connected;
    uint8_t holdInput; // while set, queued samples are not processed
    uint8_t reserved1[67];
};
static_assert(sizeof(GcPadConnection) == 92);

namespace GcPad {

constexpr int32_t kQueueSize = 32;
constexpr int32_t kRefreshInterval = 300;
constexpr int32_t kProbeInitialised = 5;
constexpr int32_t kProbeRefreshed = 3;
constexpr int32_t kChannelRecordSize = 24;
// Device type of a sample that decodes to nothing; also the layer's type while a sample is decoded.
constexpr int32_t kDeviceNone = 253;

GcPadState& State();
GcPadConnection& Connection();

// Clears every queue, the state and the connection block and sets the defaults. Once at game start.
void Init();
// The per-tick step; game code reads the state afterwards in the same tick.
void Update();

// Button queries, over logical ids 0 to 35; an id outside that range reads as not set.
bool IsHeld(int32_t button);
// With swap, ids 19 and 20, 21 and 22, 24 and 25 are exchanged first.
bool IsTriggered(int32_t button, bool swap);
bool IsReleasedSwapped(int32_t button);
// Interval -1: the repeat flag. Otherwise pressed this tick, or a non-zero held-frame count that is a
// multiple of interval.
bool IsRepeated(int32_t button, int32_t interval);
int32_t SwapConfirmButton(int32_t button);
void ClearButtons();

// Analog queries; a component whose magnitude is below t reads 0. Outputs may be null.
void GetLeftStick(float* outX, float* outY, float t);
void GetRightStick(float* outX, float* outY, float t);
float GetRightStickX(float t);
float GetRightStickY(float t);
float GetLeftTrigger(float t);
float GetRightTrigger(float t);

uint8_t GetStickThreshold();
void SetStickThreshold(uint8_t value);
uint8_t GetDeadZone();
void SetDeadZone(uint8_t value);
void SetRepeat(int32_t slow, int32_t count, int32_t fast);

// Only while rumble is enabled and allowed: starts the motors when no rumble runs, and sets the time to
// frames, or until stopped when frames <= 0. A running rumble only gets the new time.
void StartRumble(int32_t frames);
void StopRumble(int32_t channel);
void SetRumbleEnabled(bool on);
void SetRumbleAllowed(bool on);
bool IsRumbleEnabled();
// Restarts the motors of a running rumble while enabled and allowed; otherwise fades them out and keeps
// the rumble's flag and time, so that allowing rumble again resumes it.
void UpdateRumble();

// Samples of the current tick: channel 0 only (-1 for any other).
int32_t GetSampleCount(int32_t channel);
// The oldest min(max, count) entries of the tick list in list order; the number copied.
int32_t ReadSamples(RemoteStatus* dst, int32_t max, int32_t channel);
// One entry from the older end of the tick list; false when dst is null or the list is empty.
bool ReadLatestSample(RemoteStatus* dst);
int32_t GetDeviceType();
int32_t GetProbeState(bool* outConnected);
// Force: 5; else the status byte of that channel's record (channels 0 to 3; others change nothing).
void SetProbeState(int32_t channel, bool force);
bool QueryChannel(int32_t channel);

// The last PadStatus records of EmulatePadStatus, newest first: index 0 .. PadHistoryCount() - 1.
int32_t PadHistoryCount();
const PadStatus* PadHistoryAt(int32_t index);

// Decodes one remote sample into the 36 digital flags with the layer's threshold; type 253 gives all 0.
void DecodeRemoteStatus(const RemoteStatus& sample, uint8_t (&flags)[kGcPadButtonCount]);
// Decodes a pad status record into the 36 flags: bits 0 to 3 to ids 0 to 3, the sticks against the
// threshold to ids 8 to 15, ids 4 to 7 combined, Z, R, L, A, B, X, Y and start to ids 16 to 23. A
// record with a non-zero err byte gives all 0. The update does not use it.
void DecodePadStatus(const PadStatus& status, uint8_t (&flags)[kGcPadButtonCount]);
// A pad status record's sticks after the layer's dead zone in integer arithmetic (-127..127) and its
// triggers divided by 255: left x, left y, right x, right y, left trigger, right trigger. The update does
// not use it.
void ConvertPadStatusAnalog(const PadStatus& status, float (&values)[6]);
// A stick component v in -1..1 after the layer's dead zone, in -127..127.
float ConvertStick(float v);

} // namespace GcPad
