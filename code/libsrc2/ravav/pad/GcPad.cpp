/*
 * Keeps the pad state in step with the game tick. Update queues a sample, counts the rumble down,
 * decodes the queue into flags, turns the flags into press and release edges, and derives repeat
 * pulses from those. Init must run first, because the threshold and repeat settings are zero
 * before it. The button and stick queries read what the last Update left, so a press stays visible
 * until the next one. Digital directions are tested on the raw deflection, while analog values
 * pass through the dead zone. Rumble calls act at once and share their flag and timer with Update.
 */
#include "libsrc2/ravav/pad/GcPad.h"

#include <cstring>

#include "console/os/OsPadRumble.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/pad/GcPadQueue.h"

namespace {

constexpr int32_t kDefaultRepeatSlow = 15;
constexpr int32_t kDefaultRepeatCount = 3;
constexpr int32_t kDefaultRepeatFast = 5;
constexpr int32_t kDefaultDeadZone = 6;
constexpr int32_t kDefaultThreshold = 64;
// Covers the two status bytes and the 18 reserved bytes, ending just before connected, so a
// refresh leaves connected and holdInput as they were.
constexpr uint32_t kRefreshedBytes = 20;
constexpr uint8_t kRefreshedSubStatus = 1;

using Flags = uint8_t[kGcPadButtonCount];

GcPadState state;
GcPadConnection connection;
int32_t probeState = 0;
// Update pushes at most one sample per tick, so more than one waits here only after holdInput has
// blocked processing.
GcPadQueue<RemoteStatus, GcPad::kQueueSize> pending;
GcPadQueue<RemoteStatus, GcPad::kQueueSize> tickList;
GcPadQueue<PadStatus, GcPad::kQueueSize> padHistory;
// The buttons as the last processed sample left them, from which the next samples' edges are taken. The
// hold flags of a tick may differ: a press released within the same tick still counts as held for it.
Flags sampleHolds;

bool ValidId(int32_t button) { return button >= 0 && button < kGcPadButtonCount; }

// The stick directions of ids 8 to 15 and the combined ids 4 to 7 from ids 0 to 3 and 8 to 11.
void DecodeSticks(float leftX, float leftY, float rightX, float rightY, Flags& flags)
{
    // The comparisons are strict and in units of 127: with the default 64, a stick at 0.5 gives
    // 63.5 and sets nothing, while 0.51 gives 64.77 and sets its flag.
    float t = float(state.threshold);
    flags[kGcPadLeftStickLeft] = leftX < -t;
    flags[kGcPadLeftStickRight] = leftX > t;
    flags[kGcPadLeftStickDown] = leftY < -t;
    flags[kGcPadLeftStickUp] = leftY > t;
    flags[kGcPadRightStickLeft] = rightX < -t;
    flags[kGcPadRightStickRight] = rightX > t;
    flags[kGcPadRightStickDown] = rightY < -t;
    flags[kGcPadRightStickUp] = rightY > t;
    // The three groups share the order left, right, down, up, so one offset serves them all. The
    // d-pad flags must already be filled in, which is why both decoders call this last.
    for (int32_t i = 0; i < 4; ++i)
        flags[kGcPadAnyLeft + i] = flags[kGcPadLeft + i] | flags[kGcPadLeftStickLeft + i];
}

void RefreshConnection()
{
    memset(&connection, 0, kRefreshedBytes);
    connection.status = uint8_t(GcPad::kProbeRefreshed);
    connection.subStatus = kRefreshedSubStatus;
    probeState = connection.status;
}

void UpdateAnalog(const RemoteStatus& sample)
{
    // Stays at the none type unless a branch below accepts the sample's type. A none sample
    // returns early and keeps the last sticks and triggers, while an unlisted type centres them.
    state.deviceType = GcPad::kDeviceNone;
    int32_t type = sample.deviceType;
    if (type == GcPad::kDeviceNone)
        return;
    if (type == 1 || type == 2) {
        state.leftX = GcPad::ConvertStick(type == 1 ? sample.stickX : sample.leftStickX);
        state.leftY = GcPad::ConvertStick(type == 1 ? sample.stickY : sample.leftStickY);
        state.rightX = GcPad::ConvertStick(sample.rightStickX);
        state.rightY = GcPad::ConvertStick(sample.rightStickY);
        state.leftTrigger = sample.leftTrigger;
        state.rightTrigger = sample.rightTrigger;
        state.deviceType = type;
        return;
    }
    state.leftX = state.leftY = state.rightX = state.rightY = 0.0f;
    state.leftTrigger = state.rightTrigger = 0.0f;
    if (type == 0 || type == 251 || type == 252 || type == 255)
        state.deviceType = type;
}

bool IsMultiple(uint32_t frames, int32_t interval)
{
    // The positive test prevents a division by zero and makes an interval of 0 or less give no
    // pulses. A frame count of 0 passes as a multiple, so callers must rule it out where it
    // matters.
    return interval > 0 && frames % uint32_t(interval) == 0;
}

// With the defaults 15, 3 and 5, a held button pulses on the press, at held frames 15, 30 and 45,
// then at 50, 55 and so on. The count restarts at 45 so that the fast rhythm is measured from the
// last slow pulse. Each Update adds one frame, whatever GameFrameStep is.
void UpdateRepeat(GcPadButton& entry)
{
    entry.repeat = entry.trigger;
    if (!entry.hold) {
        entry.repeats = 0;
        entry.frames = 0;
        return;
    }
    ++entry.frames;
    // The 64-bit comparison keeps a negative repeatCount negative; as unsigned it would be huge
    // and the fast rate would be out of reach. A count of 0 or less goes straight to the fast
    // rate.
    if (int64_t(entry.repeats) < state.repeatCount) {
        if (IsMultiple(entry.frames, state.repeatSlow)) {
            entry.repeat = 1;
            ++entry.repeats;
            if (int64_t(entry.repeats) == state.repeatCount)
                entry.frames = 0;
        }
    } else if (IsMultiple(entry.frames, state.repeatFast)) {
        entry.repeat = 1;
        ++entry.repeats;
    }
}

// The edges of every pending sample, oldest first, from the holds the last processed sample left.
void ProcessPending(const Flags* decoded, uint32_t count)
{
    // Edges add up over the whole batch, so a short tap inside it is not lost. From an up state,
    // the samples down, up give trigger, release and hold all 1 for this tick; the next tick then
    // has hold 0 unless a new press comes.
    Flags pressed = {};
    Flags released = {};
    for (uint32_t s = 0; s < count; ++s) {
        for (int32_t id = 0; id < kGcPadButtonCount; ++id) {
            uint8_t now = decoded[s][id];
            if (now && !sampleHolds[id])
                pressed[id] = 1;
            else if (!now && sampleHolds[id])
                released[id] = 1;
            sampleHolds[id] = now;
        }
    }
    for (int32_t id = 0; id < kGcPadButtonCount; ++id) {
        GcPadButton& entry = state.buttons[id];
        entry.hold = sampleHolds[id] | pressed[id];
        entry.trigger = pressed[id];
        entry.release = released[id];
    }
}

void FloatThreshold(float* out, float value, float t)
{
    if (out != nullptr)
        *out = (value < 0.0f ? -value : value) < t ? 0.0f : value;
}

} // namespace

namespace GcPad {

GcPadState& State() { return state; }

GcPadConnection& Connection() { return connection; }

// Forgets the sample holds too, so a button that is down across this call counts as newly pressed
// afterwards. The zero countdown makes the first Update refresh the connection block, which moves
// the probe state from 5 to 3.
void Init()
{
    memset(&state, 0, sizeof(state));
    memset(&connection, 0, sizeof(connection));
    memset(sampleHolds, 0, sizeof(sampleHolds));
    pending.Clear();
    tickList.Clear();
    padHistory.Clear();
    state.refreshCountdown = 0;
    state.rumbleEnabled = 1;
    state.rumbleAllowed = 1;
    state.suspended = 0;
    state.repeatSlow = kDefaultRepeatSlow;
    state.repeatCount = kDefaultRepeatCount;
    state.repeatFast = kDefaultRepeatFast;
    state.deadZone = kDefaultDeadZone;
    state.threshold = kDefaultThreshold;
    probeState = kProbeInitialised;
}

void Update()
{
    if (!state.suspended && EmulateRemoteStatus() == 1)
        pending.Push(gRemoteStatus);

    // A time of -1 means until stopped and is not counted. A time that reaches or passes 0 is
    // reset to 0, so an overshoot such as 1 minus a step of 2 is not left behind as -1. The
    // countdown also runs while sampling is suspended.
    if (state.rumbling && state.rumbleTime != -1) {
        state.rumbleTime -= GameFrameStep;
        if (state.rumbleTime <= 0) {
            PadSetRumble(0, false);
            state.rumbling = 0;
            state.rumbleTime = 0;
        }
    }

    if (--state.refreshCountdown <= 0)
        RefreshConnection();

    tickList.Clear();
    // Index 0 here is the oldest sample, the order in which edges must be taken, whereas the
    // queue's At(0) is the newest. The queue never holds more than kQueueSize samples, so the
    // array is large enough.
    Flags decoded[kQueueSize];
    uint32_t count = pending.Count();
    for (uint32_t i = 0; i < count; ++i) {
        const RemoteStatus& sample = pending.At(count - 1 - i);
        DecodeRemoteStatus(sample, decoded[i]);
        tickList.Push(sample);
    }

    // While holdInput is set, samples collect up to 32 and then the oldest drop out. Once it
    // clears, the backlog is processed in a single tick, so a press made meanwhile still appears
    // as a trigger. The analog values come from the newest sample only.
    if (count > 0 && !connection.holdInput) {
        ProcessPending(decoded, count);
        UpdateAnalog(pending.At(0));
        pending.Clear();
    } else {
        // No sample this tick: the holds stay as the samples left them, nothing is pressed or released.
        for (int32_t id = 0; id < kGcPadButtonCount; ++id) {
            GcPadButton& entry = state.buttons[id];
            entry.hold = sampleHolds[id];
            entry.trigger = 0;
            entry.release = 0;
        }
    }

    // Must follow the edge step, whose hold and trigger it reads. It runs on ticks without samples
    // too, so a held button keeps its rhythm.
    for (GcPadButton& entry : state.buttons)
        UpdateRepeat(entry);

    // The reload waits for a negative count, so the countdown's refresh runs at 0 and again at -1.
    if (state.refreshCountdown < 0)
        state.refreshCountdown = kRefreshInterval;

    if (!state.suspended) {
        EmulatePadStatus();
        if (gPadStatus.err == 0)
            padHistory.Push(gPadStatus);
    }
}

bool IsHeld(int32_t button) { return ValidId(button) && state.buttons[button].hold != 0; }

int32_t SwapConfirmButton(int32_t button)
{
    switch (button) {
    case kGcPadA:
        return kGcPadB;
    case kGcPadB:
        return kGcPadA;
    case kGcPadX:
        return kGcPadY;
    case kGcPadY:
        return kGcPadX;
    case kGcPadConfirm:
        return kGcPadCancel;
    case kGcPadCancel:
        return kGcPadConfirm;
    default:
        return button;
    }
}

bool IsTriggered(int32_t button, bool swap)
{
    if (swap)
        button = SwapConfirmButton(button);
    return ValidId(button) && state.buttons[button].trigger != 0;
}

bool IsReleasedSwapped(int32_t button)
{
    button = SwapConfirmButton(button);
    return ValidId(button) && state.buttons[button].release != 0;
}

bool IsRepeated(int32_t button, int32_t interval)
{
    if (!ValidId(button))
        return false;
    const GcPadButton& entry = state.buttons[button];
    if (interval == -1)
        return entry.repeat != 0;
    // The frame count restarts after the last slow repeat, and this rhythm with it: under the
    // defaults, interval 20 fires on the press, at held frames 20 and 40, then at 65, which is 45
    // plus 20. The non-zero test keeps the restart itself from firing.
    return entry.trigger != 0 || (entry.frames != 0 && IsMultiple(entry.frames, interval));
}

// The holds of the last sample are kept, so a button still down reads as held again after the next
// Update, but not as newly pressed.
void ClearButtons() { memset(state.buttons, 0, sizeof(state.buttons)); }

void GetLeftStick(float* outX, float* outY, float t)
{
    FloatThreshold(outX, state.leftX, t);
    FloatThreshold(outY, state.leftY, t);
}

void GetRightStick(float* outX, float* outY, float t)
{
    FloatThreshold(outX, state.rightX, t);
    FloatThreshold(outY, state.rightY, t);
}

float GetRightStickX(float t)
{
    float value = 0.0f;
    FloatThreshold(&value, state.rightX, t);
    return value;
}

float GetRightStickY(float t)
{
    float value = 0.0f;
    FloatThreshold(&value, state.rightY, t);
    return value;
}

float GetLeftTrigger(float t) { return state.leftTrigger < t ? 0.0f : state.leftTrigger; }

float GetRightTrigger(float t) { return state.rightTrigger < t ? 0.0f : state.rightTrigger; }

uint8_t GetStickThreshold() { return uint8_t(state.threshold); }

void SetStickThreshold(uint8_t value) { state.threshold = value; }

uint8_t GetDeadZone() { return uint8_t(state.deadZone); }

// From 127 up, no range is left beyond the dead zone and the stick conversions return 0.
void SetDeadZone(uint8_t value) { state.deadZone = value; }

// With a positive count, a slow interval of 0 or less gives no repeat pulses after the press,
// because the fast rate starts only once the slow repeats are used up.
void SetRepeat(int32_t slow, int32_t count, int32_t fast)
{
    state.repeatSlow = slow;
    state.repeatCount = count;
    state.repeatFast = fast;
}

void StartRumble(int32_t frames)
{
    if (!state.rumbleEnabled || !state.rumbleAllowed)
        return;
    if (!state.rumbling) {
        PadSetRumble(0, true);
        state.rumbling = 1;
    }
    // The new time replaces the old one even if it is shorter: 3 frames requested during an
    // 18-frame rumble leave 3.
    state.rumbleTime = frames <= 0 ? -1 : frames;
}

void StopRumble(int32_t channel)
{
    if (!state.rumbling)
        return;
    PadSetRumble(channel, false);
    state.rumbling = 0;
}

// Update goes on counting while rumble is off. An 18-frame rumble switched off after 6 frames and
// on again 5 frames later resumes with 7 left; if the time ran out meanwhile, nothing restarts.
void SetRumbleEnabled(bool on)
{
    uint8_t value = on ? 1 : 0;
    if (state.rumbleEnabled == value)
        return;
    state.rumbleEnabled = value;
    UpdateRumble();
}

void SetRumbleAllowed(bool on)
{
    uint8_t value = on ? 1 : 0;
    if (state.rumbleAllowed == value)
        return;
    state.rumbleAllowed = value;
    UpdateRumble();
}

bool IsRumbleEnabled() { return state.rumbleEnabled != 0; }

void UpdateRumble()
{
    if (state.rumbling && state.rumbleEnabled && state.rumbleAllowed) {
        PadSetRumble(0, true);
        return;
    }
    // The rumble switch's off path applies the vibration setting and fades the motors out, only while
    // the application is active and the pad can rumble.
    PadSetRumble(0, false);
}

int32_t GetSampleCount(int32_t channel) { return channel == 0 ? int32_t(tickList.Count()) : -1; }

int32_t ReadSamples(RemoteStatus* dst, int32_t max, int32_t channel)
{
    if (dst == nullptr || channel != 0 || max <= 0)
        return 0;
    uint32_t count = tickList.Count();
    uint32_t n = uint32_t(max) < count ? uint32_t(max) : count;
    // With 5 entries and room for 2, this copies At(3) and At(4): the two oldest, the newer of
    // them first.
    for (uint32_t i = 0; i < n; ++i)
        dst[i] = tickList.At(count - n + i);
    return int32_t(n);
}

bool ReadLatestSample(RemoteStatus* dst)
{
    if (dst == nullptr || tickList.Count() == 0)
        return false;
    *dst = tickList.At(tickList.Count() - 1);
    return true;
}

int32_t GetDeviceType() { return state.deviceType; }

int32_t GetProbeState(bool* outConnected)
{
    if (outConnected != nullptr)
        *outConnected = connection.connected != 0;
    return probeState;
}

void SetProbeState(int32_t channel, bool force)
{
    if (force) {
        probeState = kProbeInitialised;
        return;
    }
    // Offsets 0, 24, 48 and 72 lie inside the 92 bytes, and 96 does not. The 64-bit product cannot
    // overflow for a large channel.
    if (channel < 0 || int64_t(channel) * kChannelRecordSize >= int64_t(sizeof(connection)))
        return;
    probeState = reinterpret_cast<const uint8_t*>(&connection)[channel * kChannelRecordSize];
}

bool QueryChannel(int32_t) { return true; }

int32_t PadHistoryCount() { return int32_t(padHistory.Count()); }

const PadStatus* PadHistoryAt(int32_t index)
{
    if (index < 0 || uint32_t(index) >= padHistory.Count())
        return nullptr;
    // The pointer names a slot, not an age: the record at index 0 moves to index 1 with the next
    // push, and its slot is overwritten 32 pushes after it was filled.
    return &padHistory.At(uint32_t(index));
}

void DecodeRemoteStatus(const RemoteStatus& sample, uint8_t (&flags)[kGcPadButtonCount])
{
    // A sample of the none type leaves every flag 0, so the edge step then reports each held
    // button as released.
    memset(flags, 0, sizeof(flags));
    if (sample.deviceType == kDeviceNone)
        return;
    struct Source {
        int32_t id;
        bool remote;
        uint32_t bit;
    };
    // One bit may feed several ids: the A bit sets both kGcPadA and kGcPadConfirm. The ids not
    // listed, 4 to 15, are filled by DecodeSticks.
    static constexpr Source kSources[] = {
        {kGcPadLeft, false, kExtLeft},
        {kGcPadRight, false, kExtRight},
        {kGcPadDown, false, kExtDown},
        {kGcPadUp, false, kExtUp},
        {kGcPadRightTrigger, false, kExtZR},
        {kGcPadRightShoulder, false, kExtR},
        {kGcPadLeftShoulder, false, kExtL},
        {kGcPadA, false, kExtA},
        {kGcPadB, false, kExtB},
        {kGcPadX, false, kExtX},
        {kGcPadY, false, kExtY},
        {kGcPadStart, false, kExtPlus},
        {kGcPadConfirm, false, kExtA},
        {kGcPadCancel, false, kExtB},
        {kGcPadHome, false, kExtHome},
        {kGcPadStartAgain, false, kExtPlus},
        {kGcPadBack, false, kExtMinus},
        {kGcPadRemoteX, true, kRemoteOne},
        {kGcPadRemoteY, true, kRemoteTwo},
        {kGcPadRemoteLeftTrigger, true, kRemoteZ},
        {kGcPadRemoteRightShoulder, true, kRemoteC},
        {kGcPadLeftTrigger, false, kExtZL},
        {kGcPadLeftStickClick, true, kRemoteLeftStick},
        {kGcPadRightStickClick, true, kRemoteRightStick},
    };
    for (const Source& source : kSources)
        flags[source.id] = ((source.remote ? sample.remoteButtons : sample.extButtons) & source.bit) != 0;
    DecodeSticks(sample.leftStickX * 127.0f, sample.leftStickY * 127.0f, sample.rightStickX * 127.0f,
                 sample.rightStickY * 127.0f, flags);
}

void DecodePadStatus(const PadStatus& status, uint8_t (&flags)[kGcPadButtonCount])
{
    memset(flags, 0, sizeof(flags));
    if (status.err != 0)
        return;
    // The order of this list and of the next is the order of the ids they fill, from 0 and from
    // 16, so they must follow the enum.
    static constexpr uint16_t kBits[] = {kPadButtonLeft, kPadButtonRight, kPadButtonDown, kPadButtonUp};
    for (int32_t i = 0; i < 4; ++i)
        flags[kGcPadLeft + i] = (status.button & kBits[i]) != 0;
    static constexpr uint16_t kFaceBits[] = {kPadButtonZ, kPadButtonR, kPadButtonL, kPadButtonA,
                                             kPadButtonB, kPadButtonX, kPadButtonY, kPadButtonStart};
    for (int32_t i = 0; i < 8; ++i)
        flags[kGcPadRightTrigger + i] = (status.button & kFaceBits[i]) != 0;
    DecodeSticks(status.stickX, status.stickY, status.substickX, status.substickY, flags);
}

void ConvertPadStatusAnalog(const PadStatus& status, float (&values)[6])
{
    int32_t d = state.deadZone;
    // Stretches the range beyond the dead zone so that full deflection still gives 127. With a
    // dead zone of 6, 70 gives 64 * 127 / 121 = 67 after truncation, and -70 gives -67.
    auto convert = [d](int32_t s) -> float {
        if (127 - d <= 0)
            return 0.0f;
        if (s < -d)
            return float(-((-s - d) * 127 / (127 - d)));
        if (s > d)
            return float((s - d) * 127 / (127 - d));
        return 0.0f;
    };
    values[0] = convert(status.stickX);
    values[1] = convert(status.stickY);
    values[2] = convert(status.substickX);
    values[3] = convert(status.substickY);
    values[4] = float(status.triggerL) / 255.0f;
    values[5] = float(status.triggerR) / 255.0f;
}

// With a dead zone of 6, v = 0.5 scales to 63.5, is cut to 63 and gives 57 * 127 / 121, about
// 59.83.
float ConvertStick(float v)
{
    float d = float(state.deadZone);
    float range = 127.0f - d;
    if (!(range > 0.0f))
        return 0.0f;
    // The sample's value is taken in whole units, so that a deflection of 6.35 lies within a dead zone of 6.
    float scaled = v * 127.0f;
    // The negated comparison also catches NaN, which fails every ordered comparison. This has to
    // happen before the conversion to an integer, which is undefined for NaN.
    if (!(scaled > -127.0f))
        scaled = scaled < 0.0f ? -127.0f : 0.0f; // NaN reads centred
    else if (scaled > 127.0f)
        scaled = 127.0f;
    float s = float(int32_t(scaled));
    if (s < -d)
        return -((-s - d) * 127.0f / range);
    if (s > d)
        return (s - d) * 127.0f / range;
    return 0.0f;
}

} // namespace GcPad
