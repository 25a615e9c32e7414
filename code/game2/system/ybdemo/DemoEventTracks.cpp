/*
 * Turns the channel values of named event tracks into calls on the bound objects and the game's
 * services. Bind ties a motion part to a list of objects and a mode; Evaluate then advances the
 * timeline once and runs the track steps in a fixed order. Several tracks work in two ways: with
 * children, each child addresses the object of its own name, and without children the track
 * addresses the whole list. The input window's flags also choose the speed channel and drive two
 * sounds, which share a timer.
 */
#include "game2/system/ybdemo/DemoEventTracks.h"

#include <cstring>

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/ybdemo/DemoEventTargets.h"
#include "game2/system/ybdemo/DemoEventTimeline.h"

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
// The charge timer grows by 100 for each evaluation, so a second is 60 evaluations.
constexpr int32_t kTicksPerSecond = 6000;

// Rotation channels keep radians; the tracks key degrees on them.
enum : int32_t { kChannelFirstRotation = 3, kChannelLastRotation = 5, kChannelValue = 6, kChannelAfterInput = 7, kChannelSwitch = 9 };

// Truncation toward zero that saturates instead of overflowing on keyed values far out of range.
int32_t Truncate(float value)
{
    // The negated test also catches NaN, which gives 0; values at or below the lower limit give
    // INT32_MIN.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT32_MIN;
    // INT32_MAX has no exact float, so the test uses the next power of two; converting from there
    // up would be undefined.
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return int32_t(value);
}

uint32_t LowByte(float value)
{
    // Wraps rather than clamps: 300 gives 44 and -1 gives 255.
    return uint32_t(Truncate(value)) & 0xFFu;
}

// Accepts a null track, so the result of FindTrack can be passed straight in. A false result
// leaves the value as it was.
bool Present(const DemoEventTrack* track, int32_t channel, float* value)
{
    return track != nullptr && track->Channel(channel, value);
}

// A missing track, a missing switch channel and a switch keyed to 0 all count as off. Steps that
// must tell missing from 0 use Present instead.
bool On(const DemoEventTrack* track)
{
    float value = 0.0f;
    return Present(track, kChannelSwitch, &value) && value != 0.0f;
}

float ChannelOr(const DemoEventTrack* track, int32_t channel, float otherwise)
{
    float value = otherwise;
    return Present(track, channel, &value) ? value : otherwise;
}

// The bone-effect kinds a "SHAKE0" grandchild names.
int32_t BoneEffectKind(const char* name)
{
    if (std::strcmp(name, "HAIR") == 0)
        return 13;
    if (std::strcmp(name, "SKIRT") == 0)
        return 14;
    if (std::strcmp(name, "CLOAK") == 0)
        return 33;
    return 0;
}

// The graphics fog type of a keyed fog number; an unknown number turns the fog off (type 0).
int32_t FogType(int32_t number)
{
    static constexpr int32_t kTypes[6] = {0, 2, 4, 5, 6, 7};
    // Number 2 gives type 4, for example; the range test comes first because the number is keyed
    // data.
    return number >= 0 && number < 6 ? kTypes[number] : 0;
}

uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    // Each part must already fit in a byte or it spills into its neighbour: 255, 128, 0, 255 gives
    // 0xFF8000FF.
    return r << 24 | g << 16 | b << 8 | a;
}

} // namespace

DemoEventTracks::DemoEventTracks(DemoEventTimeline& timeline, DemoEventServices& services)
    : timeline(timeline), services(services)
{
}

DemoEventTracks::~DemoEventTracks()
{
    timeline.Destroy();
    services.RaiseNoiseFilterFlag();
}

// A refused part returns before anything changes, so the previous binding goes on working. A
// successful bind clears the shown marks, which lets each screen be created once more.
bool DemoEventTracks::Bind(Motion* newPart, DemoEventObjects* newObjects, bool newCutsceneMode)
{
    if (newPart == nullptr || newObjects == nullptr || !timeline.HasNode(newPart))
        return false;
    objects = newObjects;
    cutsceneMode = newCutsceneMode ? 1 : 0;
    part = newPart;
    timeline.Build(newPart);
    chargeSound = 0;
    riseSound = 0;
    chargeTimer = 0;
    titleShown = 0;
    selectShown = 0;
    staffRollShown = 0;
    return true;
}

// Also lifts a pause, so the next Evaluate advances from the new time; JumpTo leaves the pause as
// it is.
void DemoEventTracks::Seek(float time)
{
    timeline.Seek(time);
    paused = 0;
}

void DemoEventTracks::JumpTo(float time)
{
    timeline.Seek(time);
}

void DemoEventTracks::SetStep(float step)
{
    timeline.SetStep(step);
}

// Ends the animation and the window sounds but keeps the object itself; Evaluate then does nothing
// until a new Bind.
void DemoEventTracks::Destroy()
{
    timeline.Destroy();
    StopWindowSounds();
}

bool DemoEventTracks::IsPlaying() const
{
    return timeline.HasAnimation() && timeline.IsPlaying();
}

int32_t DemoEventTracks::TimeAsInt() const
{
    return Truncate(timeline.Time());
}

float DemoEventTracks::TimeFraction() const
{
    // The part of the time within the current frame, in hundredths: 1234 gives 34.
    return float(TimeAsInt() % 100);
}

bool DemoEventTracks::EvenFrame() const
{
    // Time is in hundredths of a frame: 1234 is frame 12, even, and 1350 is frame 13, odd.
    return (TimeAsInt() / 100) % 2 == 0;
}

// Advances first, so the steps read the new time. StepInputWindow must come before
// StepChargeSounds, which adjusts sounds it may just have started, and before StepSpeed, which
// reads the inputDone it may just have cleared. While paused the time stands still but the tracks
// are still applied.
void DemoEventTracks::Evaluate()
{
    if (!timeline.HasAnimation() || objects == nullptr)
        return;
    if (!paused)
        timeline.Advance();
    StepWarp();
    StepShake();
    StepInputWindow();
    StepChargeSounds();
    StepSpeed();
    StepSlowRate();
    StepShadow();
    StepMirror();
    StepWeaponRack();
    StepDamage();
    StepFog();
    StepBlooms();
    StepNoiseFilter();
    StepSkip();
    StepScreens();
}

void DemoEventTracks::StepWarp()
{
    const DemoEventTrack* track = timeline.FindTrack("WARP0");
    if (track == nullptr)
        return;
    // The presence of children decides the addressing: once there is one, the track's own switch
    // is not read.
    if (track->ChildCount() > 0) {
        for (int32_t i = 0; i < track->ChildCount(); ++i) {
            const DemoEventTrack* child = track->Child(i);
            if (!On(child))
                continue;
            if (DemoEventObject* object = objects->Find(child->Name()); object != nullptr && object->HasModel())
                object->RequestBoneReset();
        }
        return;
    }
    if (!On(track))
        return;
    for (int32_t i = 0; i < objects->Count(); ++i)
        if (DemoEventObject* object = objects->At(i); object->HasModel())
            object->RequestBoneReset();
}

// Here a switch keyed to 0 turns bone effects off, while a missing channel leaves them alone. A
// child without grandchildren addresses the whole set of kinds with -1; with grandchildren, each
// one names a single kind.
void DemoEventTracks::StepShake()
{
    const DemoEventTrack* track = timeline.FindTrack("SHAKE0");
    if (track == nullptr)
        return;
    float value = 0.0f;
    if (track->ChildCount() > 0) {
        for (int32_t i = 0; i < track->ChildCount(); ++i) {
            const DemoEventTrack* child = track->Child(i);
            if (!Present(child, kChannelSwitch, &value))
                continue;
            DemoEventObject* object = objects->Find(child->Name());
            if (object == nullptr || !object->HasModel())
                continue;
            if (child->ChildCount() == 0) {
                object->SetBoneEffects(-1, value != 0.0f);
                continue;
            }
            for (int32_t k = 0; k < child->ChildCount(); ++k)
                object->SetBoneEffects(BoneEffectKind(child->Child(k)->Name()), value != 0.0f);
        }
        return;
    }
    if (!Present(track, kChannelSwitch, &value))
        return;
    for (int32_t i = 0; i < objects->Count(); ++i)
        if (DemoEventObject* object = objects->At(i); object->HasModel())
            object->SetBoneEffects(-1, value != 0.0f);
}

// Runs the prompt for a timed input. A non-zero code opens the window until inputDone is set; code
// 0 closes it and clears inputDone, ready for the next prompt. These steps only read and clear
// inputDone, they never set it.
void DemoEventTracks::StepInputWindow()
{
    // Before the input is made the window opens and closes on even frames only.
    if (!inputDone && !EvenFrame())
        return;
    const DemoEventTrack* track = timeline.FindTrack("SLS_INPT");
    if (track == nullptr)
        return;
    float value = 0.0f;
    // A missing track returns above, but a missing channel counts as code 0 and so closes the
    // window.
    const int32_t code = Present(track, kChannelValue, &value) ? Truncate(value) : 0;
    GameSoundSlots* sounds = GetGameSoundSlots();
    // Taken before any change below, so the same answer decides both whether to close the sounds
    // and whether to start them.
    const bool soundsPlay = sounds != nullptr && (sounds->IsValid(chargeSound) || sounds->IsValid(riseSound));
    if (code == 0) {
        if (inputDone && soundsPlay)
            CloseWindowSounds();
        inputWindowOpen = 0;
        inputDone = 0;
        return;
    }
    if (inputDone) {
        inputWindowOpen = 0;
        if (soundsPlay)
            CloseWindowSounds();
    } else {
        inputWindowOpen = 1;
        // Starts the pair only when neither sound is valid; otherwise each pass with the window
        // open would restart them.
        if (!soundsPlay && sounds != nullptr) {
            chargeTimer = 0;
            chargeSound = sounds->Play(kChargeSound, 0);
            riseSound = sounds->Play(kRiseSound, 0);
        }
    }
    // Reached only with a non-zero code, so inputCode keeps the last prompt's code after the
    // window has closed.
    inputCode = code;
}

// Bends the two pitches over time. The timer counts evaluations, not timeline time, so it also
// runs during a pause and ignores the timeline's step.
void DemoEventTracks::StepChargeSounds()
{
    GameSoundSlots* sounds = GetGameSoundSlots();
    if (chargeSound == 0 || sounds == nullptr)
        return;
    chargeTimer += 100;
    const float seconds = float(chargeTimer) / float(kTicksPerSecond);
    const float sinceFirst = float(chargeTimer - kTicksPerSecond);
    // Falls from 1.0 at one second to 0.25 at 3.5 seconds: the timer is 21000, sinceFirst 15000,
    // and 1 - 1 * 0.75 = 0.25. Later the pitch stays where it was last set.
    if (seconds >= 1.0f && seconds <= 3.5f)
        sounds->SetPitch(chargeSound, 1.0f - sinceFirst / 15000.0f * 0.75f);
    // Rises from 1.0 at one second to 4.0 at 21 seconds, where sinceFirst is 120000 and 1 + 1 * 3
    // = 4.
    if (seconds >= 1.0f && seconds <= 21.0f)
        sounds->SetPitch(riseSound, 1.0f + sinceFirst / 120000.0f * 3.0f);
}

// Ending for a made input: plays the confirming sound, then stops the pair. Destroy calls
// StopWindowSounds directly and so ends them without it.
void DemoEventTracks::CloseWindowSounds()
{
    if (GameSoundSlots* sounds = GetGameSoundSlots())
        sounds->Play(kInputMadeSound, 0);
    StopWindowSounds();
}

void DemoEventTracks::StopWindowSounds()
{
    if (GameSoundSlots* sounds = GetGameSoundSlots()) {
        sounds->Stop(chargeSound, 0);
        sounds->Stop(riseSound, 0);
    }
    // Cleared even without a sound system. A zero chargeSound is what makes StepChargeSounds
    // return at once.
    chargeSound = 0;
    riseSound = 0;
    chargeTimer = 0;
}

void DemoEventTracks::StepSpeed()
{
    const DemoEventTrack* track = timeline.FindTrack("SPD_RATE");
    // Separate channels carry the speed before and after the input. Without the track or the
    // channel the rate is 1.0, so the speed is written back to normal rather than left alone.
    const float rate = ChannelOr(track, inputDone ? kChannelAfterInput : kChannelValue, 1.0f);
    // Normal or higher speed applies on any frame; only rates below 1 may have to wait for an odd
    // one.
    if (rate >= 1.0f) {
        services.SetSpeed(rate);
        return;
    }
    // Without an owner the speed counts as full. Once it differs from 1.0, further changes of a
    // slow-down apply on even frames too.
    const float current = services.HasSpeedOwner() ? services.Speed() : 1.0f;
    // A slow-down from full speed starts on an odd frame, so that it lines up with the two-frame step of
    // the input window.
    if (current != 1.0f || !EvenFrame())
        services.SetSpeed(rate);
}

void DemoEventTracks::StepSlowRate()
{
    services.SetSlowRate(ChannelOr(timeline.FindTrack("SLW_RATE"), kChannelValue, 1.0f));
}

// With children, the shadow flag and the culling both follow the child's switch. Without children,
// a present switch channel raises the flag whatever its value, and only the culling follows the
// value.
void DemoEventTracks::StepShadow()
{
    const DemoEventTrack* track = timeline.FindTrack("SHADOW");
    if (track == nullptr)
        return;
    float value = 0.0f;
    if (track->ChildCount() > 0) {
        for (int32_t i = 0; i < track->ChildCount(); ++i) {
            const DemoEventTrack* child = track->Child(i);
            if (!Present(child, kChannelSwitch, &value))
                continue;
            DemoEventObject* object = objects->Find(child->Name());
            if (object == nullptr || !object->HasModel())
                continue;
            object->SetShadowFlag(value != 0.0f);
            object->SetModelCulling(value != 0.0f);
        }
        return;
    }
    if (!Present(track, kChannelSwitch, &value))
        return;
    for (int32_t i = 0; i < objects->Count(); ++i) {
        DemoEventObject* object = objects->At(i);
        if (!object->HasModel())
            continue;
        object->SetShadowFlag(true);
        object->SetModelCulling(value != 0.0f);
    }
}

void DemoEventTracks::StepMirror()
{
    const DemoEventTrack* track = timeline.FindTrack("MIRROR");
    if (track == nullptr)
        return;
    float value = 0.0f;
    if (track->ChildCount() > 0) {
        for (int32_t i = 0; i < track->ChildCount(); ++i) {
            const DemoEventTrack* child = track->Child(i);
            if (!Present(child, kChannelSwitch, &value))
                continue;
            // Mirroring is not tied to a model, so HasModel is not asked here, unlike in the
            // shadow step.
            if (DemoEventObject* object = objects->Find(child->Name()))
                object->SetMirrored(value != 0.0f);
        }
        return;
    }
    // Without children the channel's presence mirrors everything, whatever it is keyed to.
    if (!Present(track, kChannelSwitch, &value))
        return;
    for (int32_t i = 0; i < objects->Count(); ++i)
        objects->At(i)->SetMirrored(true);
}

void DemoEventTracks::StepWeaponRack()
{
    // Cut-scene mode only, and on even frames only, so a change keyed on an odd frame reaches the
    // racks one frame later.
    if (!cutsceneMode || !EvenFrame())
        return;
    float value = 0.0f;
    if (!Present(timeline.FindTrack("KEL_WPN"), kChannelValue, &value))
        return;
    const int32_t type = Truncate(value);
    for (int32_t i = 0; i < objects->Count(); ++i)
        objects->At(i)->UpdateWeaponRack(type);
}

void DemoEventTracks::StepDamage()
{
    if (cutsceneMode)
        return;
    const DemoEventTrack* track = timeline.FindTrack("DMG_INFO");
    if (track == nullptr)
        return;
    // The added 0.1 keeps a whole number that interpolation left slightly low from truncating
    // down: 1.95 becomes 2.05 and gives 2.
    const int32_t kind = Truncate(ChannelOr(track, 0, 0.0f) + 0.1f);
    const int32_t damage = Truncate(ChannelOr(track, 2, 0.0f));
    if (kind != 2)
        return;
    // The service is called once per model element in each evaluation, so two such elements apply
    // the damage twice, and a key held on kind 2 repeats it.
    for (int32_t i = 0; i < objects->Count(); ++i) {
        DemoEventObject* element = objects->At(i);
        if (element->Kind() == 0 && element->HasModel())
            services.DamageNearbyBreakables(float(damage));
    }
}

void DemoEventTracks::StepFog()
{
    if (!cutsceneMode || !services.HasSpeedOwner())
        return;
    const DemoEventTrack* track = timeline.FindTrack("FOG");
    if (track == nullptr)
        return;
    // Channel 0 is the fog number, 1 to 3 the colour, 4 and 5 the start and end. Alpha is fixed at
    // 255.
    const int32_t type = FogType(Truncate(ChannelOr(track, 0, 0.0f) + 0.1f));
    const uint32_t colour = Rgba(LowByte(ChannelOr(track, 1, 0.0f)), LowByte(ChannelOr(track, 2, 0.0f)),
                                 LowByte(ChannelOr(track, 3, 0.0f) * kDegreesPerRadian), 255);
    // Channels 3 to 5 are rotation channels holding radians, so they are scaled back to the keyed
    // number: 1.0 gives about 57.3. The distances keep their fraction, while the blue channel is
    // truncated to a byte.
    const float start = ChannelOr(track, 4, 0.0f) * kDegreesPerRadian;
    const float end = ChannelOr(track, 5, 0.0f) * kDegreesPerRadian;
    for (int32_t i = 0; i < objects->Count(); ++i)
        objects->At(i)->SetFog(type, colour, start, end);
}

void DemoEventTracks::StepBlooms()
{
    // A track that exists without its switch channel turns the bloom off; a missing track leaves
    // the setting alone. Missing colour channels count as 255, which gives white.
    if (const DemoEventTrack* track = timeline.FindTrack("THREBLOM")) {
        services.SetThresholdBloom(On(track), Rgba(LowByte(ChannelOr(track, 0, 255.0f)),
                                                   LowByte(ChannelOr(track, 1, 255.0f)),
                                                   LowByte(ChannelOr(track, 2, 255.0f)), 255));
    }
    if (const DemoEventTrack* track = timeline.FindTrack("FARBLOM")) {
        // The far bloom takes its alpha from the value channel, where the threshold bloom uses a
        // fixed 255.
        services.SetFarBloom(On(track), Rgba(LowByte(ChannelOr(track, 0, 255.0f)), LowByte(ChannelOr(track, 1, 255.0f)),
                                             LowByte(ChannelOr(track, 2, 255.0f)),
                                             LowByte(ChannelOr(track, kChannelValue, 255.0f))));
    }
}

void DemoEventTracks::StepNoiseFilter()
{
    const DemoEventTrack* track = timeline.FindTrack("NOISEFLT");
    if (track == nullptr)
        return;
    int32_t parameters[7];
    for (int32_t channel = 0; channel < 7; ++channel) {
        // Only the three rotation channels need the change back to degrees; the other four are
        // passed as keyed. A missing channel gives 0.
        const float scale =
            channel >= kChannelFirstRotation && channel <= kChannelLastRotation ? kDegreesPerRadian : 1.0f;
        parameters[channel] = Truncate(ChannelOr(track, channel, 0.0f) * scale);
    }
    services.SetNoiseFilter(On(track), parameters);
}

void DemoEventTracks::StepSkip()
{
    float value = 0.0f;
    if (!Present(timeline.FindTrack("SKIPDIS"), kChannelSwitch, &value))
        return;
    // In cut-scene mode a key of 0 allows skipping again; in mini-demo mode the channel's mere
    // presence disables it.
    services.SetSkipDisabled(cutsceneMode ? value != 0.0f : true);
}

// Creates each screen at most once per binding. The marks survive seeking, so going back over a
// switch does not create a second screen; only Bind clears them.
void DemoEventTracks::StepScreens()
{
    if (!titleShown && On(timeline.FindTrack("TITLE"))) {
        titleShown = 1;
        services.CreateFirstTitle();
    }
    if (!selectShown && On(timeline.FindTrack("SELECT"))) {
        selectShown = 1;
        services.CreateDifficultySelect();
    }
    if (!staffRollShown && On(timeline.FindTrack("ENDROLL"))) {
        staffRollShown = 1;
        services.CreateStaffRoll();
    }
}
