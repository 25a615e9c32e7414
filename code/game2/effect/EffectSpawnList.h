#pragma once
// The effects of a scene's animated effect records. Cut-scene effect objects and the stage manager keep one
// list each: once a frame the owner calls Update, then Spawn for every record whose visibility (channel 9)
// turned on and KillByOwner for every record whose visibility turned off, and deletes the list with the
// scene; before it frees records it ends their effects with KillAll. A record's 8-character code picks the effect (its place in the code table is the effect id); codes
// outside the table play the particle effect of the record's resource list. The records must outlive the
// effects spawned from them: several effects read the record's vectors through pointers. Main thread only.
#include <cstdint>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Model;
class RslTable;
struct AnimTrack;
class ParticleEffect;

// An effect record as the scenes keep it. Translation, rotation and scale are channels 0 to 8 of the
// record's track, copied in by the scene every frame; the spawn list reads further channels from the track.
struct EffectRecord {
    // The record's track: its channel set, and through its instance the scene's other tracks. Null: every
    // channel is missing.
    AnimTrack* track = nullptr;
    Vec3 translation = {0, 0, 0};
    Vec3 rotation = {0, 0, 0};
    Vec3 scale = {0, 0, 0};
    uint32_t code[2] = {0, 0};
    // Kept by the scene: the record's effects have been spawned.
    uint8_t spawned = 0;
    RslTable* resources = nullptr;

    // The code from a name of up to 8 characters, zero-filled.
    void SetCode(const char* name);
};

class EffectSpawnList {
public:
    static constexpr int32_t kCodeCount = 167;
    // The id of the particle source's code, and of a code outside the table.
    static constexpr int32_t kParticleSourceId = 9999;
    static constexpr int32_t kUnknownId = 999999;
    // The film noise, which KillByOwner lets fade out.
    static constexpr int32_t kFilmNoiseId = 166;

    struct Entry {
        Entry* previous = nullptr;
        Entry* next = nullptr;
        int32_t id = 0;
        const EffectRecord* owner = nullptr;
        Task* driven = nullptr;
        Task* created = nullptr;
        TaskHandle handle;
    };

    EffectSpawnList() = default;
    virtual ~EffectSpawnList();
    EffectSpawnList(const EffectSpawnList&) = delete;
    EffectSpawnList& operator=(const EffectSpawnList&) = delete;

    // The id of a code: its place in the table, or kUnknownId.
    static int32_t IdOfCode(const uint32_t code[2]);
    // The 8 characters of an id's code (not terminated); null outside the table.
    static const char* CodeOfId(int32_t id);

    // Records with this code then play set (kept by the caller, which must outlive the list's effects), even
    // when the code is in the table.
    void SetParticleSource(const uint32_t code[2], ParticleEffect* set);
    // Creates the effect of record and keeps an entry for it. defaultModel serves the player's blade only;
    // resources is the record's list. A code outside the table without a list creates nothing and keeps no
    // entry; a failed creation keeps an entry without a task, which the next Update drops.
    void Spawn(EffectRecord* record, Model* defaultModel, RslTable* resources);
    // Drops the entries whose task has died and drives the cut-scene blades from their records.
    void Update();
    // Ends every effect of record: the film noise fades out, every other effect is asked to end.
    void KillByOwner(const EffectRecord* record);
    // Ends every effect of the list at once (the film noise too) and drops every entry; the owner may free
    // its records afterwards.
    void KillAll();

    const Entry* First() const { return head_; }
    int32_t EntryCount() const;

private:
    // Creates the effect of id; the task, or null when nothing was made.
    Task* Create(int32_t id, EffectRecord* record, Model* defaultModel, RslTable* resources);
    void Unlink(Entry* entry);

    Entry* head_ = nullptr;
    Entry* tail_ = nullptr;
    uint8_t particleSourceFlag_ = 0;
    uint32_t particleSourceCode_[2] = {0, 0};
    ParticleEffect* particleSource_ = nullptr;
    // The codes whose particle data was refused and reported: a scene spawns its records again and again.
    std::vector<uint64_t> reportedCodes_;
};
