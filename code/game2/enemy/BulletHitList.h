#pragma once
// A shooter's list of the live projectiles that hurt the player: a grunt with a gun or knives, a turret,
// or the attack coordinator's task for objects the scripts throw. The shooter registers each new
// projectile task with the attack's parameters (Add) and updates the list once a frame; the list tests
// every live projectile against a sphere of radius 10 around the point 10 above the player and applies a
// hit through the player's damage. At most 30 projectiles are held; one fired while all are taken flies
// but cannot hurt. The attack parameters are the list's: the last Add sets them for every projectile
// still listed. An entry is freed only when its task has died. Game thread only.
#include <cstdint>

#include "game2/enemy/TaggedArray.h"
#include "game2/system/task/Task.h"

class Actor;
class BulletMotion;

struct BulletHitEntry {
    uint8_t active = 0;
    Task* task = nullptr; // null: the entry is free
    TaskHandle handle;
    BulletMotion* motion = nullptr;
};

class BulletHitList {
public:
    static constexpr int32_t kEntries = 30;
    static constexpr int32_t kHitSound = 946;

    // kEntries cleared entries, tagged "SvBltM". Without the storage the list holds none.
    BulletHitList();
    ~BulletHitList() { FreeEntries(); }
    BulletHitList(const BulletHitList&) = delete;
    BulletHitList& operator=(const BulletHitList&) = delete;

    // Exactly entryCount entries, the leading ones kept and the new ones cleared; as it was when the
    // storage cannot be had.
    void Resize();
    void FreeEntries();
    // Stores the parameters, then registers the projectile in the first free entry unless the player
    // ignores enemy hits or no entry is free. hitSound -1 means 946.
    void Add(Task* task, BulletMotion* motion, Actor* attacker, float damage, float knockback, int32_t hitFlags,
             float batteryDrain, uint8_t hitTestFlag, int32_t hitSound);
    // Frees the entries of dead tasks and applies the hits of the live ones.
    void Update();

    TaggedArray<BulletHitEntry> entries;
    int32_t entryCount = kEntries;
    float damage = 0.0f;
    float knockbackPower = 0.0f;
    int32_t hitFlags = 0;
    float batteryDrain = 0.0f;
    uint8_t hitTestFlag = 0;
    Actor* attacker = nullptr;
    int32_t hitSound = -1;

private:
    void ApplyHit(BulletHitEntry& entry, Actor& player);
};

// Installs the lists the grunts with guns and knives create, update and free.
void InstallZakoBulletLists();
