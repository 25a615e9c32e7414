/*
 * Models a pool of sounds addressed by handles, with no audio behind it. Play, Play3D and
 * PrepareSound go through Take, which claims an index and builds the handle; calls that take a
 * handle resolve it through Find, and a handle that fails there changes no sound. Two tables work
 * together: slots holds the live sounds by handle, slotSerials says which index is taken and by
 * which serial. An entry can leave slots first, and its index becomes free only when Find meets
 * the old handle.
 */
#pragma once
// Sound slots kept by the test, with the layer's handle layout: each play or prepare takes the lowest
// free of 64 slots and the next 22-bit serial, and a handle is valid only while its tag bits are right,
// its slot is below 64 and that slot still holds the handle's serial. Every call that changes something
// is recorded as a line of text; group loads and the listener are kept for the test to read.
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game2/sound/GameSoundSlots.h"

class FakeGameSoundSlots final : public GameSoundSlots {
public:
    static constexpr uint32_t kSlotCount = 64;

    FakeGameSoundSlots()
    {
        // Zero cannot mean free here, because the first serial handed out is 0; the table needs an
        // explicit mark before the first Take.
        for (uint32_t& serialOfSlot : slotSerials)
            serialOfSlot = kFree;
    }

    struct Slot {
        int32_t sound = 0;
        int32_t category = 0;
        bool positioned = false;
        Vec3 position = {};
        bool prepared = true; // the test clears it to keep a prepared sound loading
        bool started = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool paused = false;
        int32_t outputLine = 1;
        float trackVolumes[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    };

    uint32_t Play(int32_t sound, int32_t category) override
    {
        // Played sounds enter already started, so a later StartPrepared on the handle does nothing
        // and records nothing.
        return Take(sound, category, false, {}, true, "play " + std::to_string(sound));
    }
    uint32_t Play3D(int32_t sound, int32_t category, float x, float y, float z) override
    {
        return Take(sound, category, true, {x, y, z}, true, "play " + std::to_string(sound) + " at " + Point(x, y, z));
    }
    uint32_t PrepareSound(bool positioned, int32_t sound, float x, float y, float z, int32_t category) override
    {
        std::string line = "prepare " + std::to_string(sound);
        if (positioned)
            line += " at " + Point(x, y, z);
        // Without positioning the coordinates passed in are dropped and the slot keeps a zero
        // position.
        return Take(sound, category, positioned, positioned ? Vec3{x, y, z} : Vec3{}, false, line);
    }
    bool IsPrepared(uint32_t handle) override
    {
        Slot* slot = Find(handle);
        return slot != nullptr && slot->prepared;
    }
    void StartPrepared(uint32_t handle) override
    {
        // Only the first start of a live sound is recorded. The prepared flag is not consulted, so
        // a caller must ask IsPrepared itself.
        if (Slot* slot = Find(handle); slot != nullptr && !slot->started) {
            slot->started = true;
            calls.push_back("start " + std::to_string(handle));
        }
    }
    // Only leaves a record; the slot's started flag stays as it was.
    void DelayStart(uint32_t handle) override
    {
        if (Find(handle) != nullptr)
            calls.push_back("delay " + std::to_string(handle));
    }
    bool IsValid(uint32_t handle) override { return Find(handle) != nullptr; }
    // How many live slots hold the sound.
    int32_t CountOf(int32_t sound) const
    {
        int32_t n = 0;
        // Counts from the live table alone, so a sound ended by the test drops out at once, even
        // while its index is still taken.
        for (const auto& [handle, slot] : slots)
            n += slot.sound == sound ? 1 : 0;
        return n;
    }
    bool IsPlayingId(int32_t sound) override
    {
        for (const auto& [handle, slot] : slots)
            if (slot.sound == sound)
                return true;
        return false;
    }
    void Stop(uint32_t handle, int32_t fade) override
    {
        // The record has to come before Free, since afterwards the handle no longer resolves. A
        // stale handle leaves no line.
        if (Find(handle) != nullptr)
            calls.push_back("stop " + std::to_string(handle) + " fade " + std::to_string(fade));
        Free(handle);
    }
    void StopAll() override
    {
        calls.push_back("stop all");
        slots.clear();
    }
    void StopById(int32_t sound) override
    {
        calls.push_back("stop id " + std::to_string(sound));
        for (auto it = slots.begin(); it != slots.end();)
            it = it->second.sound == sound ? slots.erase(it) : std::next(it);
    }
    void SetVolume(uint32_t handle, int32_t fade, float volume) override
    {
        if (Slot* slot = Find(handle)) {
            slot->volume = volume;
            calls.push_back("volume " + Number(volume) + " fade " + std::to_string(fade));
        }
    }
    // A dead handle gives -1, which cannot be confused with a silent sound at 0; SlotPitch answers
    // 0 in that case.
    float SlotVolume(uint32_t handle) override
    {
        const Slot* slot = Find(handle);
        return slot != nullptr ? slot->volume : -1.0f;
    }
    void SetVolumeById(int32_t sound, float volume) override
    {
        for (auto& [handle, slot] : slots)
            if (slot.sound == sound)
                SetVolume(handle, 0, volume);
    }
    float GetVolumeById(int32_t sound) override
    {
        // Table order is slot order, as the handle's low byte gives it.
        const Slot* first = nullptr;
        uint32_t firstIndex = kSlotCount;
        // The map sorts by whole handle, where the serial outweighs the index. With 0x80000301 and
        // 0x80000500 the map visits index 1 first, yet the volume returned is that of index 0.
        for (const auto& [handle, slot] : slots)
            if (slot.sound == sound && (handle & 0xFF) < firstIndex) {
                first = &slot;
                firstIndex = handle & 0xFF;
            }
        return first != nullptr ? first->volume : -1.0f;
    }
    void SetPitch(uint32_t handle, float pitch) override
    {
        if (Slot* slot = Find(handle)) {
            slot->pitch = pitch;
            calls.push_back("pitch " + Number(pitch));
        }
    }
    float SlotPitch(uint32_t handle) override
    {
        const Slot* slot = Find(handle);
        return slot != nullptr ? slot->pitch : 0.0f;
    }
    void SetPosition(uint32_t handle, float x, float y, float z) override
    {
        if (Slot* slot = Find(handle)) {
            slot->positioned = true;
            slot->position = {x, y, z};
            calls.push_back("position " + Point(x, y, z));
        }
    }
    void SetOutputLine(uint32_t handle, int32_t flags) override
    {
        // Repeating the current value records nothing; as slots begin at 1, a first call with 1 is
        // silent too.
        if (Slot* slot = Find(handle); slot != nullptr && slot->outputLine != flags) {
            slot->outputLine = flags;
            calls.push_back("line " + std::to_string(flags));
        }
    }
    void SetStreamTrackVolume(uint32_t handle, int32_t track, float volume) override
    {
        // Tracks outside 0 to 7 are ignored and the volume is clamped, so 1.5 is stored as 1. No
        // line is recorded; tests read trackVolumes.
        if (Slot* slot = Find(handle); slot != nullptr && track >= 0 && track < 8)
            slot->trackVolumes[track] = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    }
    void Pause(uint32_t handle, bool pause, int32_t fadeFrames) override
    {
        if (Slot* slot = Find(handle)) {
            slot->paused = pause;
            calls.push_back(std::string(pause ? "pause" : "resume") + " fade " + std::to_string(fadeFrames));
        }
    }
    void SetFxSend(int32_t bus, float level) override
    {
        calls.push_back("send " + std::to_string(bus) + " " + Number(level));
    }

    bool RequestLoadGroup(int32_t group, bool exclusive) override
    {
        // This test comes before the busy one, so a group already loaded answers true even while
        // loading is busy, without a second record. A refused request leaves no trace and can be
        // repeated later.
        if (loaded.count(group) != 0)
            return true;
        if (loadBusy)
            return false;
        loaded.insert(group);
        calls.push_back(std::string(exclusive ? "load exclusive " : "load ") + std::to_string(group));
        return true;
    }
    bool ReleaseGroup(int32_t group) override
    {
        // The group leaves the set right here; CommitGroupRelease only counts its calls. Releasing
        // a group that is not loaded answers false.
        if (loaded.erase(group) == 0)
            return false;
        calls.push_back("release " + std::to_string(group));
        return true;
    }
    void CommitGroupRelease() override { ++releaseCommits; }
    bool IsLoadIdle() const override { return !loadBusy; }
    bool IsLoadBusy() override { return loadBusy; }

    void SetListenerCamera(const Vec3& eye, const Vec3& target, const Vec3* up) override
    {
        listenerEye = eye;
        listenerTarget = target;
        // A null up vector means the y axis.
        listenerUp = up != nullptr ? *up : Vec3{0, 1, 0};
    }

    // The test ends a sound as the player would: the slot stays taken until the next look frees it.
    void EndSound(uint32_t handle) { slots.erase(handle); }

    static std::string Number(float v)
    {
        char text[32];
        snprintf(text, sizeof text, "%g", v);
        return text;
    }
    static std::string Point(float x, float y, float z) { return Number(x) + "," + Number(y) + "," + Number(z); }

    // Live sounds by handle.
    std::map<uint32_t, Slot> slots;
    // Makes Take refuse new sounds even when indices are free, so a test need not fill the pool.
    bool full = false;
    std::vector<std::string> calls;
    std::set<int32_t> loaded;
    bool loadBusy = false;
    int releaseCommits = 0;
    Vec3 listenerEye = {};
    Vec3 listenerTarget = {};
    Vec3 listenerUp = {};

private:
    static constexpr uint32_t kSerialMask = 0x3FFFFF;

    // Returns 0 when no index is available, using up no serial and recording nothing. Zero lacks
    // the tag bits, so Find rejects it like any other dead handle.
    uint32_t Take(int32_t sound, int32_t category, bool positioned, Vec3 at, bool started, const std::string& line)
    {
        uint32_t index = 0;
        while (index < kSlotCount && slotSerials[index] != kFree)
            ++index;
        if (full || index == kSlotCount)
            return 0;
        slotSerials[index] = serial;
        // Tag 10 sits in the top two bits, the serial in bits 8 to 29 and the index in the low
        // byte: serial 5 at index 2 gives 0x80000502.
        const uint32_t handle = 0x80000000u | (serial << 8) | index;
        // The mask wraps the serial to 0 after 0x3FFFFF, which keeps it out of the tag bits.
        serial = (serial + 1) & kSerialMask;
        Slot& slot = slots[handle];
        slot = Slot();
        slot.sound = sound;
        slot.category = category;
        slot.positioned = positioned;
        slot.position = at;
        slot.started = started;
        calls.push_back(line + " category " + std::to_string(category));
        return handle;
    }
    // The slot of a valid handle; frees the slot of a sound the test ended.
    Slot* Find(uint32_t handle)
    {
        const uint32_t index = handle & 0xFF;
        // The low byte can reach 255, so the range test must precede the read of slotSerials.
        if ((handle & 0xC0000000u) != 0x80000000u || index >= kSlotCount)
            return nullptr;
        // Must come before the lookup in slots. If index 2 now holds serial 9, the old handle
        // 0x80000502 stops here; otherwise its missing entry would free the index under the newer
        // sound.
        if (slotSerials[index] != ((handle >> 8) & kSerialMask))
            return nullptr;
        auto it = slots.find(handle);
        if (it == slots.end()) {
            slotSerials[index] = kFree;
            return nullptr;
        }
        return &it->second;
    }
    void Free(uint32_t handle)
    {
        // Find has to succeed first, so that a stale handle cannot release an index that another
        // sound holds.
        if (Find(handle) != nullptr) {
            slotSerials[handle & 0xFF] = kFree;
            slots.erase(handle);
        }
    }

    // Wider than 22 bits, so it never equals a serial taken from a handle.
    static constexpr uint32_t kFree = 0xFFFFFFFFu;
    uint32_t slotSerials[kSlotCount];

    uint32_t serial = 0;
};
