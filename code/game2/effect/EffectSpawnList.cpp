/*
 * Keeps a doubly linked list of entries, each tying a spawned task to the record it was made from.
 * Spawn picks an id from the record's code, links an entry and has Create make the task, either as
 * a particle effect or through CreateTableEffect. Update drops entries whose task has ended and
 * drives the player's blade from its record. Entries hold bare pointers to their records, so an
 * owner must end its entries before it frees a record.
 */
#include "game2/effect/EffectSpawnList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "console/os/OsReport.h"
#include "game2/effect/EffectSpawnCodes.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/hPerticle.h"
#include "game2/motion/AnimChannelSet.h"
#include "game2/motion/AnimInstance.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoEffect.h"
#include "game2/system/util/FixedText.h"

void EffectRecord::SetCode(const char* name)
{
    // The name is packed into a char buffer first and then copied bytewise, because the code is
    // kept as 32-bit words.
    char packed[sizeof code];
    CopyPackedText(packed, sizeof packed, name);
    std::memcpy(code, packed, sizeof packed);
}

const float* EffectRecordChannel(const EffectRecord* record, int32_t channel)
{
    if (record == nullptr || record->track == nullptr || record->track->channels == nullptr)
        return nullptr;
    return record->track->channels->FindChannel(uint16_t(channel));
}

float EffectRecordChannelOr(const EffectRecord* record, int32_t channel, float fallback)
{
    const float* value = EffectRecordChannel(record, channel);
    return value != nullptr ? *value : fallback;
}

EffectSpawnList::~EffectSpawnList()
{
    KillAll();
}

// Compares the eight characters as two words, leaving out the terminator. Both sides are filled by
// memcpy, so byte order does not matter.
int32_t EffectSpawnList::IdOfCode(const uint32_t code[2])
{
    const auto& table = EffectSpawnCodeTable();
    for (int32_t id = 0; id < kCodeCount; ++id) {
        uint32_t words[2];
        std::memcpy(words, table[size_t(id)].data(), sizeof words);
        if (words[0] == code[0] && words[1] == code[1])
            return id;
    }
    return kUnknownId;
}

const char* EffectSpawnList::CodeOfId(int32_t id)
{
    if (id < 0 || id >= kCodeCount)
        return nullptr;
    return EffectSpawnCodeTable()[size_t(id)].data();
}

// Only one code can be redirected at a time: a second call replaces the first. The set is kept as
// a pointer and handed on at each matching spawn.
void EffectSpawnList::SetParticleSource(const uint32_t code[2], ParticleEffect* set)
{
    particleSourceFlag_ = 1;
    particleSourceCode_[0] = code[0];
    particleSourceCode_[1] = code[1];
    particleSource_ = set;
}

int32_t EffectSpawnList::EntryCount() const
{
    int32_t count = 0;
    for (const Entry* entry = head_; entry != nullptr; entry = entry->next)
        ++count;
    return count;
}

// Does not free the entry. Its links are cleared, so loops that unlink must read next beforehand.
void EffectSpawnList::Unlink(Entry* entry)
{
    (entry->previous != nullptr ? entry->previous->next : head_) = entry->next;
    (entry->next != nullptr ? entry->next->previous : tail_) = entry->previous;
    entry->previous = entry->next = nullptr;
}

void EffectSpawnList::Spawn(EffectRecord* record, Model* defaultModel, RslTable* resources)
{
    if (record == nullptr)
        return;
    int32_t id = IdOfCode(record->code);
    // Tested after the table lookup so that the registered source wins even when the code also has
    // a table id.
    if (particleSourceFlag_ == 1 && record->code[0] == particleSourceCode_[0] &&
        record->code[1] == particleSourceCode_[1])
        id = kParticleSourceId;
    // A code outside the table can only be made from the resources, so without them there is
    // nothing to try and no entry is added.
    if (id == kUnknownId && resources == nullptr)
        return;
    if (id == kFirstBossDefeatId) {
        // The first boss-defeat display clears the picture: every effect object's spawned effects end first,
        // this list's own among them.
        for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
            auto* effects = object->kind == kDemoEffect ? dynamic_cast<DemoEffect*>(object) : nullptr;
            if (effects == nullptr)
                continue;
            for (int32_t i = 0; i < effects->emitterCount; ++i) {
                EffectRecord& other = effects->emitters[i];
                if (other.spawned == 0)
                    continue;
                if (effects->spawnList != nullptr)
                    effects->spawnList->KillByOwner(&other);
                other.spawned = 0;
            }
        }
    }
    // Linked only after the sweep above: KillByOwner matches by record and would delete this entry
    // too if its record were still marked as spawned.
    auto* entry = new Entry();
    entry->id = id;
    entry->owner = record;
    entry->previous = tail_;
    (tail_ != nullptr ? tail_->next : head_) = entry;
    tail_ = entry;
    // The handle tells later whether the task still lives; created and driven are bare pointers
    // and must not be used once it is invalid.
    if (Task* task = Create(id, record, defaultModel, resources)) {
        entry->created = task;
        entry->driven = task;
        entry->handle = TaskHandle(task);
    }
}

Task* EffectSpawnList::Create(int32_t id, EffectRecord* record, Model* defaultModel, RslTable* resources)
{
    if (id == kParticleSourceId)
        return hPerticle::CreateShared(&record->translation, &record->rotation, particleSource_);
    if (id == kUnknownId) {
        const char* refusal = nullptr;
        hPerticle* task = hPerticle::CreateFromTable(&record->translation, &record->rotation, resources, &refusal);
        const uint64_t code = uint64_t(record->code[0]) | uint64_t(record->code[1]) << 32;
        // Each code is logged once, so a record that fails on every spawn does not flood the log.
        if (task == nullptr && std::find(reportedCodes_.begin(), reportedCodes_.end(), code) == reportedCodes_.end()) {
            reportedCodes_.push_back(code);
            char name[9] = {};
            std::memcpy(name, record->code, 8);
            // Bytes outside printable ASCII become '?', while zeros stay and end the text early
            // for a short code.
            for (char& c : name)
                c = c != 0 && (c < ' ' || c > '~') ? '?' : c;
            OsLogFormat("EffectSpawnList: the particle effect of record '%s' is not made: %s", name,
                        refusal != nullptr ? refusal : "it cannot be made");
        }
        return task;
    }
    return CreateTableEffect(id, record, defaultModel, resources);
}

void EffectSpawnList::Update()
{
    for (Entry* entry = head_; entry != nullptr;) {
        Entry* next = entry->next;
        // The task has already ended, so only the entry is freed and created is left untouched.
        if (!entry->handle.IsValid()) {
            Unlink(entry);
            delete entry;
        }
        entry = next;
    }
    // Runs after the clean-up so that the blade's pointer is not used once its task is gone.
    for (Entry* entry = head_; entry != nullptr; entry = entry->next)
        if (entry->id == kPlayerBladeId)
            DriveSpawnedBlade(entry->driven, entry->owner);
}

// Removes every entry of the record, not just the first. The tasks are only asked to end, so they
// can outlive their entries.
void EffectSpawnList::KillByOwner(const EffectRecord* record)
{
    for (Entry* entry = head_; entry != nullptr;) {
        Entry* next = entry->next;
        if (entry->owner == record) {
            Unlink(entry);
            if (entry->handle.IsValid()) {
                // Film noise is ended through its own Stop instead of a kill request. The cast
                // relies on this id being made only by SpawnFilmNoise.
                if (entry->id == kFilmNoiseId)
                    static_cast<FilmNoise*>(entry->created)->Stop();
                else
                    entry->created->killRequest = 1;
            }
            delete entry;
        }
        entry = next;
    }
}

void EffectSpawnList::KillAll()
{
    // Starts from head_ again on each pass, so no saved next pointer can go stale while a task is
    // being killed.
    while (Entry* entry = head_) {
        Unlink(entry);
        // At once rather than by request: the owner frees its records after this, and an effect that waited
        // for its next update would read them once more.
        if (entry->handle.IsValid())
            entry->created->Kill();
        delete entry;
    }
}
