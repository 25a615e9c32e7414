// The slots of the game's sound layer: handles, the start rule with its same-tick throttle, the
// per-sound parameters, the category and send mixing, the per-tick update and the event log.
#include <cstdio>

#include "game2/sound/ArchiveSoundPlayback.h"
#include "game2/sound/GameSound.h"
#include "game2/sound/GameSoundHost.h"
#include "mw/snd/Util.h"

namespace {

// A handle carries the slot index in bits 0 to 7, the slot's serial in bits 8 to 29 and the tag
// binary 10 in the top two bits. Handle 0 fails the tag test, so it can stand for "no sound".
constexpr uint32_t kHandleTagMask = 0xC0000000u;
constexpr uint32_t kHandleTag = 0x80000000u;
constexpr uint32_t kSerialMask = 0x3FFFFFu;
constexpr float kThrottleVolumeStep = 0.25f;
constexpr float kThrottlePitchStep = 0.05f;
constexpr int32_t kEventLifeFrames = 60;

// Game time (1/6000 s) to middleware frames, one per game tick.
int32_t Frames(int32_t time)
{
    // The division drops the remainder: 1000 gives 10 frames, and a time below 100 gives 0, which
    // means at once.
    return time / 100;
}

bool IsCategory(int32_t category)
{
    return category >= 0 && category < int32_t(GameSound::kCategoryCount);
}

} // namespace

uint32_t GameSound::HandleOf(uint32_t index) const
{
    // The shift pushes all but the lowest of the constant's set bits out of the word, leaving bit
    // 31 as the tag. Index 3 with serial 5 gives 0x80000503.
    return index | ((slots[index].serial | 0xFF800000u) << 8);
}

void GameSound::FreeSlot(SoundSlot& slot)
{
    slot.active = 0;
    --liveCount;
}

// Every call that takes a handle goes through here. A stale handle fails on the serial once its
// slot has been reused, and a slot whose sound has ended is freed on the spot, so even a query can
// lower liveCount.
SoundSlot* GameSound::ValidSlot(uint32_t handle)
{
    if ((handle & kHandleTagMask) != kHandleTag || (handle & 0xFF) >= kSlotCount)
        return nullptr;
    SoundSlot& slot = slots[handle & 0xFF];
    if (slot.active == 0 || ((handle >> 8) & kSerialMask) != slot.serial)
        return nullptr;
    if (slot.handle.IsAttachedSound())
        return &slot;
    // The sound ended by itself: its slot is free from now on.
    FreeSlot(slot);
    return nullptr;
}

// Visits the active slots in index order and stops once as many as were live at the start have
// been seen. The count is copied and lowered before the visit, so a visitor may free the slot it
// is given, as StopAll does.
template <typename Visit>
void GameSound::ForEachLive(Visit visit)
{
    uint32_t remaining = liveCount;
    for (uint32_t i = 0; i < kSlotCount && remaining != 0; ++i)
        if (slots[i].active != 0) {
            --remaining;
            visit(i, slots[i]);
        }
}

// The handle comes back even when the start was put off or the sound dropped; it is 0 only when
// the prepare was refused, and StartRule ignores 0.
uint32_t GameSound::Play(int32_t soundId, int32_t category)
{
    const uint32_t handle = PrepareSound(false, soundId, 0.0f, 0.0f, 0.0f, category);
    StartRule(handle);
    return handle;
}

uint32_t GameSound::Play3D(int32_t soundId, int32_t category, float x, float y, float z)
{
    const uint32_t handle = PrepareSound(true, soundId, x, y, z, category);
    StartRule(handle);
    return handle;
}

// Claims a slot, fills in defaults, lets the hook change them, then attaches a middleware sound
// without starting it. Returns 0 on refusal. Category -1 means category 0, but leaves the output
// line alone further down.
uint32_t GameSound::PrepareSound(bool positioned, int32_t soundId, float x, float y, float z, int32_t category)
{
    const int32_t callerCategory = category;
    if (category == -1)
        category = 0;
    // A category outside the table would index past it: nothing sounds, as for any refused prepare.
    if (!ready || !IsCategory(category))
        return 0;
    // Slots of ended sounds stay counted until something looks at them, so a full table is swept
    // once before the request is refused.
    if (liveCount >= kSlotCount) {
        ReclaimFinished();
        if (liveCount >= kSlotCount)
            return 0;
    }
    uint32_t index = 0;
    while (slots[index].active != 0)
        ++index;
    SoundSlot& slot = slots[index];
    // The slot is marked active before the hook runs but enters liveCount only after the set-up
    // succeeds.
    slot.active = 1;
    slot.serial = serialCounter;
    slot.positioned = positioned ? 1 : 0;
    slot.soundId = soundId;
    slot.pending = 0;
    slot.paused = 0;
    slot.position = positioned ? Vec3{x, y, z} : Vec3{0.0f, 0.0f, 0.0f};
    slot.startDelay = 0;
    slot.volume = slot.mainOutVolume = slot.remoteOutVolume = 1.0f;
    slot.pan = 0.0f;
    slot.pitch = 1.0f;
    slot.fxSend[0] = slot.fxSend[1] = 0.0f;
    slot.outputLine = 1;
    slot.category = category;
    slot.retryTimer = 0;
    if (prepareHook != nullptr) {
        // The hook may rewrite any slot field, including the category, which later indexes the
        // category table; a value out of range falls back to the one from before the hook.
        prepareHook(*this, soundId, slot);
        if (!IsCategory(slot.category))
            slot.category = category;
    }

    // A positioned sound uses its slot index as its 3D actor number, and StartSlot and SetPosition
    // move the actor by that same index.
    const int32_t actor = slot.positioned != 0 ? int32_t(index) : -1;
    if (playback.SetupSound(slot.handle, uint32_t(soundId), actor) != ArchiveSoundPlayback::kSetupOk) {
        // FreeSlot would be wrong here: it lowers liveCount, which has not been raised for this
        // slot yet. The serial can stay too, as no handle was returned.
        slot.active = 0;
        LogEvent(2, soundId);
        return 0;
    }
    ++liveCount;
    // The serial wraps after 0x3FFFFF to stay within its 22 handle bits.
    serialCounter = (serialCounter + 1) & kSerialMask;

    mw::snd::BasicSound* sound = slot.handle.GetAttachedSound();
    for (int32_t bus = 0; bus < 2; ++bus)
        if (SendApplies(bus, slot)) {
            // The own send takes the global level too, so a new sound starts at twice the global send.
            slot.fxSend[bus] = fxSends[bus].level;
            if (sound != nullptr)
                sound->SetFxSend(bus, slot.fxSend[bus] + fxSends[bus].level);
        }
    // The line of the category the caller asked for, even when the hook moved the sound elsewhere.
    if (callerCategory != -1 && categories[callerCategory].outputLine != slot.outputLine) {
        slot.outputLine = categories[callerCategory].outputLine;
        if (sound != nullptr)
            sound->SetOutputLine(slot.outputLine);
    }
    return HandleOf(index);
}

// Returns true when the slot needs no further attempt, whether the sound started, was dropped or
// was ended by the hook. False means the start was refused and the slot is still live, to be tried
// again.
bool GameSound::StartSlot(uint32_t index)
{
    SoundSlot& slot = slots[index];
    const uint32_t tick = host.TotalTicks();
    // The start bits count for one tick only and are cleared by the first start attempt after the
    // tick count moves. The flag forces a clear on the very first attempt, when there is no
    // earlier tick to compare.
    if (!throttleTickKnown || tick != throttleTick) {
        throttleTickKnown = true;
        throttleTick = tick;
        for (uint8_t& bits : startedThisTick)
            bits = 0;
    }
    // Only the low byte of the id picks the bit, so ids 0x105 and 0x205 share one: bit 5 of byte
    // 0.
    const uint32_t bit = uint32_t(slot.soundId) & 0xFF;
    if ((startedThisTick[bit >> 3] & (1u << (bit & 7))) != 0) {
        // Each refusal makes the later start quieter and higher. From volume 1.0 and pitch 1.0,
        // refusals leave 0.75, 0.5 and 0.25 with the pitch near 1.15; a fourth refusal finds 0.25,
        // not above the step, and drops the sound.
        if (slot.volume > kThrottleVolumeStep) {
            slot.volume -= kThrottleVolumeStep;
            slot.pitch += kThrottlePitchStep;
            return false;
        }
        // Dropped: its prepared sound would never start and so never end, holding its instance until
        // stolen; it goes with the slot.
        if (mw::snd::BasicSound* sound = slot.handle.GetAttachedSound())
            sound->Shutdown();
        slot.handle.DetachSound();
        FreeSlot(slot);
        return true;
    }
    // Set before the hook runs, so a hook that plays the same id in this tick is throttled instead
    // of calling itself without end.
    startedThisTick[bit >> 3] |= uint8_t(1u << (bit & 7));
    if (startHook != nullptr) {
        const uint32_t handle = HandleOf(index);
        // The hook comes before the volumes are worked out, so its changes to the slot count. It
        // may also stop the sound, hence the second look at the handle before the slot is used
        // again.
        startHook(*this, handle);
        if (ValidSlot(handle) == nullptr)
            return true;
    }
    if (slot.positioned != 0)
        playback.SetActorPosition(int32_t(index), slot.position);

    const SoundCategory& category = categories[slot.category];
    const float volume = slot.volume * category.volume * masterVolume;
    const float mainOut = slot.mainOutVolume * category.mainOutVolume * masterVolume;
    mw::snd::BasicSound* sound = slot.handle.GetAttachedSound();
    // The line of the category the slot is in now replaces whatever line the prepare or
    // SetOutputLine gave it.
    if (category.outputLine != slot.outputLine) {
        slot.outputLine = category.outputLine;
        if (sound != nullptr)
            sound->SetOutputLine(slot.outputLine);
    }
    if (sound != nullptr) {
        sound->SetVolume(volume, 0);
        if ((slot.outputLine & 1) != 0)
            sound->SetMainOutVolume(mainOut);
        if (slot.pan != 0.0f)
            sound->SetPan(slot.pan);
        if (slot.pitch != 1.0f)
            sound->SetPitch(slot.pitch);
        sound->RequestStart();
    }
    slot.retryTimer = 0;
    slot.pending = 0;
    LogEvent(0, slot.soundId);
    return true;
}

// Starts at once when no delay is set; otherwise, or after a refusal, marks the slot pending so
// that Update makes the next attempt. A slot that StartSlot finished with is not touched again, as
// it may already be free.
void GameSound::StartRule(uint32_t handle)
{
    SoundSlot* slot = ValidSlot(handle);
    if (slot == nullptr)
        return;
    if (slot->startDelay == 0 && StartSlot(handle & 0xFF))
        return;
    if (slot->startDelay == 0)
        slot->startDelay = kRetryDelay;
    slot->pending = 1;
    slot->retryTimer = 0;
}

void GameSound::StartPrepared(uint32_t handle)
{
    StartRule(handle);
}

// Has its effect between PrepareSound and StartPrepared: StartRule sees the delay and leaves the
// first attempt to Update. A sound that has started is no longer pending, so Update ignores the
// delay.
void GameSound::DelayStart(uint32_t handle)
{
    if (SoundSlot* slot = ValidSlot(handle)) {
        slot->startDelay = kDelayStartTime;
        slot->retryTimer = 0;
    }
}

// Frees the slot at once, even when the sound still fades out. The handle is dead from then on,
// and later category or master changes no longer reach the fading sound.
void GameSound::Stop(uint32_t handle, int32_t fade)
{
    SoundSlot* slot = ValidSlot(handle);
    if (slot == nullptr)
        return;
    // ValidSlot has just confirmed an attached sound, so the pointer needs no null test.
    mw::snd::BasicSound* sound = slot->handle.GetAttachedSound();
    const int32_t frames = Frames(fade);
    if (frames != 0)
        sound->Stop(frames);
    else
        sound->Shutdown();
    slot->handle.DetachSound();
    LogEvent(1, slot->soundId);
    FreeSlot(*slot);
}

void GameSound::StopAll()
{
    ForEachLive([&](uint32_t index, SoundSlot&) { Stop(HandleOf(index), 0); });
}

void GameSound::StopById(int32_t soundId)
{
    if (!ready)
        return;
    ForEachLive([&](uint32_t index, SoundSlot& slot) {
        if (slot.soundId == soundId)
            Stop(HandleOf(index), 0);
    });
}

bool GameSound::IsValid(uint32_t handle)
{
    return ValidSlot(handle) != nullptr;
}

bool GameSound::IsPlayingId(int32_t soundId)
{
    if (!ready)
        return false;
    bool playing = false;
    ForEachLive([&](uint32_t index, SoundSlot& slot) {
        // Going through IsValid keeps a sound that has ended from counting as playing; its slot is
        // freed and the search goes on to the next match.
        if (!playing && slot.soundId == soundId)
            playing = IsValid(HandleOf(index));
    });
    return playing;
}

// Walks the whole table, not ForEachLive, and frees slots whose sound ended unnoticed.
void GameSound::ReclaimFinished()
{
    for (SoundSlot& slot : slots)
        if (slot.active != 0 && !slot.handle.IsAttachedSound())
            FreeSlot(slot);
}

bool GameSound::IsPrepared(uint32_t handle)
{
    const SoundSlot* slot = ValidSlot(handle);
    return slot != nullptr && slot->handle.IsPrepared();
}

void GameSound::SetVolume(uint32_t handle, int32_t fade, float volume)
{
    if (SoundSlot* slot = ValidSlot(handle)) {
        // The middleware gets the scaled volume while the slot keeps the caller's value, so later
        // category and master changes start from it. Volume 0.8 in a category at 0.5 under master
        // 0.5 sounds at 0.2.
        slot->handle.SetVolume(volume * categories[slot->category].volume * masterVolume, Frames(fade));
        slot->volume = volume;
    }
}

float GameSound::GetVolume(uint32_t handle)
{
    const SoundSlot* slot = ValidSlot(handle);
    return slot != nullptr ? slot->volume : -1.0f;
}

void GameSound::SetVolumeById(int32_t soundId, float volume)
{
    if (!ready)
        return;
    ForEachLive([&](uint32_t index, SoundSlot& slot) {
        if (slot.soundId == soundId)
            SetVolume(HandleOf(index), 0, volume);
    });
}

// With several sounds of the same id, the lowest slot index answers; -1 means none was found.
float GameSound::GetVolumeById(int32_t soundId)
{
    if (!ready)
        return -1.0f;
    float volume = -1.0f;
    bool found = false;
    ForEachLive([&](uint32_t, SoundSlot& slot) {
        if (!found && slot.soundId == soundId) {
            found = true;
            volume = slot.volume;
        }
    });
    return volume;
}

void GameSound::SetPitch(uint32_t handle, float pitch)
{
    if (SoundSlot* slot = ValidSlot(handle)) {
        slot->handle.SetPitch(pitch);
        slot->pitch = pitch;
    }
}

float GameSound::GetPitch(uint32_t handle)
{
    const SoundSlot* slot = ValidSlot(handle);
    return slot != nullptr ? slot->pitch : 0.0f;
}

void GameSound::SetPan(uint32_t handle, float pan)
{
    if (SoundSlot* slot = ValidSlot(handle)) {
        slot->handle.SetPan(pan);
        slot->pan = pan;
    }
}

float GameSound::GetPan(uint32_t handle)
{
    const SoundSlot* slot = ValidSlot(handle);
    return slot != nullptr ? slot->pan : -1.0f;
}

void GameSound::SetPosition(uint32_t handle, float x, float y, float z)
{
    if (SoundSlot* slot = ValidSlot(handle)) {
        slot->position = {x, y, z};
        // From now on the slot counts as positioned, which the send rule and the start read.
        slot->positioned = 1;
        playback.SetActorPosition(int32_t(handle & 0xFF), slot->position);
    }
}

void GameSound::SetOutputLine(uint32_t handle, int32_t flags)
{
    SoundSlot* slot = ValidSlot(handle);
    if (slot != nullptr && slot->outputLine != flags) {
        slot->handle.SetOutputLine(flags);
        slot->outputLine = flags;
    }
}

// Only the slot's category changes here; the sounding volume follows when volumes are next
// applied.
void GameSound::SetCategory(uint32_t handle, int32_t category)
{
    SoundSlot* slot = ValidSlot(handle);
    if (slot != nullptr && IsCategory(category))
        slot->category = category;
}

int32_t GameSound::GetCategory(uint32_t handle)
{
    const SoundSlot* slot = ValidSlot(handle);
    return slot != nullptr ? slot->category : -1;
}

int32_t GameSound::GetSoundId(uint32_t handle)
{
    const SoundSlot* slot = ValidSlot(handle);
    return slot != nullptr ? slot->soundId : -1;
}

void GameSound::Pause(uint32_t handle, bool pause, int32_t fade)
{
    if (SoundSlot* slot = ValidSlot(handle)) {
        slot->handle.Pause(pause, Frames(fade));
        slot->paused = pause ? 1 : 0;
    }
}

void GameSound::PauseAll(bool pause)
{
    if (pause == pauseAllFlag)
        return;
    // This flag and each slot's own paused flag are kept apart, so the pause of everything never
    // overwrites a single sound's pause. Repeating the same value does nothing.
    pauseAllFlag = pause;
    // Sounds paused one by one stay paused when everything resumes.
    ForEachLive([&](uint32_t, SoundSlot& slot) {
        if (pause || slot.paused == 0)
            slot.handle.Pause(pause, 0);
    });
}

void GameSound::PauseAllFade(bool pause, int32_t fade)
{
    // Does not read or change pauseAllFlag. On resume, a sound with its own pause set is told to
    // stay paused.
    ForEachLive([&](uint32_t, SoundSlot& slot) { slot.handle.Pause(slot.paused != 0 || pause, Frames(fade)); });
}

void GameSound::SetSeqVariable(uint32_t handle, int32_t variable, int16_t value)
{
    if (SoundSlot* slot = ValidSlot(handle))
        playback.SetSeqVariable(*slot->handle.GetAttachedSound(), variable, value);
}

void GameSound::SetStreamTrackVolume(uint32_t handle, int32_t track, float volume)
{
    if (SoundSlot* slot = ValidSlot(handle))
        playback.SetStreamTrackVolume(*slot->handle.GetAttachedSound(), track, mw::snd::Clamp01(volume));
}

// Works from the unscaled slot values each time, so repeated calls do not compound. Zero frames
// make the change immediate.
void GameSound::ApplyVolumes(SoundSlot& slot, mw::snd::BasicSound& sound)
{
    const SoundCategory& category = categories[slot.category];
    sound.SetVolume(slot.volume * category.volume * masterVolume, 0);
    sound.SetMainOutVolume(slot.mainOutVolume * category.mainOutVolume * masterVolume);
    sound.SetRemoteOutVolume(0, slot.remoteOutVolume * category.remoteOutVolume * masterVolume);
}

void GameSound::ReapplyCategoryVolumes()
{
    ForEachLive([&](uint32_t, SoundSlot& slot) {
        if (mw::snd::BasicSound* sound = slot.handle.GetAttachedSound())
            ApplyVolumes(slot, *sound);
    });
}

void GameSound::SetFxSend(int32_t bus, float level)
{
    if (bus != 0 && bus != 1)
        return;
    fxSends[bus].level = level;
    fxSends[bus].onlyPositioned = 1;
    ReapplyFxSends();
}

// Sends the sum of the sound's own send and, where it applies, the global level: 0.3 of its own
// plus a global 0.5 gives 0.8.
void GameSound::ReapplyFxSends()
{
    ForEachLive([&](uint32_t, SoundSlot& slot) {
        if (mw::snd::BasicSound* sound = slot.handle.GetAttachedSound())
            for (int32_t bus = 0; bus < 2; ++bus)
                sound->SetFxSend(bus, slot.fxSend[bus] + (SendApplies(bus, slot) ? fxSends[bus].level : 0.0f));
    });
}

// Skips the pass over the live sounds when the value is unchanged, so callers may set the same
// value every tick at little cost.
template <typename Value>
void GameSound::ChangeCategory(int32_t index, Value SoundCategory::*field, Value value)
{
    if (!IsCategory(index) || categories[index].*field == value)
        return;
    categories[index].*field = value;
    ReapplyCategoryVolumes();
}

void GameSound::SetCategoryVolume(int32_t index, float volume)
{
    ChangeCategory(index, &SoundCategory::volume, volume);
}

void GameSound::SetCategoryMainOutVolume(int32_t index, float volume)
{
    ChangeCategory(index, &SoundCategory::mainOutVolume, volume);
}

void GameSound::SetCategoryRemoteOutVolume(int32_t index, float volume)
{
    ChangeCategory(index, &SoundCategory::remoteOutVolume, volume);
}

void GameSound::SetCategoryOutputLine(int32_t index, int32_t flags)
{
    // Live sounds get only their volumes again, not the new line; that is read when a sound is
    // prepared or started.
    ChangeCategory(index, &SoundCategory::outputLine, flags);
}

void GameSound::SetMasterLevel(float level)
{
    masterLevel = level;
    // Level and fade are stored apart so either can change without losing the other: level 0.8
    // with fade 0.5 gives 0.4, and fade 1 brings back 0.8.
    masterVolume = masterLevel * masterFade;
    ReapplyCategoryVolumes();
}

void GameSound::SetMasterFade(float fade)
{
    masterFade = fade;
    masterVolume = masterLevel * masterFade;
    ReapplyCategoryVolumes();
}

void GameSound::Update()
{
    if (ready)
        playback.Update();
    // An event is listed until the 60th update after it was logged.
    for (SoundEvent& event : events)
        if (event.used != 0 && ++event.age >= kEventLifeFrames) {
            event.used = 0;
            --eventCount;
        }
    // A refused start waits its delay, then tries again; each refusal costs two updates more.
    ForEachLive([&](uint32_t index, SoundSlot& slot) {
        if (slot.pending == 0 || slot.startDelay == 0)
            return;
        // One update is worth 100 time units, so a startDelay of 500 is tried on the fifth update.
        // Subtracting the retry delay, not clearing the timer, makes later attempts wait only that
        // long, however long the first delay was.
        slot.retryTimer += 100;
        if (slot.retryTimer >= slot.startDelay && !StartSlot(index))
            slot.retryTimer -= kRetryDelay;
    });
    StepReload();
}

// Kind 0 is a start, 1 a stop and 2 a refused set-up. When the log is full, the new event is
// discarded and the old ones stay.
void GameSound::LogEvent(uint8_t kind, int32_t soundId)
{
    if (eventCount >= kEventCount)
        return;
    for (SoundEvent& event : events)
        if (event.used == 0) {
            event = SoundEvent{1, kind, soundId, 0};
            ++eventCount;
            return;
        }
}

uint32_t GameSound::DebugListSounds(const char** labels, float* volumes, uint32_t capacity)
{
    // Sweeps first so that ended sounds are not listed.
    ReclaimFinished();
    uint32_t count = 0;
    ForEachLive([&](uint32_t, SoundSlot& slot) {
        if (count >= capacity)
            return;
        const SoundCategory& category = categories[slot.category];
        labels[count] = SoundLabel(slot.soundId);
        volumes[count] =
            slot.volume * slot.mainOutVolume * category.mainOutVolume * category.volume * masterVolume;
        ++count;
    });
    return count;
}

// Events come in table order, which is not their order in time once entries have been reused.
uint32_t GameSound::DebugListEvents(const char** labels, int32_t* kinds, uint32_t capacity)
{
    uint32_t count = 0;
    for (const SoundEvent& event : events)
        if (event.used != 0 && count < capacity) {
            labels[count] = SoundLabel(event.soundId);
            kinds[count] = event.kind;
            ++count;
        }
    return count;
}

uint32_t GameSound::DrawDebug()
{
    ReclaimFinished();
    uint32_t lines = 0;
    ForEachLive([&](uint32_t, SoundSlot& slot) {
        mw::snd::BasicSound* sound = slot.handle.GetAttachedSound();
        if (lines >= kSlotCount || sound == nullptr)
            return;
        // Sounds reporting 0 or less get no line; one at 75 percent reads as its label followed by
        // "( 75.0)".
        const float percent = playback.StreamBufferingPercent(*sound);
        if (percent <= 0.0f)
            return;
        snprintf(debugLines[lines], sizeof debugLines[lines], "%s(%5.1f)", SoundLabel(slot.soundId), percent);
        ++lines;
    });
    return lines;
}
